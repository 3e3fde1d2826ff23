#pragma once
#include <SDL.h>
#include <cstdint>

#include "core/ScreenGeometry.h"

// Facing of characters; also the sprite row they are drawn from.
enum Direction : int32_t { Down = 0, Left = 1, Right = 2, Up = 3 };

SDL_Rect makeRect(int32_t x, int32_t y, int32_t w, int32_t h);
// A vector of `length` pointing in `direction`; (0, 0) for any other code.
SDL_Rect directionVector(int32_t direction, int32_t length);
// The dominant axis of (dx, dy); ties go to the vertical direction.
Direction directionOf(int32_t dx, int32_t dy);
SDL_Rect rectCenter(int32_t x, int32_t y, int32_t w, int32_t h);
inline SDL_Rect rectCenter(const SDL_Rect& r) { return rectCenter(r.x, r.y, r.w, r.h); }
// Velocity of length `speed` from `from` toward `to` (integer arithmetic).
SDL_Rect aimVector(const SDL_Rect& from, const SDL_Rect& to, int32_t speed);
// Overlap as the game means it: sharing at least one pixel.
inline bool overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }
// Where tile `tile` sits in a tileset picture: eight tiles to a row.
inline SDL_Rect tileSource(int32_t tile) {
  return SDL_Rect{TileSize * (tile % 8), TileSize * (tile / 8), TileSize, TileSize};
}
