#pragma once
#include <cstdint>

#include "stage/StageScreen.h"
#include "stage/TileCanvas.h"
#include "stage/TileGrid.h"

class StageAssets;

// The current screen's tiles as play meets them: the working copy that
// movement, sight and switches read and edit, and its two layers as drawn.
class StageTiles {
 public:
  // Takes a screen record's layers and tileset as the working copy; the
  // record itself stays as built, so the screen loads the same next time.
  void show(const StageScreen& record);

  // Layer 0 covers the whole play surface (red where it has no floor);
  // layer 1 draws over it; other numbers draw nothing.
  void draw(int32_t layer, const StageAssets& assets, int32_t frameCounter);

  // Probes the next step of a box (at `pos`, in sixteenths of a pixel,
  // moving by `vel`) against the base layer: zeroes each blocked component
  // of `vel` (after a conveyor's push) and tells whether anything blocked it.
  bool collide(const SDL_Rect& pos, SDL_Rect& vel, const SDL_Rect& box, bool edgesBlock, bool projectile) const {
    return grid_.collide(pos, vel, box, edgesBlock, projectile);
  }
  bool rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const { return grid_.rectHitsWall(x, y, w, h); }
  void openDoorsOutside() { grid_.openDoorsOutside(); }
  void lasersOff() { grid_.lasersOff(); }

  const TileGrid& grid() const { return grid_; }

 private:
  TileGrid grid_;
  TileCanvas canvas_;
};
