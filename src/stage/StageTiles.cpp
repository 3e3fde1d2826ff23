/*
 * Keeps the current screen's working tile grid and passes its layers to the canvas: `show` copies
 * a record's layers in, and `draw` takes the play surface and tileset picture from the assets.
 */
#include "stage/StageTiles.h"

#include "stage/StageAssets.h"

void StageTiles::show(const StageScreen& record) {
  grid_.base = record.base;
  grid_.overlay = record.overlay;
  grid_.tileset = record.tileset;
}

void StageTiles::draw(int32_t layer, const StageAssets& assets, int32_t frameCounter) {
  SDL_Surface* target = assets.playSurface();
  SDL_Surface* picture = assets.tileset(grid_.tileset);
  if (layer == 0) {
    // Red shows through wherever the base layer has no floor drawn.
    const Uint32 noFloor = target ? SDL_MapRGB(target->format, 255, 0, 0) : 0;
    canvas_.drawBase(target, grid_, picture, frameCounter, noFloor);
  } else if (layer == 1) {
    canvas_.drawOverlay(target, grid_, picture, frameCounter);
  }
}
