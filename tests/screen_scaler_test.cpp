// Where no graphics processor renders, the screen is scaled into the
// window's surface by hand; it must show what the renderer would: the
// largest whole scale that fits, centred, black around it.
#include <gtest/gtest.h>

#include <memory>

#include "core/ScreenScaler.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int w, int h, Uint32 format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x);
}

// The colour of a pixel, whatever the surface's format.
SDL_Color colourAt(const SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 255};
  SDL_GetRGB(pixelAt(s, x, y), s->format, &c.r, &c.g, &c.b);
  return c;
}

// A screen in which every pixel has its own colour.
SurfacePtr patternScreen() {
  SurfacePtr screen = makeSurface(256, 240, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 256; ++x)
      *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch + 4 * x) =
          SDL_MapRGB(screen->format, static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>(x ^ y ^ 0x5A));
  return screen;
}

// Compares every window pixel with what it should show; returns the first
// wrong one as "x,y" or "" when all are right.
std::string firstWrongPixel(const SDL_Surface* screen, const SDL_Surface* window, int scale, SDL_Point origin) {
  for (int y = 0; y < window->h; ++y) {
    for (int x = 0; x < window->w; ++x) {
      const int sx = x - origin.x;
      const int sy = y - origin.y;
      const bool inside = sx >= 0 && sy >= 0 && sx < screen->w * scale && sy < screen->h * scale;
      const SDL_Color want = inside ? colourAt(screen, sx / scale, sy / scale) : SDL_Color{0, 0, 0, 255};
      const SDL_Color got = colourAt(window, x, y);
      if (want.r != got.r || want.g != got.g || want.b != got.b) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

TEST(ScreenScalerTest, ShowsTheLargestWholeScaleCentredOnBlack) {
  struct Case {
    const char* what;
    int w, h;
    Uint32 format;
    int scale;
    SDL_Point origin;
  };
  const Case cases[] = {
      {"the window made for scale 4", 1024, 960, SDL_PIXELFORMAT_RGB888, 4, {0, 0}},
      {"a wide full screen", 1920, 1080, SDL_PIXELFORMAT_RGB888, 4, {448, 60}},
      {"a tall window", 600, 1000, SDL_PIXELFORMAT_RGB888, 2, {44, 260}},
      {"scale 1 with odd borders", 300, 241, SDL_PIXELFORMAT_RGB888, 1, {22, 0}},
      {"smaller than the picture", 200, 100, SDL_PIXELFORMAT_RGB888, 1, {-28, -70}},
      {"another pixel format", 530, 500, SDL_PIXELFORMAT_BGR888, 2, {9, 10}},
  };
  const SurfacePtr screen = patternScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr window = makeSurface(c.w, c.h, c.format);
    SDL_FillRect(window.get(), nullptr, SDL_MapRGB(window->format, 200, 30, 90));  // whatever was there
    EXPECT_EQ(ScreenScaler::scaleFor(screen.get(), window.get()), c.scale);
    const SDL_Point origin = ScreenScaler::originFor(screen.get(), window.get(), c.scale);
    EXPECT_EQ(origin.x, c.origin.x);
    EXPECT_EQ(origin.y, c.origin.y);
    ScreenScaler scaler;
    scaler.draw(screen.get(), window.get());
    EXPECT_EQ(firstWrongPixel(screen.get(), window.get(), c.scale, c.origin), "");
  }
}

TEST(ScreenScalerTest, BordersTurnBlackAgainWhenTheWindowChanges) {
  const SurfacePtr screen = patternScreen();
  ScreenScaler scaler;
  SurfacePtr small = makeSurface(600, 500, SDL_PIXELFORMAT_RGB888);
  scaler.draw(screen.get(), small.get());
  // A new surface, as after a resize, holding leftovers in its borders.
  SurfacePtr large = makeSurface(1100, 1000, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(large.get(), nullptr, SDL_MapRGB(large->format, 255, 255, 255));
  scaler.draw(screen.get(), large.get());
  EXPECT_EQ(firstWrongPixel(screen.get(), large.get(), 4, {38, 20}), "");
  // Frames after that keep the borders black and follow the screen.
  SDL_FillRect(screen.get(), nullptr, SDL_MapRGB(screen->format, 10, 20, 30));
  scaler.draw(screen.get(), large.get());
  EXPECT_EQ(firstWrongPixel(screen.get(), large.get(), 4, {38, 20}), "");
}

}  // namespace
