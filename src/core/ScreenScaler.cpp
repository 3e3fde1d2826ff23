/*
 * Shows the 256 x 240 screen surface in a window surface at the largest whole scale, centred. draw
 * works out the scale and origin, and blacks out the window only when the window pointer or its
 * size differs from the last one seen, kept in knownWindow_, knownWidth_ and knownHeight_.
 * Matching 32-bit unlocked surfaces that fit go through replicate, a plain pixel copy. Anything
 * else goes through SDL_BlitScaled.
 */
#include "core/ScreenScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Uses pitch, not width, because a row may be padded past its pixels.
Uint8* rowOf(SDL_Surface* surface, int y) {
  return static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

}  // namespace

int ScreenScaler::scaleFor(const SDL_Surface* screen, const SDL_Surface* window) {
  // A 800 x 600 window gives min(800 / 256, 600 / 240) = min(3, 2) = 2; the max keeps 1 when the
  // window is smaller than the picture.
  return std::max(1, std::min(window->w / screen->w, window->h / screen->h));
}

SDL_Point ScreenScaler::originFor(const SDL_Surface* screen, const SDL_Surface* window, int scale) {
  // At scale 2 in 800 x 600, the origin is ((800 - 512) / 2, (600 - 480) / 2) = (144, 60); it goes
  // negative when the picture overflows the window.
  return SDL_Point{(window->w - screen->w * scale) / 2, (window->h - screen->h * scale) / 2};
}

void ScreenScaler::draw(SDL_Surface* screen, SDL_Surface* window) {
  if (!screen || !window) return;
  const int scale = scaleFor(screen, window);
  const SDL_Point origin = originFor(screen, window, scale);
  // Only the borders need this: the picture's own area is overwritten every frame.
  if (window != knownWindow_ || window->w != knownWidth_ || window->h != knownHeight_) {
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    knownWindow_ = window;
    knownWidth_ = window->w;
    knownHeight_ = window->h;
  }
  const bool fits = origin.x >= 0 && origin.y >= 0;
  if (fits && window->format->format == screen->format->format && screen->format->BytesPerPixel == 4 &&
      !SDL_MUSTLOCK(window) && !SDL_MUSTLOCK(screen)) {
    replicate(screen, window, scale, origin);
    return;
  }
  // Another pixel format, or a window smaller than the picture: SDL's
  // scaled blit converts and clips, more slowly.
  SDL_Rect target{origin.x, origin.y, screen->w * scale, screen->h * scale};
  SDL_BlitScaled(screen, nullptr, window, &target);
}

void ScreenScaler::replicate(SDL_Surface* screen, SDL_Surface* window, int scale, SDL_Point origin) {
  // A 256-pixel row at scale 2 fills 256 * 2 * 4 = 2048 bytes of window row.
  const size_t rowBytes = static_cast<size_t>(screen->w) * scale * sizeof(Uint32);
  const size_t left = static_cast<size_t>(origin.x) * sizeof(Uint32);
  for (int y = 0; y < screen->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(rowOf(screen, y));
    // Each screen row becomes `scale` window rows, starting at origin.y + y * scale.
    Uint8* firstRow = rowOf(window, origin.y + y * scale) + left;
    auto* to = reinterpret_cast<Uint32*>(firstRow);
    for (int x = 0; x < screen->w; ++x)
      for (int k = 0; k < scale; ++k) *to++ = from[x];
    // The other rows of this pixel row are copies of the first.
    for (int k = 1; k < scale; ++k) std::memcpy(rowOf(window, origin.y + y * scale + k) + left, firstRow, rowBytes);
  }
}
