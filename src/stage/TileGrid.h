#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "stage/StageScreen.h"

// The working copy of the current screen's two tile layers: what the tile
// codes mean for drawing, movement and sight, and the edits switches make.
// Edits change only this copy, so a screen loaded again is as it was built.
class TileGrid {
 public:
  std::array<uint8_t, StageScreen::Cells> base{};
  std::array<uint8_t, StageScreen::Cells> overlay{};
  int32_t tileset = 0;

  // The tile drawn for `code` in the frame with this counter: lasers blink in
  // every tileset, conveyors run indoors.
  int32_t tileFor(int32_t code, int32_t frameCounter) const;
  // Whether the tile drawn for `code` changes from frame to frame.
  bool animates(int32_t code) const;

  // Probes the step pos + vel of a box against the base layer; zeroes each
  // blocked component of `vel` (after adding a conveyor push) and tells
  // whether any probe was blocked.
  bool collide(const SDL_Rect& pos, SDL_Rect& vel, const SDL_Rect& box, bool edgesBlock, bool projectile) const;
  // Whether a base cell touched by the rectangle (one pixel beyond its right
  // and bottom edges included) blocks sight.
  bool rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const;

  void openDoors();
  void openDoorsOutside();
  void lasersOff();

  uint8_t baseAt(int32_t column, int32_t row) const { return base[StageScreen::index(column, row)]; }

 private:
  bool probeHits(int32_t px, int32_t py, bool edgesBlock, bool projectile, bool blocked) const;
};
