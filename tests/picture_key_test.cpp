// The transparent colour of tilesets and sprite sheets is (0, 128, 128) as
// the picture's own format maps it: in a palette picture, the palette entry
// nearest to it, even when the palette lacks the exact colour (as a modder's
// sheet saved by another paint program may). The game's own pictures, whose
// palettes hold the exact colour, show the same pixels either way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Picture.h"
#include "core/SpriteSheet.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// What shows through a transparent pixel in these tests.
constexpr Uint8 Marker[3] = {255, 0, 255};

SurfacePtr markedScreen(int w, int h) {
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
  SDL_FillRect(screen.get(), nullptr, SDL_MapRGB(screen->format, Marker[0], Marker[1], Marker[2]));
  return screen;
}

SDL_Color pixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
  std::memcpy(&value, p, surface->format->BytesPerPixel);
  SDL_Color c{};
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

bool isMarker(SDL_Color c) { return c.r == Marker[0] && c.g == Marker[1] && c.b == Marker[2]; }

// A small sheet written as a BMP: 8-bit with the given palette (pixel i uses
// entry i % palette size, so every entry appears in every row), or, without
// `indexed`, the same colours in 24 bits.
class Sheet {
 public:
  Sheet(const std::string& name, const std::vector<SDL_Color>& palette, bool indexed) {
    path_ = std::filesystem::temp_directory_path() / ("varnel-key-" + std::to_string(::getpid()) + "-" + name + ".bmp");
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, indexed ? 8 : 24,
                                                    indexed ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGB24),
                     SDL_FreeSurface);
    if (indexed) SDL_SetPaletteColors(sheet->format->palette, palette.data(), 0, static_cast<int>(palette.size()));
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const SDL_Color c = palette[static_cast<size_t>(x + y) % palette.size()];
        SDL_Rect pixel{x, y, 1, 1};
        SDL_FillRect(sheet.get(), &pixel, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
      }
    SDL_SaveBMP(sheet.get(), path_.c_str());
  }
  ~Sheet() { std::filesystem::remove(path_); }
  const char* path() const { return path_.c_str(); }
  static constexpr int Width = 24, Height = 20;

 private:
  std::filesystem::path path_;
};

// Draws a sheet by both ways the game loads keyed pictures (tilesets whole,
// sprite sheets through SpriteSheet) onto marked screens.
std::vector<SurfacePtr> drawBothWays(const char* path) {
  std::vector<SurfacePtr> screens;
  SurfacePtr tileset(loadPicture(path, true), SDL_FreeSurface);
  if (!tileset) return screens;
  screens.push_back(markedScreen(tileset->w, tileset->h));
  SDL_BlitSurface(tileset.get(), nullptr, screens.back().get(), nullptr);
  SpriteSheet sheet;
  sheet.load(path);
  if (!sheet.loaded()) return screens;
  screens.push_back(markedScreen(sheet.width(), sheet.height()));
  sheet.draw(SDL_Rect{0, 0, sheet.width(), sheet.height()}, screens.back().get(),
             SDL_Rect{0, 0, sheet.width(), sheet.height()});
  return screens;
}

TEST(PictureKeyTest, PaletteEntryNearestTheKeyIsTransparent) {
  const SDL_Color teal{0, 128, 128, 255}, nearTeal{0, 122, 134, 255}, darkTeal{0, 96, 96, 255}, red{200, 40, 40, 255},
      black{0, 0, 0, 255};
  struct Case {
    const char* name;
    std::vector<SDL_Color> palette;
    bool indexed;
    SDL_Color transparent;  // the one colour that must vanish; none when alpha is 0
  };
  const Case cases[] = {
      {"exact", {red, teal, black, darkTeal}, true, teal},
      // The palette lacks the exact colour: its nearest entry is the key,
      // and the darker teal beside it stays.
      {"near", {red, darkTeal, nearTeal, black}, true, nearTeal},
      // In 24 bits only the exact colour is the key.
      {"exact24", {red, teal, black, nearTeal}, false, teal},
      {"near24", {red, nearTeal, black}, false, SDL_Color{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(c.name, c.palette, c.indexed);
    const std::vector<SurfacePtr> screens = drawBothWays(sheet.path());
    ASSERT_EQ(screens.size(), 2u);
    for (size_t way = 0; way < screens.size(); ++way) {
      SCOPED_TRACE(way == 0 ? "tileset" : "sprite sheet");
      int wrong = 0;
      for (int y = 0; y < Sheet::Height; ++y)
        for (int x = 0; x < Sheet::Width; ++x) {
          const SDL_Color painted = c.palette[static_cast<size_t>(x + y) % c.palette.size()];
          const bool clear = c.transparent.a != 0 && painted.r == c.transparent.r && painted.g == c.transparent.g &&
                             painted.b == c.transparent.b;
          const SDL_Color shown = pixelAt(screens[way].get(), x, y);
          const bool ok =
              clear ? isMarker(shown) : shown.r == painted.r && shown.g == painted.g && shown.b == painted.b;
          wrong += ok ? 0 : 1;
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(PictureKeyTest, GameSheetsShowEveryPixelButTheExactKey) {
  const std::filesystem::path data = std::filesystem::path(VARNEL_BINARY_DIR) / "data";
  int sheets = 0;
  for (const char* folder : {"sprites", "tilesets"}) {
    if (!std::filesystem::is_directory(data / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
      if (entry.path().extension() != ".bmp") continue;
      SCOPED_TRACE(entry.path().string());
      ++sheets;
      SurfacePtr raw(SDL_LoadBMP(entry.path().c_str()), SDL_FreeSurface);
      ASSERT_NE(raw, nullptr);
      const std::vector<SurfacePtr> screens = drawBothWays(entry.path().c_str());
      ASSERT_EQ(screens.size(), 2u);
      for (const SurfacePtr& screen : screens) {
        int wrong = 0;
        for (int y = 0; y < raw->h; ++y)
          for (int x = 0; x < raw->w; ++x) {
            const SDL_Color painted = pixelAt(raw.get(), x, y);
            const bool clear = painted.r == PictureKey.r && painted.g == PictureKey.g && painted.b == PictureKey.b;
            const SDL_Color shown = pixelAt(screen.get(), x, y);
            const bool ok =
                clear ? isMarker(shown) : shown.r == painted.r && shown.g == painted.g && shown.b == painted.b;
            wrong += ok ? 0 : 1;
          }
        EXPECT_EQ(wrong, 0);
      }
    }
  }
  EXPECT_GT(sheets, 0) << "no sheets in " << data << " (the tests depend on varnel_data)";
}

}  // namespace
