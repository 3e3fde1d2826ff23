#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "stage/StageScreen.h"
#include "stage/TileGrid.h"

// The two tile layers of the current screen, each drawn once into a surface
// of its own and copied whole every frame. A screen's 416 tiles change only
// when it loads or a switch edits it, so a frame pays for one copy per layer.
// Animated base tiles (blinking lasers, running conveyors) are redrawn in
// the base surface when their picture changes, every fourth frame at most;
// animated overlay tiles, which are rare, are drawn over the overlay every
// frame, since changing its encoded surface costs more than a few blits.
// Each layer remembers the codes, tileset and picture it was drawn from and
// draws itself again when any of them differ, so no edit can leave it stale.
class TileCanvas {
 public:
  TileCanvas() = default;
  ~TileCanvas();
  TileCanvas(const TileCanvas&) = delete;
  TileCanvas& operator=(const TileCanvas&) = delete;

  // Covers the whole target with the base layer, `background` showing
  // through transparent tile pixels.
  void drawBase(SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter,
                Uint32 background);
  // Draws the overlay layer's opaque pixels over the target.
  void drawOverlay(SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter);

 private:
  struct Layer {
    SDL_Surface* surface = nullptr;
    std::array<uint8_t, StageScreen::Cells> codes{};
    int32_t tileset = -1;
    SDL_Surface* picture = nullptr;
    Uint32 background = 0;  // the base: the floor colour; the overlay: its transparent colour
    bool built = false;
    std::vector<uint8_t> animatedCells;  // indices into `codes`
    std::vector<int32_t> shownTiles;     // base only: the tile each animated cell shows now
  };

  static bool stale(const Layer& layer, const std::array<uint8_t, StageScreen::Cells>& codes, const TileGrid& tiles,
                    SDL_Surface* picture, Uint32 background);
  static bool ensureSurface(SDL_Surface*& surface, const SDL_Surface* like);
  // Blits the still tiles of `codes` into `into` (already cleared) and lists
  // the animated ones.
  static void build(Layer& layer, SDL_Surface* into, const std::array<uint8_t, StageScreen::Cells>& codes,
                    const TileGrid& tiles, SDL_Surface* picture);
  // Brings the base surface's animated cells to this frame's pictures.
  void refreshAnimatedBase(const TileGrid& tiles, SDL_Surface* picture, int32_t frameCounter);
  static void drawAnimated(const Layer& layer, SDL_Surface* target, const TileGrid& tiles, SDL_Surface* picture,
                           int32_t frameCounter);

  Layer base_;
  Layer overlay_;
  // The overlay is drawn here, then copied into overlay_.surface, whose
  // transparent runs SDL encodes for fast keyed blits; an encoded surface
  // cannot be drawn into tile by tile.
  SDL_Surface* overlayScratch_ = nullptr;
};
