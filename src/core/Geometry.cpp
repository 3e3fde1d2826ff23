/*
 * Small integer helpers for rectangles, facings and aiming; vectors and points travel in an
 * SDL_Rect's x and y, with w and h zero.
 */
#include "core/Geometry.h"

#include <cmath>
#include <cstdlib>

SDL_Rect makeRect(int32_t x, int32_t y, int32_t w, int32_t h) { return SDL_Rect{x, y, w, h}; }

SDL_Rect directionVector(int32_t direction, int32_t length) {
  switch (direction) {
    case Down: return {0, length, 0, 0};
    case Left: return {-length, 0, 0, 0};
    case Right: return {length, 0, 0, 0};
    case Up: return {0, -length, 0, 0};
    default: return {0, 0, 0, 0};
  }
}

Direction directionOf(int32_t dx, int32_t dy) {
  // Equal magnitudes fall through to the vertical test, so (3, -3) gives Up.
  if (std::abs(dx) > std::abs(dy)) return dx < 0 ? Left : Right;
  return dy < 0 ? Up : Down;
}

SDL_Rect rectCenter(int32_t x, int32_t y, int32_t w, int32_t h) { return {x + w / 2, y + h / 2, 0, 0}; }

SDL_Rect aimVector(const SDL_Rect& from, const SDL_Rect& to, int32_t speed) {
  const int32_t dx = to.x - from.x;
  const int32_t dy = to.y - from.y;
  // 64-bit sum: on-screen distances never need it, but a far-off point must
  // not overflow into a negative square.
  const int64_t squared = int64_t{dx} * dx + int64_t{dy} * dy;
  int32_t d = static_cast<int32_t>(std::sqrt(static_cast<double>(squared)));
  // Coinciding points would divide by zero; with d forced to 1 they give (0, 0).
  if (d <= 0) d = 1;
  // Integer division truncates: from (0, 0) to (3, 4) at speed 10, d is 5 and the result is (6,
  // 8).
  return {dx * speed / d, dy * speed / d, 0, 0};
}
