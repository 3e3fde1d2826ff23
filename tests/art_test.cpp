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

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr load(const std::string& relative)
{
    const std::string path = std::string(VARNEL_BINARY_DIR) + "/data/" + relative;
    return SurfacePtr(SDL_LoadBMP_RW(SDL_RWFromFile(path.c_str(), "rb"), 1), SDL_FreeSurface);
}

SDL_Color colourAt(const SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint8 index = row[x];
    return s->format->palette->colors[index];
}

bool isKey(const SDL_Surface* s, int x, int y)
{
    const SDL_Color c = colourAt(s, x, y);
    return c.r == 0 && c.g == 128 && c.b == 128;
}

int keyPixels(const SDL_Surface* s, SDL_Rect r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            n += isKey(s, x, y) ? 1 : 0;
    return n;
}

SDL_Rect tileRect(int t)
{
    return {16 * (t % 8), 16 * (t / 8), 16, 16};
}

struct Picture {
    const char* path;
    int width, height;
    bool keyed;
};

constexpr Picture kPictures[] = {
    {"tilesets/outdoors.bmp", 128, 512, true},  {"tilesets/indoors.bmp", 128, 512, true},
    {"tilesets/base.bmp", 128, 512, true},      {"tilesets/map.bmp", 128, 512, true},
    {"sprites/till_map.bmp", 32, 64, true},     {"sprites/till.bmp", 192, 160, true},
    {"sprites/soldiers.bmp", 160, 640, true},   {"sprites/robots.bmp", 24, 24, true},
    {"sprites/items.bmp", 128, 32, true},       {"sprites/misc.bmp", 64, 48, true},
    {"sprites/effects.bmp", 80, 80, true},      {"splash.bmp", 112, 64, false},
    {"title.bmp", 144, 48, false},              {"pictures/war.bmp", 192, 96, false},
    {"pictures/resistance.bmp", 192, 96, false}, {"pictures/till.bmp", 192, 96, false},
    {"pictures/datadisk.bmp", 192, 96, false},  {"pictures/till_radio.bmp", 192, 96, false},
    {"pictures/till_running.bmp", 192, 96, false},
    {"icon.bmp", 64, 64, false},
};

} // namespace

TEST(Art, EveryPictureLoadsWithItsSizeDepthAndKey)
{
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

TEST(Art, FrontEndPicturesFitWhereTheScenesPlaceThem)
{
    // The title picture at (56, 72) must end above text row 15 (y 120); the
    // story pictures at (32, 48) above row 18 (y 144); the splash is centred.
    SurfacePtr title = load("title.bmp");
    ASSERT_NE(title, nullptr);
    EXPECT_LE(72 + title->h, 120);
    EXPECT_LE(56 + title->w, 256);
    for (const char* story : {"pictures/war.bmp", "pictures/resistance.bmp", "pictures/till.bmp",
                              "pictures/datadisk.bmp", "pictures/till_radio.bmp", "pictures/till_running.bmp"}) {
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

TEST(Art, AllPicturesShareOneMasterPalette)
{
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

// Every source rectangle the entities and scenes draw from.
std::vector<Cell> drawnCells()
{
    std::vector<Cell> cells;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 12; ++column)
            cells.push_back({"sprites/till.bmp", {16 * column, 32 * row, 16, 32}, "player"});
    for (int column = 0; column < 4; ++column)
        cells.push_back({"sprites/till.bmp", {16 * column, 128, 16, 32}, "player dying"});
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 10; ++column)
            cells.push_back({"sprites/soldiers.bmp", {16 * column, 32 * row, 16, 32}, "soldier"});
    cells.push_back({"sprites/robots.bmp", {0, 0, 8, 8}, "sentinel"});
    cells.push_back({"sprites/robots.bmp", {8, 0, 8, 8}, "elite sentinel"});
    cells.push_back({"sprites/robots.bmp", {0, 12, 12, 12}, "cannon"});
    cells.push_back({"sprites/robots.bmp", {12, 12, 12, 12}, "elite cannon"});
    for (int kind = 0; kind < 15; ++kind)
        cells.push_back({"sprites/items.bmp", {(kind % 8) * 16, (kind / 8) * 16, 16, 16}, "item"});
    cells.push_back({"sprites/misc.bmp", {0, 0, 16, 16}, "laser switch"});
    cells.push_back({"sprites/misc.bmp", {16, 0, 16, 16}, "laser switch thrown"});
    cells.push_back({"sprites/misc.bmp", {32, 0, 16, 16}, "scanner locked"});
    cells.push_back({"sprites/misc.bmp", {48, 0, 16, 16}, "scanner open"});
    cells.push_back({"sprites/misc.bmp", {0, 16, 16, 32}, "gate switch"});
    cells.push_back({"sprites/misc.bmp", {16, 16, 16, 32}, "gate switch thrown"});
    cells.push_back({"sprites/misc.bmp", {32, 16, 16, 16}, "target"});
    for (int x : {0, 4, 8})
        cells.push_back({"sprites/effects.bmp", {x, 0, 4, 4}, "bullet"});
    cells.push_back({"sprites/effects.bmp", {24, 0, 8, 8}, "alert mark"});
    cells.push_back({"sprites/effects.bmp", {24, 8, 8, 8}, "alert mark, second frame"});
    cells.push_back({"sprites/effects.bmp", {0, 4, 12, 12}, "hit spark"});
    for (int i = 0; i < 3; ++i) {
        cells.push_back({"sprites/effects.bmp", {16 * i, 16, 16, 16}, "blood"});
        cells.push_back({"sprites/effects.bmp", {16 * i, 32, 16, 16}, "sparks and oil"});
    }
    for (int i = 0; i < 5; ++i)
        cells.push_back({"sprites/effects.bmp", {16 * i, 64, 16, 16}, "explosion"});
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            cells.push_back({"sprites/till_map.bmp", {16 * column, 16 * row, 16, 16}, "map walker"});
    for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp",
                                "tilesets/map.bmp"})
        for (int t = 0; t < 256; ++t)
            cells.push_back({tileset, tileRect(t), "tile"});
    return cells;
}

} // namespace

TEST(Art, EverySourceRectangleLiesInsideItsSheet)
{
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

TEST(Art, EverySpriteCellTheGameDrawsHoldsAPicture)
{
    for (const Cell& c : drawnCells()) {
        if (std::string(c.what) == "tile")
            continue;
        SurfacePtr s = load(c.sheet);
        ASSERT_NE(s, nullptr) << c.sheet;
        SCOPED_TRACE(std::string(c.sheet) + " " + c.what + " at " + std::to_string(c.rect.x) + "," +
                     std::to_string(c.rect.y));
        EXPECT_LT(keyPixels(s.get(), c.rect), c.rect.w * c.rect.h) << "an empty cell: the sprite would vanish";
    }
}

TEST(Art, TileZeroOfTheStageTilesetsIsFullyTransparent)
{
    for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp"}) {
        SCOPED_TRACE(tileset);
        SurfacePtr s = load(tileset);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(keyPixels(s.get(), tileRect(0)), 256);
    }
}

TEST(Art, AnimatedTilesHaveTwoDifferentFrames)
{
    auto differ = [](const SDL_Surface* s, int a, int b) {
        const SDL_Rect ra = tileRect(a), rb = tileRect(b);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const SDL_Color p = colourAt(s, ra.x + x, ra.y + y), q = colourAt(s, rb.x + x, rb.y + y);
                if (p.r != q.r || p.g != q.g || p.b != q.b)
                    return true;
            }
        return false;
    };
    for (const char* tileset : {"tilesets/outdoors.bmp", "tilesets/indoors.bmp", "tilesets/base.bmp"}) {
        SCOPED_TRACE(tileset);
        SurfacePtr s = load(tileset);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(differ(s.get(), 86, 87)) << "vertical laser does not blink";
        EXPECT_TRUE(differ(s.get(), 94, 95)) << "horizontal laser does not blink";
    }
    SurfacePtr indoors = load("tilesets/indoors.bmp");
    ASSERT_NE(indoors, nullptr);
    for (int belt : {6, 14, 22, 30})
        EXPECT_TRUE(differ(indoors.get(), belt, belt + 1)) << "conveyor " << belt << " does not move";
}

namespace {

// The codes assets/TILES.md gives each tileset, with their kinds.
std::vector<std::pair<int, std::string>> documentedTiles(const std::string& heading)
{
    std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/assets/TILES.md");
    std::vector<std::pair<int, std::string>> out;
    std::string line;
    bool inSection = false;
    const std::regex row(R"(^\| (\d+) \| ([a-z]+) \|)");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            inSection = line.find(heading) != std::string::npos;
        std::smatch m;
        if (inSection && std::regex_search(line, m, row))
            out.emplace_back(std::stoi(m[1]), m[2]);
    }
    return out;
}

} // namespace

TEST(Art, TilesTheRulesNeedAreDocumentedAndOpaque)
{
    // A base-layer cell shows red through any key pixel, so every tile a
    // designer may put in the base layer must be solid colour.
    const struct {
        const char* heading;
        const char* file;
        std::set<int> required;
    } sets[] = {
        {"Tileset 0", "tilesets/outdoors.bmp", {1, 7, 32, 65, 73, 81, 86, 94}},
        {"Tileset 1", "tilesets/indoors.bmp", {1, 6, 7, 14, 15, 22, 23, 30, 31, 32, 65, 73, 81, 86, 94}},
        {"Tileset 2", "tilesets/base.bmp", {1, 7, 32, 65, 73, 81, 86, 94}},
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
            if (kind == "overlay")
                continue;
            SCOPED_TRACE("tile " + std::to_string(code) + " (" + kind + ")");
            EXPECT_EQ(keyPixels(s.get(), tileRect(code)), 0);
            EXPECT_EQ(kind == "floor" || kind == "conveyor", code <= 31) << "codes 0-31 are what the game walks on";
        }
        for (int code : set.required)
            EXPECT_TRUE(documented.count(code)) << "tile " << code << " is missing from assets/TILES.md";
    }
}

TEST(Art, NightPropsStandOnNightGrass)
{
    // A prop painted on the day grass shows as a bright square on the night
    // grass around it; the corners of a cell are where its ground shows.
    std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/assets/TILES.md");
    const std::regex row(R"(^\| (\d+) \| solid \| (.*night.*) \|$)");
    std::vector<int> night;
    std::string line;
    bool outdoors = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            outdoors = line.find("Tileset 0") != std::string::npos;
        std::smatch m;
        if (outdoors && std::regex_search(line, m, row))
            night.push_back(std::stoi(m[1]));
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

TEST(Art, MapTilesAreAllOpaqueAndTheRuleTilesDocumented)
{
    SurfacePtr map = load("tilesets/map.bmp");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(keyPixels(map.get(), {0, 0, map->w, map->h}), 0);
    std::set<int> documented;
    for (const auto& [code, kind] : documentedTiles("World map"))
        documented.insert(code);
    for (int code : {0, 13, 30, 39})
        EXPECT_TRUE(documented.count(code)) << "map tile " << code << " is missing from assets/TILES.md";
}
