// The window's size: the largest whole multiple of 256 x 240 that fits the
// desktop's usable area with room left for the title bar and borders.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/Video.h"

namespace {

// Each case checks the expected scale, that it fits with the decorations, and that one step larger
// does not. The scale never goes below 1, even when the picture itself does not fit.
TEST(WindowScale, LargestWholeScaleThatLeavesRoomForDecorations) {
  struct Case {
    const char* display;
    int usableWidth, usableHeight;
    int scale;
  };
  const Case cases[] = {
      {"1920 x 1080, no panel", 1920, 1080, 4},
      {"1920 x 1080, a 32-pixel top bar", 1920, 1048, 4},
      {"1920 x 1080, a 48-pixel taskbar", 1920, 1032, 4},
      // Desktop height / 240 gave the whole display height on these three.
      {"1920 x 1200, a 32-pixel top bar", 1920, 1168, 4},
      {"1920 x 1200, no panel", 1920, 1200, 4},
      {"2560 x 1440, a 32-pixel top bar", 2560, 1408, 5},
      {"2560 x 1440, no panel", 2560, 1440, 5},
      {"3840 x 2160, a 64-pixel top bar", 3840, 2096, 8},
      {"3840 x 2160, no panel", 3840, 2160, 8},
      {"1024 x 768, SDL's dummy display", 1024, 768, 3},
      {"a portrait 1080 x 1920: the width decides", 1080, 1920, 4},
      {"an ultrawide 3440 x 1440", 3440, 1400, 5},
      {"640 x 480", 640, 480, 1},
      {"320 x 200, smaller than the picture", 320, 200, 1},
      {"a display that reported nothing", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    // For 1920 x 1080, scale 5 would need 1200 rows before decorations, more than 1080, so 4 is
    // kept.
    const int scale = Video::windowScale(c.usableWidth, c.usableHeight);
    EXPECT_EQ(scale, c.scale);
    if (scale > 1) {
      EXPECT_LE(256 * scale + Video::DecorationWidth, c.usableWidth);
      EXPECT_LE(240 * scale + Video::DecorationHeight, c.usableHeight) << "no room left for the title bar";
    }
    const bool largerFits = 256 * (scale + 1) + Video::DecorationWidth <= c.usableWidth &&
                            240 * (scale + 1) + Video::DecorationHeight <= c.usableHeight;
    EXPECT_FALSE(largerFits) << "a larger scale would still have fitted";
  }
}

TEST(WindowScale, TheOpenedWindowUsesTheUsableArea) {
  // The video subsystem is started here and stopped after the inner block, so the Video and its
  // window are destroyed before SDL_QuitSubSystem.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  {
    Video video;
    video.open("window size");
    ASSERT_NE(video.window(), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(video.window(), &w, &h);
    // The expected scale comes from display 0's usable bounds, and the window is that scale times
    // 256 x 240, with no decorations counted.
    const int scale = Video::windowScale(usable.w, usable.h);
    EXPECT_EQ(video.scale(), scale);
    EXPECT_EQ(w, 256 * scale);
    EXPECT_EQ(h, 240 * scale);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
