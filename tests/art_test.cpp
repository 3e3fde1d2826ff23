// The built pictures: sizes and depth the loaders expect, the colour key
// where it means transparent and nowhere else, and a picture in every cell
// the game draws from.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "info/ArtManifest.h"
#include "info/SoundInfo.h"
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

// The stage tilesets, the ones a stage's cells draw from.
constexpr ArtId kStageTilesets[] = {ArtId::Outdoors, ArtId::Indoors, ArtId::Base};

}  // namespace

TEST(Art, EveryPictureLoadsWithItsSizeDepthAndKey) {
  for (const ArtFile& p : ArtFiles) {
    if (p.kind == ArtKind::Font) continue;  // its own palette: the font test's
    SCOPED_TRACE(p.data);
    SurfacePtr s = load(p.data);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, p.width);
    EXPECT_EQ(s->h, p.height);
    EXPECT_EQ(s->format->BitsPerPixel, 8);
    ASSERT_NE(s->format->palette, nullptr);
    const int keys = keyPixels(s.get(), {0, 0, s->w, s->h});
    // The map is keyed by its loader but drawn without a fill: no holes.
    const bool mustHoldKey = isKeyed(p.kind) && &p != &artFile(ArtId::MapTiles);
    if (mustHoldKey)
      EXPECT_GT(keys, 0);
    else
      EXPECT_EQ(keys, 0) << "the key colour would show as teal where nothing is transparent";
  }
}

TEST(Art, FrontEndPicturesFitWhereTheScenesPlaceThem) {
  // The title picture at (56, 72) must end above text row 15 (y 120); the
  // story pictures at (32, 48) above row 18 (y 144); the splash is centred.
  SurfacePtr title = load(artFile(ArtId::Title).data);
  ASSERT_NE(title, nullptr);
  EXPECT_LE(72 + title->h, 120);
  EXPECT_LE(56 + title->w, 256);
  for (ArtId id : {ArtId::War, ArtId::Resistance, ArtId::SetOut, ArtId::DataDisk, ArtId::Radio, ArtId::Running}) {
    const char* story = artFile(id).data;
    SCOPED_TRACE(story);
    SurfacePtr s = load(story);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(48 + s->h, 144);
    EXPECT_LE(32 + s->w, 256);
  }
  SurfacePtr splash = load(artFile(ArtId::Splash).data);
  ASSERT_NE(splash, nullptr);
  EXPECT_LE(splash->w, 256);
  EXPECT_LE(splash->h, 240);
}

TEST(Art, AllPicturesShareOneMasterPalette) {
  SurfacePtr first = load(ArtFiles[0].data);
  ASSERT_NE(first, nullptr);
  const SDL_Palette* master = first->format->palette;
  EXPECT_LE(master->ncolors, 40) << "the look is built on about 32 colours";
  for (const ArtFile& p : ArtFiles) {
    if (p.kind == ArtKind::Font) continue;
    SCOPED_TRACE(p.data);
    SurfacePtr s = load(p.data);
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
      cells.push_back({artFile(ArtId::MapWalker).data, {16 * column, 16 * row, 16, 16}, "map walker"});
  for (const ArtFile& f : ArtFiles)
    if (f.kind == ArtKind::Tileset)
      for (int t = 0; t < 256; ++t) cells.push_back({f.data, tileRect(t), "tile"});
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
  for (ArtId id : kStageTilesets) {
    const char* tileset = artFile(id).data;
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
  for (ArtId id : kStageTilesets) {
    const char* tileset = artFile(id).data;
    SCOPED_TRACE(tileset);
    SurfacePtr s = load(tileset);
    ASSERT_NE(s, nullptr);
    for (int laser : tile_code::LaserCodes)
      EXPECT_TRUE(differ(s.get(), laser, laser + 1)) << "laser " << laser << " does not blink";
  }
  SurfacePtr indoors = load(artFile(ArtId::Indoors).data);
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
      {"Tileset 0", artFile(ArtId::Outdoors).data, rules},
      {"Tileset 1", artFile(ArtId::Indoors).data, indoorRules},
      {"Tileset 2", artFile(ArtId::Base).data, rules},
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
  SurfacePtr s = load(artFile(ArtId::Outdoors).data);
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
  SurfacePtr map = load(artFile(ArtId::MapTiles).data);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(keyPixels(map.get(), {0, 0, map->w, map->h}), 0);
  std::set<int> documented;
  for (const auto& [code, kind] : documentedTiles("World map")) documented.insert(code);
  for (int code : {0, int{world_map::PathOpening.tile}, int{world_map::LedgeTile}, int{world_map::EntranceTile}})
    EXPECT_TRUE(documented.count(code)) << "map tile " << code << " is missing from assets/TILES.md";
}

namespace {

// Relative luminance of a colour, as the contrast ratio of the WCAG uses it.
double luminance(SDL_Color c) {
  auto channel = [](Uint8 v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(SDL_Color a, SDL_Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(ArtReadability, EnemyBulletsStandOutOnEveryFloor) {
  // Enemies fire the ordinary round. Put it at each of the 256 places it
  // can sit on a floor tile (the floor repeating) and count the pixels that
  // differ 3:1 in luminance from the floor pixel under them: its light half
  // carries it on dark floors, its black half on light ones. On every floor
  // of every stage tileset, at least 85% of the places must show 6 such
  // pixels of its 16 (the rest are where it crosses paint of its own
  // colours, an arrow or a stair's nose). The old 4-pixel amber dot did
  // this nowhere on the light paving and checker and at 9% of grey concrete.
  constexpr int kStandingOut = 6;
  constexpr int kPlacesOf256 = 218;
  constexpr double kRatio = 3.0;
  const SpriteGrid& bullets = spriteGrid(GridId::Bullet);
  SurfacePtr effects = load(SheetFiles[static_cast<int>(bullets.sheet)]);
  ASSERT_NE(effects, nullptr);
  const SDL_Rect round = bullets.nth(1);
  for (ArtId id : kStageTilesets) {
    const char* tileset = artFile(id).data;
    SurfacePtr tiles = load(tileset);
    ASSERT_NE(tiles, nullptr);
    for (int code = 1; code <= tile_code::LastFloor; ++code) {
      const SDL_Rect floor = tileRect(code);
      int readable = 0;
      for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx) {
          int standingOut = 0;
          for (int y = 0; y < round.h; ++y)
            for (int x = 0; x < round.w; ++x) {
              if (isKey(effects.get(), round.x + x, round.y + y)) continue;
              const SDL_Color under = colourAt(tiles.get(), floor.x + (dx + x) % 16, floor.y + (dy + y) % 16);
              standingOut += contrast(colourAt(effects.get(), round.x + x, round.y + y), under) >= kRatio;
            }
          readable += standingOut >= kStandingOut;
        }
      EXPECT_GE(readable, kPlacesOf256) << tileset << " floor " << code;
    }
  }
}

TEST(ArtReadability, PickUpsOfEachKindHaveTheirOwnSilhouette) {
  // At 1x on a dark floor a pick-up is its lit pixels (the black outline is
  // lost): points, health, an extra life, ammunition, weapons and the
  // keycard must not share a shape. Two pick-ups of different kinds may
  // have at most 75% of their lit shapes in common (intersection over
  // union), so the ammunition is no box like the field kit and the
  // strongbox no case like either.
  enum Kind { Points, Health, Life, Ammunition, Weapon, Key };
  constexpr Kind kinds[] = {Points,     Points, Points, Points, Points, Points, Health, Life,
                            Ammunition, Weapon, Weapon, Weapon, Health, Key,    Weapon};
  const SpriteGrid& items = spriteGrid(GridId::Item);
  ASSERT_EQ(static_cast<int>(std::size(kinds)), items.count);
  SurfacePtr sheet = load(SheetFiles[static_cast<int>(items.sheet)]);
  ASSERT_NE(sheet, nullptr);
  auto lit = [&](int item, int x, int y) {
    const SDL_Rect r = items.nth(item);
    const SDL_Color c = colourAt(sheet.get(), r.x + x, r.y + y);
    return !isKey(sheet.get(), r.x + x, r.y + y) && (c.r | c.g | c.b) != 0;
  };
  for (int a = 0; a < items.count; ++a)
    for (int b = a + 1; b < items.count; ++b) {
      if (kinds[a] == kinds[b]) continue;
      int both = 0, either = 0;
      for (int y = 0; y < items.h; ++y)
        for (int x = 0; x < items.w; ++x) {
          both += lit(a, x, y) && lit(b, x, y);
          either += lit(a, x, y) || lit(b, x, y);
        }
      ASSERT_GT(either, 0);
      EXPECT_LE(4 * both, 3 * either) << "items " << a << " and " << b << " share most of their shape";
    }
}

TEST(ArtManifest, EverySourceInTheDataFoldersIsOneTheGameLoads) {
  // The build converts what the game's tables name (cmake/VarnelData.cmake);
  // a source file no table names would never be built, and a name with no
  // source stops the configuration. Every source under assets/ is named.
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(VARNEL_SOURCE_DIR) / "assets";
  std::set<fs::path> named;
  for (const ArtFile& f : ArtFiles) named.insert(assets / f.source);
  for (const char* sound : SoundNames) named.insert(assets / "sounds" / (std::string(sound) + ".sfx"));
  for (const char* music : MusicNames) named.insert(assets / "music" / (std::string(music) + ".mml"));
  for (const fs::path& p : named) EXPECT_TRUE(fs::exists(p)) << p << " is named but missing";
  for (const char* folder : {"art", "font", "sounds", "music"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(assets / folder)) {
      const fs::path p = e.path();
      const std::string ext = p.extension().string();
      if (ext != ".png" && ext != ".sfx" && ext != ".mml") continue;
      // The desktop's icons at their other sizes are installed, not loaded.
      if (p.parent_path().filename() == "icon") continue;
      EXPECT_TRUE(named.count(p)) << p << " is in no table of the game: it would never be built";
    }
}
