// The built pictures: sizes and depth the loaders expect, the colour key
// where it means transparent and nowhere else, and a picture in every cell
// the game draws from.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "info/TileCodes.h"
#include "info/WorldMapInfo.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr load(const std::string& relative) {
  const std::string path = std::string(VARNEL_BINARY_DIR) + "/data/" + relative;
  return SurfacePtr(SDL_LoadBMP_RW(SDL_RWFromFile(path.c_str(), "rb"), 1), SDL_FreeSurface);
}

SDL_Color colourAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint8 index = row[x];
  return s->format->palette->colors[index];
}

bool isKey(const SDL_Surface* s, int x, int y) {
  const SDL_Color c = colourAt(s, x, y);
  return c.r == 0 && c.g == 128 && c.b == 128;
}

int keyPixels(const SDL_Surface* s, SDL_Rect r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += isKey(s, x, y) ? 1 : 0;
  return n;
}

SDL_Rect tileRect(int t) { return {16 * (t % 8), 16 * (t / 8), 16, 16}; }

struct Picture {
  const char* path;
  int width, height;
  bool keyed;
};

constexpr Picture kPictures[] = {
    {"tilesets/outdoors.bmp", 128, 512, true},
    {"tilesets/indoors.bmp", 128, 512, true},
    {"tilesets/base.bmp", 128, 512, true},
    {"tilesets/map.bmp", 128, 512, true},
    {"sprites/till_map.bmp", 32, 64, true},
    {"sprites/till.bmp", 192, 160, true},
    {"sprites/soldiers.bmp", 160, 640, true},
    {"sprites/robots.bmp", 24, 24, true},
    {"sprites/items.bmp", 128, 32, true},
    {"sprites/misc.bmp", 64, 48, true},
    {"sprites/effects.bmp", 80, 80, true},
    {"splash.bmp", 112, 64, false},
    {"title.bmp", 144, 48, false},
    {"pictures/war.bmp", 192, 96, false},
    {"pictures/resistance.bmp", 192, 96, false},
    {"pictures/till.bmp", 192, 96, false},
    {"pictures/datadisk.bmp", 192, 96, false},
    {"pictures/till_radio.bmp", 192, 96, false},
    {"pictures/till_running.bmp", 192, 96, false},
    {"icon.bmp", 64, 64, false},
};

}  // namespace

TEST(Art, EveryPictureLoadsWithItsSizeDepthAndKey) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.path);
    SurfacePtr s = load(p.path);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, p.width);
    EXPECT_EQ(s->h, p.height);
    EXPECT_EQ(s->format->BitsPerPixel, 8);
    ASSERT_NE(s->format->palette, nullptr);
    const int keys = keyPixels(s.get(), {0, 0, s->w, s->h});
    // The map is keyed by its loader but drawn without a fill: no holes.
    const bool mustHoldKey = p.keyed && std::string(p.path) != "tilesets/map.bmp";
    if (mustHoldKey)
      EXPECT_GT(keys, 0);
    else
      EXPECT_EQ(keys, 0) << "the key colour would show as teal where nothing is transparent";
  }
}

TEST(Art, FrontEndPicturesFitWhereTheScenesPlaceThem) {
  // The title picture at (56, 72) must end above text row 15 (y 120); the
  // story pictures at (32, 48) above row 18 (y 144); the splash is centred.
  SurfacePtr title = load("title.bmp");
  ASSERT_NE(title, nullptr);
  EXPECT_LE(72 + title->h, 120);
  EXPECT_LE(56 + title->w, 256);
  for (const char* story : {"pictures/war.bmp", "pictures/resistance.bmp", "pictures/till.bmp", "pictures/datadisk.bmp",
                            "pictures/till_radio.bmp", "pictures/till_running.bmp"}) {
    SCOPED_TRACE(story);
    SurfacePtr s = load(story);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(48 + s->h, 144);
    EXPECT_LE(32 + s->w, 256);
  }
  SurfacePtr splash = load("splash.bmp");
  ASSERT_NE(splash, nullptr);
  EXPECT_LE(splash->w, 256);
  EXPECT_LE(splash->h, 240);
}

TEST(Art, AllPicturesShareOneMasterPalette) {
  SurfacePtr first = load(kPictures[0].path);
  ASSERT_NE(first, nullptr);
  const SDL_Palette* master = first->format->palette;
  EXPECT_LE(master->ncolors, 40) << "the look is built on about 32 colours";
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.path);
    SurfacePtr s = load(p.path);
    ASSERT_NE(s, nullptr);
    const SDL_Palette* pal = s->format->palette;
    ASSERT_EQ(pal->ncolors, master->ncolors);
    for (int i = 0; i < pal->ncolors; ++i) {
      EXPECT_EQ(pal->colors[i].r, master->colors[i].r);
      EXPECT_EQ(pal->colors[i].g, master->colors[i].g);
      EXPECT_EQ(pal->colors[i].b, master->colors[i].b);
    }
  }
}

namespace {

struct Cell {
  const char* sheet;
  SDL_Rect rect;
  const char* what;
};

// Every source rectangle the entities and scenes draw from: the stage's
// named cells and strips as the game keeps them, the pictures the stage
// overview shows for spawn codes, the map walker and every tile.
std::vector<Cell> drawnCells() {
  std::vector<Cell> cells;
  auto file = [](SheetId sheet) { return SheetFiles[static_cast<int>(sheet)]; };
  for (const SpriteCell& cell : SpriteCells) cells.push_back({file(cell.sheet), cell.rect, cell.name});
  for (const SpriteGrid& grid : SpriteGrids)
    for (int n = 0; n < grid.count; ++n) cells.push_back({file(grid.sheet), grid.nth(n), grid.name});
  for (const SpawnInfo& spawn : SpawnTable)
    if (spawn.picture.sheet >= 0) cells.push_back({SheetFiles[spawn.picture.sheet], spawn.picture.rect, spawn.name});
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column)
      cells.push_back({"sprites/till_map.bmp", {16 * column, 16 * row, 16, 16}, "map walker"});
  for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp", "tilesets/map.bmp"})
    for (int t = 0; t < 256; ++t) cells.push_back({tileset, tileRect(t), "tile"});
  return cells;
}

}  // namespace

TEST(Art, EverySourceRectangleLiesInsideItsSheet) {
  for (const Cell& c : drawnCells()) {
    SurfacePtr s = load(c.sheet);
    ASSERT_NE(s, nullptr) << c.sheet;
    SCOPED_TRACE(std::string(c.sheet) + " " + c.what + " at " + std::to_string(c.rect.x) + "," +
                 std::to_string(c.rect.y));
    EXPECT_GE(c.rect.x, 0);
    EXPECT_GE(c.rect.y, 0);
    EXPECT_LE(c.rect.x + c.rect.w, s->w);
    EXPECT_LE(c.rect.y + c.rect.h, s->h);
  }
}

TEST(Art, EverySpriteCellTheGameDrawsHoldsAPicture) {
  for (const Cell& c : drawnCells()) {
    if (std::string(c.what) == "tile") continue;
    SurfacePtr s = load(c.sheet);
    ASSERT_NE(s, nullptr) << c.sheet;
    SCOPED_TRACE(std::string(c.sheet) + " " + c.what + " at " + std::to_string(c.rect.x) + "," +
                 std::to_string(c.rect.y));
    EXPECT_LT(keyPixels(s.get(), c.rect), c.rect.w * c.rect.h) << "an empty cell: the sprite would vanish";
  }
}

TEST(Art, TileZeroOfTheStageTilesetsIsFullyTransparent) {
  for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp"}) {
    SCOPED_TRACE(tileset);
    SurfacePtr s = load(tileset);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(keyPixels(s.get(), tileRect(0)), 256);
  }
}

TEST(Art, AnimatedTilesHaveTwoDifferentFrames) {
  auto differ = [](const SDL_Surface* s, int a, int b) {
    const SDL_Rect ra = tileRect(a), rb = tileRect(b);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const SDL_Color p = colourAt(s, ra.x + x, ra.y + y), q = colourAt(s, rb.x + x, rb.y + y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return true;
      }
    return false;
  };
  for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp"}) {
    SCOPED_TRACE(tileset);
    SurfacePtr s = load(tileset);
    ASSERT_NE(s, nullptr);
    for (int laser : tile_code::LaserCodes)
      EXPECT_TRUE(differ(s.get(), laser, laser + 1)) << "laser " << laser << " does not blink";
  }
  SurfacePtr indoors = load("tilesets/indoors.bmp");
  ASSERT_NE(indoors, nullptr);
  for (int belt = 0; belt <= tile_code::LastFloor; ++belt) {
    if (tile_code::isConveyor(belt) && belt % 8 == 6) {
      EXPECT_TRUE(differ(indoors.get(), belt, belt + 1)) << "conveyor " << belt << " does not move";
    }
  }
}

namespace {

// The codes assets/TILES.md gives each tileset, with their kinds.
std::vector<std::pair<int, std::string>> documentedTiles(const std::string& heading) {
  std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/assets/TILES.md");
  std::vector<std::pair<int, std::string>> out;
  std::string line;
  bool inSection = false;
  const std::regex row(R"(^\| (\d+) \| ([a-z]+) \|)");
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line.find(heading) != std::string::npos;
    std::smatch m;
    if (inSection && std::regex_search(line, m, row)) out.emplace_back(std::stoi(m[1]), m[2]);
  }
  return out;
}

}  // namespace

TEST(Art, TilesTheRulesNeedAreDocumentedAndOpaque) {
  // A base-layer cell shows red through any key pixel, so every tile a
  // designer may put in the base layer must be solid colour.
  // The codes the game gives a meaning: what doors and lasers are and turn
  // into, the see-through barrier, and indoors the conveyors.
  std::set<int> rules{tile_code::LastSeeThrough};
  for (const tile_code::TileEdit& edit : tile_code::DoorEdits) rules.insert({edit.from, edit.to});
  for (const tile_code::TileEdit& edit : tile_code::LaserEdits) rules.insert({edit.from, edit.to});
  for (int laser : tile_code::LaserCodes) rules.insert(laser);
  std::set<int> indoorRules = rules;
  for (int code = 0; code <= tile_code::LastFloor; ++code)
    if (tile_code::isConveyor(code)) indoorRules.insert(code);
  const struct {
    const char* heading;
    const char* file;
    std::set<int> required;
  } sets[] = {
      {"Tileset 0", "tilesets/outdoors.bmp", rules},
      {"Tileset 1", "tilesets/indoors.bmp", indoorRules},
      {"Tileset 2", "tilesets/base.bmp", rules},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.file);
    SurfacePtr s = load(set.file);
    ASSERT_NE(s, nullptr);
    const auto tiles = documentedTiles(set.heading);
    ASSERT_FALSE(tiles.empty()) << "no table for " << set.heading << " in assets/TILES.md";
    std::set<int> documented;
    for (const auto& [code, kind] : tiles) {
      documented.insert(code);
      if (kind == "overlay") continue;
      SCOPED_TRACE("tile " + std::to_string(code) + " (" + kind + ")");
      EXPECT_EQ(keyPixels(s.get(), tileRect(code)), 0);
      EXPECT_EQ(kind == "floor" || kind == "conveyor", code <= 31) << "codes 0-31 are what the game walks on";
    }
    for (int code : set.required)
      EXPECT_TRUE(documented.count(code)) << "tile " << code << " is missing from assets/TILES.md";
  }
}

TEST(Art, NightPropsStandOnNightGrass) {
  // A prop painted on the day grass shows as a bright square on the night
  // grass around it; the corners of a cell are where its ground shows.
  std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/assets/TILES.md");
  const std::regex row(R"(^\| (\d+) \| solid \| (.*night.*) \|$)");
  std::vector<int> night;
  std::string line;
  bool outdoors = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) outdoors = line.find("Tileset 0") != std::string::npos;
    std::smatch m;
    if (outdoors && std::regex_search(line, m, row)) night.push_back(std::stoi(m[1]));
  }
  ASSERT_GE(night.size(), 10u) << "the night props are missing from assets/TILES.md";
  SurfacePtr s = load("tilesets/outdoors.bmp");
  ASSERT_NE(s, nullptr);
  const auto dayGrass = [](SDL_Color c) {
    return (c.r == 50 && c.g == 80 && c.b == 42) || (c.r == 82 && c.g == 114 && c.b == 54);
  };
  for (int code : night) {
    SCOPED_TRACE("tile " + std::to_string(code));
    const SDL_Rect r = tileRect(code);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}})
      EXPECT_FALSE(dayGrass(colourAt(s.get(), r.x + x, r.y + y))) << "day grass at corner " << x << "," << y;
  }
}

TEST(Art, MapTilesAreAllOpaqueAndTheRuleTilesDocumented) {
  SurfacePtr map = load("tilesets/map.bmp");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(keyPixels(map.get(), {0, 0, map->w, map->h}), 0);
  std::set<int> documented;
  for (const auto& [code, kind] : documentedTiles("World map")) documented.insert(code);
  for (int code : {0, int{world_map::PathOpening.tile}, int{world_map::LedgeTile}, int{world_map::EntranceTile}})
    EXPECT_TRUE(documented.count(code)) << "map tile " << code << " is missing from assets/TILES.md";
}
