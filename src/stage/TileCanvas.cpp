/*
 * Draws the two tile layers of a screen into cached surfaces and copies them to the play surface
 * each frame. `drawBase` and `drawOverlay` each check the matching `Layer` with `stale`, rebuild
 * it through `ensureSurface` and `build` when any input changed, and then blit it whole. Animated
 * tiles are drawn separately. The base stores them in its own surface, and `shownTiles` tracks
 * which picture each one shows. The overlay blits them over the target after the cached copy.
 */
#include "stage/TileCanvas.h"

#include <cstring>

#include "core/Geometry.h"

namespace {

// Layers are stored column by column, so with 13 rows, index 14 is column 1, row 1, at (TileSize,
// TileSize).
SDL_Rect cellRect(int32_t index) {
  return SDL_Rect{TileSize * (index / StageScreen::Rows), TileSize * (index % StageScreen::Rows), TileSize, TileSize};
}

void blitTile(SDL_Surface* picture, int32_t tile, int32_t index, SDL_Surface* target) {
  SDL_Rect source = tileSource(tile);
  SDL_Rect destination = cellRect(index);
  SDL_BlitSurface(picture, &source, target, &destination);
}

}  // namespace

TileCanvas::~TileCanvas() {
  SDL_FreeSurface(base_.surface);
  SDL_FreeSurface(overlay_.surface);
  SDL_FreeSurface(overlayScratch_);
}

// Any difference in codes, tileset, picture or background forces a rebuild; `built` false covers
// the first draw and a failed surface.
bool TileCanvas::stale(const Layer& layer, const std::array<uint8_t, StageScreen::Cells>& codes, const TileGrid& tiles,
                       SDL_Surface* picture, Uint32 background) {
  return !layer.built || layer.codes != codes || layer.tileset != tiles.tileset || layer.picture != picture ||
         layer.background != background;
}

// Reuses the surface only if its size and pixel format match `like`; otherwise it is replaced.
// False if creation fails, leaving `surface` null.
bool TileCanvas::ensureSurface(SDL_Surface*& surface, const SDL_Surface* like) {
  if (surface && surface->w == like->w && surface->h == like->h && surface->format->format == like->format->format)
    return true;
  SDL_FreeSurface(surface);
  surface = SDL_CreateRGBSurfaceWithFormat(0, like->w, like->h, like->format->BitsPerPixel, like->format->format);
  return surface != nullptr;
}

// The inputs are recorded before drawing so `stale` compares against exactly what was drawn. Cell
// indices fit in uint8_t because a layer has 16 × 13 = 208 cells.
void TileCanvas::build(Layer& layer, SDL_Surface* into, const std::array<uint8_t, StageScreen::Cells>& codes,
                       const TileGrid& tiles, SDL_Surface* picture) {
  layer.codes = codes;
  layer.tileset = tiles.tileset;
  layer.picture = picture;
  layer.animatedCells.clear();
  layer.shownTiles.clear();
  for (int32_t index = 0; index < StageScreen::Cells; ++index) {
    // Animated cells are left at the background colour here; their pictures are drawn later by
    // `refreshAnimatedBase` or `drawAnimated`.
    if (tiles.animates(codes[index]))
      layer.animatedCells.push_back(static_cast<uint8_t>(index));
    else if (picture)
      blitTile(picture, codes[index], index, into);
  }
  layer.built = true;
}

void TileCanvas::refreshAnimatedBase(const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter) {
  // After a rebuild, `shownTiles` is empty while `animatedCells` is not, so every entry is reset
  // to -1 and each animated cell is drawn on this call.
  if (base_.shownTiles.size() != base_.animatedCells.size()) base_.shownTiles.assign(base_.animatedCells.size(), -1);
  if (!picture) return;
  for (size_t k = 0; k < base_.animatedCells.size(); ++k) {
    const uint8_t index = base_.animatedCells[k];
    const int32_t tile = tiles.tileFor(base_.codes[index], frameCounter);
    if (tile == base_.shownTiles[k]) continue;
    // The old picture goes first: the new one may be transparent in places.
    SDL_Rect cell = cellRect(index);
    SDL_FillRect(base_.surface, &cell, base_.background);
    blitTile(picture, tile, index, base_.surface);
    base_.shownTiles[k] = tile;
  }
}

// Draws straight onto the target every call, with no cache, so the overlay's encoded surface is
// never touched.
void TileCanvas::drawAnimated(const Layer& layer, SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture,
                              int32_t frameCounter) {
  if (!picture) return;
  for (uint8_t index : layer.animatedCells)
    blitTile(picture, tiles.tileFor(layer.codes[index], frameCounter), index, target);
}

void TileCanvas::drawBase(SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter,
                          Uint32 background) {
  if (!target) return;
  // The background is part of the key, so a change of floor colour also redraws the layer.
  if (stale(base_, tiles.base, tiles, picture, background)) {
    if (!ensureSurface(base_.surface, target)) {
      // Clearing `built` makes the next frame try again instead of blitting a surface that does
      // not exist.
      base_.built = false;
      return;
    }
    // Filled first so transparent tile pixels show the background, as `drawBase` promises.
    SDL_FillRect(base_.surface, nullptr, background);
    base_.background = background;
    build(base_, base_.surface, tiles.base, tiles, picture);
  }
  // Runs every frame, but blits only the cells whose tile differs from the one shown.
  refreshAnimatedBase(tiles, picture, frameCounter);
  SDL_BlitSurface(base_.surface, nullptr, target, nullptr);
}

void TileCanvas::drawOverlay(SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter) {
  if (!target || !picture) return;
  Uint32 key = 0;
  // SDL_GetColorKey returns nonzero when the picture has no colour key.
  if (SDL_GetColorKey(picture, &key) != 0) {
    // A picture without a transparent colour has no runs to skip: its tiles
    // are drawn one by one.
    for (int32_t index = 0; index < StageScreen::Cells; ++index)
      blitTile(picture, tiles.tileFor(tiles.overlay[index], frameCounter), index, target);
    return;
  }
  if (stale(overlay_, tiles.overlay, tiles, picture, key)) {
    if (!ensureSurface(overlayScratch_, target) || !ensureSurface(overlay_.surface, target)) {
      overlay_.built = false;
      return;
    }
    // Filling with the key colour makes empty and transparent parts of the overlay transparent
    // once the key is set on `overlay_.surface`.
    SDL_FillRect(overlayScratch_, nullptr, key);
    overlay_.background = key;
    build(overlay_, overlayScratch_, tiles.overlay, tiles, picture);
    SDL_SetColorKey(overlay_.surface, SDL_TRUE, key);
    SDL_SetSurfaceRLE(overlay_.surface, 1);
    // Locking an encoded surface gives back its plain pixels; unlocking
    // encodes them again.
    if (SDL_LockSurface(overlay_.surface) == 0) {
      // Both surfaces were created like the target, so one row length fits both; rows are copied
      // separately because the pitches may differ.
      const size_t rowBytes = static_cast<size_t>(overlayScratch_->w) * overlayScratch_->format->BytesPerPixel;
      for (int32_t row = 0; row < overlayScratch_->h; ++row)
        std::memcpy(static_cast<Uint8*>(overlay_.surface->pixels) + row * overlay_.surface->pitch,
                    static_cast<const Uint8*>(overlayScratch_->pixels) + row * overlayScratch_->pitch, rowBytes);
      SDL_UnlockSurface(overlay_.surface);
    }
  }
  // The cached still tiles go first, and animated overlay tiles are drawn over them.
  SDL_BlitSurface(overlay_.surface, nullptr, target, nullptr);
  drawAnimated(overlay_, target, tiles, picture, frameCounter);
}
