// The stage compiler: Tiled maps in, the game's stage and map files out.
#include "IconSheet.h"
#include "OverviewRenderer.h"
#include "StageChecker.h"
#include "StageCompiler.h"
#include "MapChecker.h"
#include "OverlayCover.h"
#include "TiledMap.h"
#include "core/Picture.h"
#include "core/PicturePng.h"
#include "stage/MapFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tileset sources are absolute paths into the source tree, so a fixture written to a temporary
// folder still finds the real outdoors, indoors, base and spawn tilesets.
const fs::path Tilesets = fs::path(VARNEL_SOURCE_DIR) / "assets" / "stages" / "tilesets";

// First global ids of the tilesets in every fixture map.
constexpr int Outdoors = 1, Indoors = 257, BaseSet = 513, Spawns = 769;
// The world map's two tilesets: a stored gid is the first gid plus the code, and 0 means empty, so
// marker code 12 is written as 257 + 12 = 269.
constexpr int MapTiles = 1, Markers = 257;

// A folder of its own for one test's files.
class TempDir {
 public:
  // The process id and a counter that rises with each TempDir keep folder names apart between test
  // runs and between tests; any leftover folder of the same name is removed first.
  TempDir() {
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("varnel-stagec-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Runs even when an ASSERT returns early from a test, so each test's files are removed whatever
  // its outcome.
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A Tiled map built in code, the way Tiled writes one.
class TiledFixture {
 public:
  // A block is one screen, 16 by 13 tiles; each group gets base, overlay and spawn layers of width
  // * height gids, all 0, Tiled's empty tile.
  TiledFixture(int blocksX, int blocksY, std::vector<std::string> groups)
      : width_(16 * blocksX), height_(13 * blocksY), groups_(std::move(groups)) {
    for (const std::string& g : groups_)
      for (const char* layer : {"base", "overlay", "spawn"})
        layers_[g + "/" + layer] = std::vector<std::uint32_t>(static_cast<std::size_t>(width_ * height_), 0);
  }

  // Tile (x, y) in map tiles of one layer, "group/layer".
  void tile(const std::string& layer, int x, int y, std::uint32_t gid) {
    // Row-major, like Tiled's data array; at throws for a layer name the constructor did not
    // create, so a mistyped "group/layer" fails at once.
    layers_.at(layer)[static_cast<std::size_t>(y * width_ + x)] = gid;
  }
  // Fills block (bx, by) of a group's base layer: floor inside, wall around.
  void room(const std::string& group, int bx, int by, int first, int floor, int wall) {
    // first is the tileset's first gid, and floor and wall are codes within it, so each stored gid
    // is first + code.
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 13; ++r) {
        const bool border = c == 0 || r == 0 || c == 15 || r == 12;
        tile(group + "/base", 16 * bx + c, 13 * by + r, static_cast<std::uint32_t>(first + (border ? wall : floor)));
      }
  }
  // Object ids come from a counter shared with notes; smallStage draws two paths, which is why the
  // broken cases' extra path is "path object 3". waits becomes a string property only when given;
  // shape picks polyline or polygon, whose last point joins back to its first.
  void path(const std::string& group, double x, double y, json points, const std::string& waits = "",
            const char* shape = "polyline") {
    json object{{"id", ++objects_}, {"name", ""},  {"type", ""}, {"rotation", 0}, {"visible", true},
                {"width", 0},       {"height", 0}, {"x", x},     {"y", y}};
    object[shape] = std::move(points);
    if (!waits.empty()) object["properties"] = json::array({{{"name", "waits"}, {"type", "string"}, {"value", waits}}});
    paths_[group].push_back(object);
  }

  // A note on a screen: a rectangle over the block, with its "arrows" property.
  void note(const std::string& group, double x, double y, const std::string& arrows) {
    json object{{"id", ++objects_}, {"name", ""},   {"type", ""}, {"rotation", 0}, {"visible", true},
                {"width", 64},      {"height", 32}, {"x", x},     {"y", y}};
    object["properties"] = json::array({{{"name", "arrows"}, {"type", "string"}, {"value", arrows}}});
    notes_[group].push_back(object);
  }

  // Each group becomes a group layer holding base, overlay and spawn, then a paths and a notes
  // object layer only where some were drawn; ids count up across all layers, children before their
  // group.
  json build() const {
    json layers = json::array();
    int id = 0;
    for (const std::string& g : groups_) {
      json inner = json::array();
      for (const char* name : {"base", "overlay", "spawn"})
        inner.push_back({{"id", ++id},
                         {"name", name},
                         {"type", "tilelayer"},
                         {"width", width_},
                         {"height", height_},
                         {"x", 0},
                         {"y", 0},
                         {"opacity", 1},
                         {"visible", true},
                         {"data", layers_.at(g + "/" + name)}});
      if (paths_.count(g))
        inner.push_back({{"id", ++id},
                         {"name", "paths"},
                         {"type", "objectgroup"},
                         {"draworder", "topdown"},
                         {"objects", paths_.at(g)},
                         {"x", 0},
                         {"y", 0},
                         {"opacity", 1},
                         {"visible", true}});
      if (notes_.count(g))
        inner.push_back({{"id", ++id},
                         {"name", "notes"},
                         {"type", "objectgroup"},
                         {"draworder", "topdown"},
                         {"objects", notes_.at(g)},
                         {"x", 0},
                         {"y", 0},
                         {"opacity", 1},
                         {"visible", true}});
      layers.push_back({{"id", ++id},
                        {"name", g},
                        {"type", "group"},
                        {"layers", inner},
                        {"x", 0},
                        {"y", 0},
                        {"opacity", 1},
                        {"visible", true}});
    }
    // Sixteen-pixel tiles, so the pixel positions of paths and notes divide by 16 to give tile
    // cells; the four tilesets always take the same first gids.
    json map{{"type", "map"},
             {"version", "1.8"},
             {"tiledversion", "1.8.2"},
             {"orientation", "orthogonal"},
             {"renderorder", "right-down"},
             {"infinite", false},
             {"width", width_},
             {"height", height_},
             {"tilewidth", 16},
             {"tileheight", 16},
             {"layers", layers},
             {"properties", properties},
             {"tilesets", json::array({{{"firstgid", Outdoors}, {"source", (Tilesets / "outdoors.tsj").string()}},
                                       {{"firstgid", Indoors}, {"source", (Tilesets / "indoors.tsj").string()}},
                                       {{"firstgid", BaseSet}, {"source", (Tilesets / "base.tsj").string()}},
                                       {{"firstgid", Spawns}, {"source", (Tilesets / "spawns.tsj").string()}}})}};
    return map;
  }

  // edit can rewrite the finished JSON before it is saved, for mistakes the fixture cannot draw,
  // such as a misspelt layer or a wrong size.
  std::string write(const fs::path& dir, const std::string& name, const std::function<void(json&)>& edit = {}) const {
    json map = build();
    if (edit) edit(map);
    const fs::path file = dir / name;
    std::ofstream(file) << map.dump(1);
    return file.string();
  }

  // Public so tests can set the name property or add a stage number before writing.
  json properties = json::array();

 private:
  int width_, height_;
  std::vector<std::string> groups_;
  std::map<std::string, std::vector<std::uint32_t>> layers_;
  std::map<std::string, json> paths_;
  std::map<std::string, json> notes_;
  int objects_ = 0;
};

std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the built tool through the shell with all output thrown away; tests compare only its status
// with zero, never its messages.
int runStagec(const std::string& arguments) {
  const std::string command =
      std::string(VARNEL_BINARY_DIR) + "/tools/stagec/stagec " + arguments + " > /dev/null 2>&1";
  return std::system(command.c_str());
}

std::string describe(const Report& report) {
  std::ostringstream out;
  report.print(out, "stagec", "map");
  return out.str();
}

void setCell(std::array<std::uint8_t, StageScreen::Cells>& layer, int c, int r, int code) {
  layer[static_cast<std::size_t>(StageScreen::index(c, r))] = static_cast<std::uint8_t>(code);
}

// Like the checker tests' room, but floor and wall are codes within the screen's tileset, since
// the compiler writes them without first gids.
StageScreen roomScreen(int x, int y, int layer, int tileset, int floor, int wall) {
  StageScreen s;
  s.gridX = static_cast<std::int8_t>(x);
  s.gridY = static_cast<std::int8_t>(y);
  s.gridLayer = static_cast<std::uint8_t>(layer);
  s.tileset = static_cast<std::uint8_t>(tileset);
  for (int c = 0; c < 16; ++c)
    for (int r = 0; r < 13; ++r) setCell(s.base, c, r, c == 0 || r == 0 || c == 15 || r == 12 ? wall : floor);
  return s;
}

// Two blocks by two, outside and inside: the start in the bottom-left
// block opens to a screen above it and one to its right, and has a passage
// into a base-tileset room under it, where the max-health item ends the
// stage. Paths, waits, overlay and spawns on the start screen.
constexpr int OpenRows[] = {5, 6, 7};
// Gaps joining the start screen to its neighbours: rows 5 to 7 of its right wall, and columns 7
// and 8 of its top wall.
constexpr int OpenColumns[] = {7, 8};

TiledFixture smallStage() {
  // Two blocks by two, so 32 tiles wide and 26 high; block 0,1 of the outside is the start screen,
  // and block 1,0 of either group stays empty.
  TiledFixture map(2, 2, {"outside", "inside"});
  map.room("outside", 0, 1, Outdoors, 2, 35);
  map.room("outside", 0, 0, Outdoors, 8, 35);
  map.room("outside", 1, 1, Outdoors, 12, 47);
  map.room("inside", 0, 1, BaseSet, 1, 33);
  for (int r : OpenRows) {
    // Tile column 15 is the start screen's right wall and 16 the right screen's left wall, with
    // row 13 + r being row r of block row 1; each gets its own room's floor code.
    map.tile("outside/base", 15, 13 + r, Outdoors + 2);
    map.tile("outside/base", 16, 13 + r, Outdoors + 12);
  }
  for (int c : OpenColumns) {
    // Row 13 is the start screen's top wall, and row 12 is the bottom wall of the screen above it.
    map.tile("outside/base", c, 13, Outdoors + 2);
    map.tile("outside/base", c, 12, Outdoors + 8);
  }
  // Every tile is the first gid plus a code: overlay code 168 at 4,3 and spawns 1, 8 and 4 on the
  // start screen, then 9 and 36 inside.
  map.tile("outside/overlay", 4, 13 + 3, Outdoors + 168);
  map.tile("outside/spawn", 2, 13 + 6, Spawns + 1);
  map.tile("outside/spawn", 5, 13 + 5, Spawns + 8);
  map.tile("outside/spawn", 9, 13 + 9, Spawns + 4);
  map.tile("inside/spawn", 3, 13 + 3, Spawns + 9);
  map.tile("inside/spawn", 6, 13 + 6, Spawns + 36);
  // Starts at the soldier's cell centre: right 2 tiles, down 1, back, up.
  map.path("outside", 5 * 16 + 8, (13 + 5) * 16 + 8,
           json::array({{{"x", 0}, {"y", 0}},
                        {{"x", 32}, {"y", 0}},
                        {{"x", 32}, {"y", 16}},
                        {{"x", 0}, {"y", 16}},
                        {{"x", 0}, {"y", 0}}}),
           "0:up, 2:left*2");
  // Starts two pixels into cell 3,3, not at its centre, and still compiles to that cell's path,
  // owner 16 * 3 + 3; the polygon moves right 16, up 32 and left 16, then closes down to the
  // start.
  map.path("inside", 3 * 16 + 2, (13 + 3) * 16 + 2,
           json::array({{{"x", 0}, {"y", 0}}, {{"x", 16}, {"y", 0}}, {{"x", 16}, {"y", -32}}, {{"x", 0}, {"y", -32}}}),
           "", "polygon");
  map.properties = json::array({{{"name", "name"}, {"type", "string"}, {"value", "Small Test"}}});
  return map;
}

StageFile expectedSmallStage() {
  StageFile file;
  file.name = "Small Test";
  // Grid places are counted from the start screen: its block 0,1 becomes grid 0,0, block 1,1
  // becomes 1,0, and block 0,0, higher on the page, becomes 0,1.
  StageScreen start = roomScreen(0, 0, 0, 0, 2, 35);
  StageScreen above = roomScreen(0, 1, 0, 0, 8, 35);  // up the page is grid y + 1
  StageScreen right = roomScreen(1, 0, 0, 0, 12, 47);
  for (int r : OpenRows) {
    setCell(start.base, 15, r, 2);
    setCell(right.base, 0, r, 12);
  }
  for (int c : OpenColumns) {
    setCell(start.base, c, 0, 2);
    setCell(above.base, c, 12, 8);
  }
  setCell(start.overlay, 4, 3, 168);
  setCell(start.spawn, 2, 6, 1);
  setCell(start.spawn, 5, 5, 8);
  setCell(start.spawn, 9, 9, 4);
  // up wait, right, right, down, left wait twice, left, left, up
  start.paths.push_back({static_cast<std::uint8_t>(16 * 5 + 5), {7, 2, 2, 0, 5, 5, 1, 1, 3}});
  // The inside group is layer 1, and the base tileset makes this screen tileset 2.
  StageScreen inside = roomScreen(0, 0, 1, 2, 1, 33);
  setCell(inside.spawn, 3, 3, 9);
  setCell(inside.spawn, 6, 6, 36);
  // The polygon closes itself: right, up, up, left, then down, down home.
  inside.paths.push_back({static_cast<std::uint8_t>(16 * 3 + 3), {2, 3, 3, 1, 0, 0}});
  // Start screen first, then by layer, from the top of the map down.
  file.screens = {start, above, right, inside};
  return file;
}

TEST(StageCompiler, SmallStageCompilesToTheExpectedBytes) {
  TempDir dir;
  const std::string source = smallStage().write(dir.path(), "stage4.tmj");
  const fs::path output = dir.path() / "out" / "stage4.dat";
  // ASSERT stops here if the tool fails, since comparing a missing output would only repeat the
  // failure.
  ASSERT_EQ(runStagec("stage " + source + " " + output.string()), 0);
  EXPECT_EQ(readBytes(output), expectedSmallStage().encode());

  // The library says the same, and knows the number from the file name.
  Report report;
  // The library is checked too: no findings from compiler or checker, stage number 4 read from
  // "stage4.tmj", and the start screen's origin on outside block row 1.
  const CompiledStage stage = StageCompiler::compileStage(TiledMap::load(source), report);
  StageChecker(stage).run(report);
  EXPECT_TRUE(report.findings().empty()) << describe(report);
  EXPECT_EQ(stage.number, 4);
  ASSERT_EQ(stage.origins.size(), 4u);
  EXPECT_EQ(stage.origins[0].group, "outside");
  EXPECT_EQ(stage.origins[0].blockY, 1);
}

TEST(StageCompiler, WorldMapCompilesToTheMapFile) {
  TempDir dir;
  json data = json::array(), overlay = json::array(), markers = json::array();
  MapFile expected;
  expected.name = "Carrow";
  // Rows outer and columns inner, the order of Tiled's data arrays. Row 6 gets base code 2 and the
  // rest 40; markers are 1 at 1,6 and 12 at 9,6, with overlay 7 at 3,2. Empty cells stay gid 0 and
  // code 0.
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 16; ++c) {
      const int base = r == 6 ? 2 : 40;
      data.push_back(MapTiles + base);
      expected.at(MapFile::Base, c, r) = static_cast<std::uint8_t>(base);
      const int marker = r == 6 && c == 1 ? 1 : r == 6 && c == 9 ? 12 : 0;
      markers.push_back(marker ? Markers + marker : 0);
      expected.at(MapFile::Marker, c, r) = static_cast<std::uint8_t>(marker);
      const int top = r == 2 && c == 3 ? 7 : 0;
      overlay.push_back(top ? MapTiles + top : 0);
      expected.at(MapFile::Overlay, c, r) = static_cast<std::uint8_t>(top);
    }
  auto layer = [](const char* name, const json& cells) {
    return json{{"name", name}, {"type", "tilelayer"}, {"width", 16}, {"height", 13}, {"data", cells}};
  };
  // A single 16 by 13 map with plain tile layers named base, overlay and markers, and no groups.
  const json map{{"type", "map"},
                 {"orientation", "orthogonal"},
                 {"infinite", false},
                 {"width", 16},
                 {"height", 13},
                 {"tilewidth", 16},
                 {"tileheight", 16},
                 {"properties", json::array({{{"name", "name"}, {"type", "string"}, {"value", "Carrow"}}})},
                 {"layers", json::array({layer("base", data), layer("overlay", overlay), layer("markers", markers)})},
                 {"tilesets", json::array({{{"firstgid", MapTiles}, {"source", (Tilesets / "map.tsj").string()}},
                                           {{"firstgid", Markers}, {"source", (Tilesets / "markers.tsj").string()}}})}};
  const fs::path source = dir.path() / "map.tmj";
  std::ofstream(source) << map.dump();
  const fs::path output = dir.path() / "map.dat";
  ASSERT_EQ(runStagec("map " + source.string() + " " + output.string()), 0);
  EXPECT_EQ(readBytes(output), expected.encode());
}

TEST(StageCompiler, CompressedLayersReadLikePlainOnes) {
  TempDir dir;
  const TiledFixture fixture = smallStage();
  const std::string plain = fixture.write(dir.path(), "plain.tmj");
  // Plain base64 with no compression, then zlib, then gzip, each compared with the plain JSON
  // arrays of the same fixture.
  for (const char* compression : {"", "zlib", "gzip"}) {
    SCOPED_TRACE(compression);
    const std::string packed = fixture.write(dir.path(), std::string("packed") + compression + ".tmj", [&](json& map) {
      for (json& group : map["layers"])
        for (json& layer : group["layers"]) {
          if (layer["type"] != "tilelayer") continue;
          std::vector<std::uint8_t> bytes;
          for (std::uint32_t gid : layer["data"].get<std::vector<std::uint32_t>>())
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
          if (std::string(compression) != "") {
            z_stream z{};
            // windowBits 15 makes zlib write a zlib stream, and 31, which is 15 + 16, a gzip one;
            // the output buffer is the raw size plus 1024 bytes, and total_out trims it.
            deflateInit2(&z, 9, Z_DEFLATED, std::string(compression) == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
            std::vector<std::uint8_t> out(bytes.size() + 1024);
            z.next_in = bytes.data();
            z.avail_in = static_cast<uInt>(bytes.size());
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, Z_FINISH);
            out.resize(z.total_out);
            deflateEnd(&z);
            bytes = out;
            layer["compression"] = compression;
          }
          static const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
          std::string text;
          // Standard base64: every three bytes become four characters of six bits each. When one
          // byte is left over, its four characters end in "=="; when two are left, in "="; missing
          // bytes are read as 0.
          for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::uint32_t n = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                    (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            text += Alphabet[(n >> 18) & 63];
            text += Alphabet[(n >> 12) & 63];
            text += i + 1 < bytes.size() ? Alphabet[(n >> 6) & 63] : '=';
            text += i + 2 < bytes.size() ? Alphabet[n & 63] : '=';
          }
          layer["data"] = text;
          layer["encoding"] = "base64";
        }
    });
    const TiledMap a = TiledMap::load(plain);
    const TiledMap b = TiledMap::load(packed);
    ASSERT_EQ(a.groups.size(), b.groups.size());
    // Every group's tile layers must decode to the very same gids as the plain file.
    for (std::size_t g = 0; g < a.groups.size(); ++g)
      for (std::size_t l = 0; l < a.groups[g].tiles.size(); ++l)
        EXPECT_EQ(a.groups[g].tiles[l].gids, b.groups[g].tiles[l].gids);
  }
}

// Every mistake in the source stops the build with the place and the reason.
TEST(StageCompiler, SourceMistakesAreReportedWithTheirPlace) {
  struct Case {
    const char* name;
    std::function<void(TiledFixture&)> breakIt;
    std::function<void(json&)> editJson;
    const char* file;
    std::vector<std::string> expected;  // every piece must appear in one finding
  };
  // Worked places: tile 20,15 is block 1,1, cell 4,2; tile 3,16 is block 0,1, cell 3,3, and the
  // high bit 0x80000000 is Tiled's horizontal flip flag. A path at pixel 40, 13 * 16 + 40 starts
  // in block 0,1 at cell 2,2, and a 20-pixel segment leaves the 16-pixel grid. "Seventeen letters"
  // is 17 characters, one over 16.
  const Case cases[] = {
      {"two tilesets on one screen",
       [](TiledFixture& m) { m.tile("outside/base", 16 + 4, 13 + 2, Indoors + 1); },
       {},
       "stage1.tmj",
       {"block 1,1", "cell 4,2", "mixes tilesets", "indoors", "outdoors"}},
      {"flipped tile",
       [](TiledFixture& m) { m.tile("outside/base", 3, 13 + 3, 0x80000000u | (Outdoors + 2)); },
       {},
       "stage1.tmj",
       {"cell 3,3 (Tiled tile 3,16)", "flipped"}},
      {"spawn icon on the base layer",
       [](TiledFixture& m) { m.tile("outside/base", 6, 13 + 6, Spawns + 8); },
       {},
       "stage1.tmj",
       {"cell 6,6", "spawns", "base layer"}},
      {"wall tile on the spawn layer",
       [](TiledFixture& m) { m.tile("outside/spawn", 6, 13 + 6, Outdoors + 35); },
       {},
       "stage1.tmj",
       {"cell 6,6", "spawn layer"}},
      {"diagonal path",
       [](TiledFixture& m) {
         m.path("outside", 40, 13 * 16 + 40, json::array({{{"x", 0}, {"y", 0}}, {{"x", 16}, {"y", 16}}}));
       },
       {},
       "stage1.tmj",
       {"path object 3", "cell 2,2", "diagonally"}},
      {"path off the grid",
       [](TiledFixture& m) {
         m.path("outside", 40, 13 * 16 + 40, json::array({{{"x", 0}, {"y", 0}}, {{"x", 20}, {"y", 0}}}));
       },
       {},
       "stage1.tmj",
       {"path object 3", "segment 0", "Snap to Grid"}},
      {"path on an empty block",
       [](TiledFixture& m) {
         // The inside group has only block 0,1, so a path drawn on its block 1,0 lies on no
         // screen.
         m.path("inside", 16 * 16 + 8, 8, json::array({{{"x", 0}, {"y", 0}}, {{"x", 16}, {"y", 0}}}));
       },
       {},
       "stage1.tmj",
       {"path object 3", "block 1,0", "no screen"}},
      {"bad waits",
       [](TiledFixture& m) {
         m.path("outside", 5 * 16 + 8, (13 + 5) * 16 + 8, json::array({{{"x", 0}, {"y", 0}}}), "0:sideways",
                "polyline");
       },
       {},
       "stage1.tmj",
       {"path object 3", "sideways"}},
      {"spawns but no tiles",
       [](TiledFixture& m) { m.tile("inside/spawn", 16 + 2, 2, Spawns + 24); },
       {},
       "stage1.tmj",
       {"block 1,0", "tileset is unknown"}},
      {"stage number against the file name",
       [](TiledFixture& m) {
         m.properties.push_back({{"name", "stage"}, {"type", "int"}, {"value", 7}});
       },
       {},
       "stage1.tmj",
       {"stage is 7", "file name says 1"}},
      {"long name",
       [](TiledFixture& m) {
         m.properties = json::array({{{"name", "name"}, {"type", "string"}, {"value", "Seventeen letters"}}});
       },
       {},
       "stage1.tmj",
       {"Seventeen letters", "at most 16"}},
      {"misspelt layer",
       {},
       [](json& map) { map["layers"][0]["layers"][1]["name"] = "overlays"; },
       "stage1.tmj",
       {"\"overlays\"", "outside", "expected \"base\", \"overlay\", \"spawn\""}},
      {"not whole screens",
       {},
       [](json& map) {
         // A width of 30 is no whole number of 16-tile blocks, while 26 is two blocks of 13; each
         // tile layer gets 30 * 26 empty gids so the data length still fits the new width.
         map["width"] = 30;
         for (json& group : map["layers"])
           for (json& layer : group["layers"])
             if (layer["type"] == "tilelayer") {
               layer["width"] = 30;
               layer["data"] = std::vector<int>(30 * 26, 0);
             }
       },
       "stage1.tmj",
       {"30 x 26", "whole number of 16 x 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TiledFixture map = smallStage();
    if (c.breakIt) c.breakIt(map);
    const std::string source = map.write(dir.path(), c.file, c.editJson);
    Report report;
    StageCompiler::compileStage(TiledMap::load(source), report);
    bool found = false;
    for (const Report::Finding& f : report.findings()) {
      // A case passes when one finding is an error whose place and reason, joined as "where:
      // what", contain every expected piece; the pieces need not come in order.
      const std::string text = f.where + ": " + f.what;
      bool all = f.severity == Report::Severity::Error;
      for (const std::string& piece : c.expected) all = all && text.find(piece) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << describe(report);

    // The tool exits non-zero and writes nothing.
    const fs::path output = dir.path() / "stage1.dat";
    // A source mistake must also fail the command-line tool, with no output file left behind.
    EXPECT_NE(runStagec("stage " + source + " " + output.string()), 0);
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST(StageCompiler, UnreadableSourcesNameTheFileAndLine) {
  TempDir dir;
  const fs::path broken = dir.path() / "stage2.tmj";
  // The fourth line of this JSON lacks the colon after "height", so the error must name the file
  // followed by ":4:".
  std::ofstream(broken) << "{\n \"type\": \"map\",\n \"width\": 16,\n \"height\" 13\n}\n";
  try {
    TiledMap::load(broken.string());
    ADD_FAILURE() << "a broken file loaded";
  } catch (const TiledMap::Error& e) {
    EXPECT_NE(std::string(e.what()).find(broken.string() + ":4:"), std::string::npos) << e.what();
  }
  const fs::path xmlTileset = dir.path() / "stage3.tmj";
  // A tileset saved as .tsx is refused with a hint to save it as .tsj.
  std::ofstream(xmlTileset) << json{{"type", "map"},
                                    {"width", 16},
                                    {"height", 13},
                                    {"tilewidth", 16},
                                    {"tileheight", 16},
                                    {"layers", json::array()},
                                    {"tilesets", json::array({{{"firstgid", 1}, {"source", "outdoors.tsx"}}})}}
                                   .dump();
  try {
    TiledMap::load(xmlTileset.string());
    ADD_FAILURE() << "an XML tileset was accepted";
  } catch (const TiledMap::Error& e) {
    EXPECT_NE(std::string(e.what()).find("save it as .tsj"), std::string::npos) << e.what();
  }
  // A clone that was never built has no icon tilesets: say which build step draws them.
  const fs::path unbuilt = dir.path() / "stage4.tmj";
  // The relative tileset source is looked up beside the map, in its own tilesets folder, and the
  // error must name that full path and the varnel_icons target.
  std::ofstream(unbuilt) << json{{"type", "map"},
                                 {"width", 16},
                                 {"height", 13},
                                 {"tilewidth", 16},
                                 {"tileheight", 16},
                                 {"layers", json::array()},
                                 {"tilesets", json::array({{{"firstgid", 1}, {"source", "tilesets/spawns.tsj"}}})}}
                                .dump();
  try {
    TiledMap::load(unbuilt.string());
    ADD_FAILURE() << "a missing icon tileset was accepted";
  } catch (const TiledMap::Error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find((dir.path() / "tilesets" / "spawns.tsj").string() + ": missing"), std::string::npos) << what;
    EXPECT_NE(what.find("varnel_icons"), std::string::npos) << what;
  }
}

// The game's real sources, and the example designers copy, compile with no
// errors from the compiler or the checker.
// A note drawn on a screen gives that screen its reason for several arrows;
// one drawn where no screen is says so.
TEST(StageCompiler, NotesBelongToTheScreenTheyAreDrawnOn) {
  TempDir dir;
  TiledFixture map = smallStage();
  // Pixel 32, 13 * 16 + 48 lies in outside block 0,1, the start screen; the inside note at 64, 336
  // lands on block 0,1 with empty text, and the one at 320, 32 lands on inside block 1,0, where no
  // screen is.
  map.note("outside", 2 * 16, 13 * 16 + 3 * 16, "right is the way on; up is the cellar");
  map.note("inside", 4 * 16, 13 * 16 + 8 * 16, "");
  map.note("inside", 20 * 16, 2 * 16, "nowhere");
  Report report;
  const CompiledStage stage = StageCompiler::compileStage(TiledMap::load(map.write(dir.path(), "stage4.tmj")), report);
  EXPECT_EQ(report.errors(), 0) << describe(report);
  ASSERT_EQ(stage.arrowNotes.size(), stage.file.screens.size());
  EXPECT_EQ(stage.arrowNotes[0], "right is the way on; up is the cellar");
  // Every other screen keeps an empty note, including the inside screen whose note has no text.
  for (std::size_t i = 1; i < stage.arrowNotes.size(); ++i) EXPECT_EQ(stage.arrowNotes[i], "") << "screen " << i;
  // Only the note on no screen draws a warning, and nothing draws an error.
  ASSERT_EQ(report.warnings(), 1) << describe(report);
  EXPECT_NE(report.findings().front().what.find("lies on no screen"), std::string::npos) << describe(report);
}

// What hides a sentinel is read off the tileset pictures the game draws.
TEST(OverlayCover, LampsPipesAndTreeTopsHideShadowsAndSmokeDoNot) {
  TempDir dir;
  const std::vector<std::array<bool, 256>> hides =
      OverlayCover::measure(TiledMap::load(smallStage().write(dir.path(), "stage4.tmj")));
  // One table per screen tileset number, 0 for the outdoor set and 1 for the indoor one here; code
  // 0, an empty overlay cell, does not hide on the outdoor set.
  ASSERT_EQ(hides.size(), 3u);
  constexpr std::size_t Outside = 0, Inside = 1;
  struct Case {
    std::size_t tileset;
    std::size_t code;
    bool hides;
  };
  const Case cases[] = {
      {Outside, 0, false},  {Outside, 160, false}, {Outside, 164, false}, {Outside, 168, true}, {Outside, 169, true},
      {Inside, 160, false}, {Inside, 168, true},   {Inside, 169, true},   {Inside, 170, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hides[c.tileset][c.code], c.hides) << "tileset " << c.tileset << " code " << c.code;
}

TEST(StageCompiler, EveryStageTheMapAndTheExamplePassTheChecker) {
  const fs::path stages = fs::path(VARNEL_SOURCE_DIR) / "assets" / "stages";
  std::vector<fs::path> sources;
  for (const fs::path& folder : {stages, stages / "examples"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".tmj") sources.push_back(entry.path());
  ASSERT_FALSE(sources.empty());
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.string());
    Report report;
    const TiledMap map = TiledMap::load(source.string());
    // The file named map is the world map, checked as its one screen; every other source is a
    // stage. The checker runs only after an error-free compile, and only errors fail the test, not
    // warnings.
    if (source.stem() == "map") {
      const StageFile world = StageCompiler::compileWorldMap(map, report);
      if (report.errors() == 0) MapChecker(world.screens.front()).run(report);
    } else {
      const CompiledStage stage = StageCompiler::compileStage(map, report);
      if (report.errors() == 0) StageChecker(stage).run(report);
    }
    EXPECT_EQ(report.errors(), 0) << describe(report);
  }
}

// New stages start as a copy of the example, so it shows a fair stage: not
// even a warning.
TEST(StageCompiler, TheExampleDrawsNoWarnings) {
  const std::string source = (fs::path(VARNEL_SOURCE_DIR) / "assets" / "stages" / "examples" / "example.tmj").string();
  const TiledMap map = TiledMap::load(source);
  Report report;
  CompiledStage stage = StageCompiler::compileStage(map, report);
  // overlayHides is measured from the tileset pictures so the hidden-enemy and hidden-route checks
  // judge the example too; the fairness tests show those checks stay silent without it.
  stage.overlayHides = OverlayCover::measure(map);
  ASSERT_EQ(report.errors(), 0) << describe(report);
  StageChecker(stage).run(report);
  // Warnings count here as well: the example must draw none.
  EXPECT_TRUE(report.findings().empty()) << describe(report);
}

// The build draws the icon tilesets into the stages' folder whenever stagec
// changes; a rule that missed a change would leave Tiled showing old codes.
TEST(IconSheet, TheBuildDrewTheTilesetsOfTodaysTables) {
  // Builds the tileset text and icon pictures from the current tables and compares them byte for
  // byte with the files in the source tree.
  const std::string spawnTsj = IconSheet::spawnTileset("spawns.png");
  const std::string markerTsj = IconSheet::markerTileset("markers.png");
  const char* rebuild = "build the target varnel_icons";
  EXPECT_EQ(readBytes(Tilesets / "spawns.png"), IconSheet::spawnIcons().encodePng()) << rebuild;
  EXPECT_EQ(readBytes(Tilesets / "markers.png"), IconSheet::markerIcons().encodePng()) << rebuild;
  EXPECT_EQ(readBytes(Tilesets / "spawns.tsj"), std::vector<std::uint8_t>(spawnTsj.begin(), spawnTsj.end())) << rebuild;
  EXPECT_EQ(readBytes(Tilesets / "markers.tsj"), std::vector<std::uint8_t>(markerTsj.begin(), markerTsj.end()))
      << rebuild;
}

// An icon's colour says what family of thing its code makes: the kind's row
// picks it. Codes of a kind share it; a code that means nothing looks like
// no code that does.
TEST(IconSheet, EachIconTakesTheColoursOfItsKindsFamily) {
  const IndexedImage icons = IconSheet::spawnIcons();
  ASSERT_EQ(icons.width(), IconSheet::Columns * 16);
  // Rows times Columns cells must cover every spawn code.
  ASSERT_GE(icons.height() / 16 * IconSheet::Columns, SpawnCodeCount) << "a code without an icon";
  // Inside the border, above the text: the icon's fill.
  auto fill = [&](int code) {
    // Icons are 16-pixel cells laid out Columns to a row, so code c sits at column c % Columns and
    // row c / Columns; the pixel one in from the cell's top-left corner is the fill.
    return icons.palette()[icons.at(code % IconSheet::Columns * 16 + 1, code / IconSheet::Columns * 16 + 1)];
  };
  using C = IndexedImage::Colour;
  const struct {
    int code;
    C colour;
  } cases[] = {
      {spawn_code::PlayerStart, {232, 164, 40}},  // amber
      {spawn_code::ClearingExit, {72, 168, 72}},  // green
      {8, {200, 48, 48}},                         // a soldier: red
      {17, {160, 72, 176}},                       // the elite sentinel: purple
      {20, {160, 72, 176}},                       // the target fights like the robots, from another sheet
      {37, {232, 212, 72}},                       // the keycard: yellow
      {spawn_code::Scanner, {48, 168, 168}},      // teal
      {6, {72, 72, 72}},                          // means nothing: dark
  };
  for (const auto& c : cases) EXPECT_EQ(fill(c.code), c.colour) << "code " << c.code;

  // Code 6 means nothing, so its fill is the colour every meaningless code must share and no
  // meaningful code may take.
  const C nothing = fill(6);
  std::map<SpawnKind, C> kindColour;
  for (int code = 1; code < SpawnCodeCount; ++code) {
    const SpawnKind kind = spawnInfo(code).kind;
    if (kind == SpawnKind::Nothing) {
      EXPECT_EQ(fill(code), nothing) << "code " << code << " means nothing";
      continue;
    }
    EXPECT_NE(fill(code), nothing) << "code " << code << " (" << spawnInfo(code).name << ") looks like no code";
    // The first code of each kind fixes the kind's colour; every later code of that kind must
    // match it.
    const C kindsColour = kindColour.emplace(kind, fill(code)).first->second;
    EXPECT_EQ(fill(code), kindsColour) << "code " << code << " is coloured unlike its kind's other codes";
  }
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
  // Reads a 32-bit pixel: pitch is in bytes, so pitch / 4 is the row length in pixels, and the top
  // byte is masked off.
  return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
}

TEST(OverviewRenderer, ScreensSitOnTheirBlocksWithPathsDrawn) {
  TempDir dir;
  const std::string source = smallStage().write(dir.path(), "stage1.tmj");
  const TiledMap map = TiledMap::load(source);
  Report report;
  const CompiledStage stage = StageCompiler::compileStage(map, report);
  ASSERT_EQ(report.errors(), 0) << describe(report);
  OverviewRenderer renderer(map, "");
  SDL_Surface* picture = renderer.renderStage(stage);
  ASSERT_NE(picture, nullptr);
  const int gap = OverviewRenderer::Gap, top = gap + OverviewRenderer::LabelHeight;
  // Two panels (outside, inside) of two by two screens.
  EXPECT_EQ(picture->w, 2 * (512 + gap) + gap);
  EXPECT_EQ(picture->h, 416 + top + gap);
  // The soldier's path runs right from his cell (5, 5) of the start screen,
  // which sits on block (0, 1).
  const int pathX = gap + 16 * 6 + 7, pathY = top + 208 + 16 * 5 + 7;
  // 0xFFF000 is the colour the path is drawn in.
  EXPECT_EQ(pixel(picture, pathX, pathY), 0xFFF000u);
  // Block (1, 0) of the outside holds no screen; the inside's block (0, 1)
  // does, and the empty one stays grey.
  EXPECT_EQ(pixel(picture, gap + 256 + 100, top + 100), 0x2C2C34u);
  EXPECT_NE(pixel(picture, gap + 512 + gap + 100, top + 208 + 100), 0x2C2C34u);

  const fs::path output = dir.path() / "pictures" / "stage1.png";
  // The picture is also saved as a PNG, and the file must not be empty.
  savePicturePng(picture, output.string());
  EXPECT_GT(fs::file_size(output), 0u);
  SDL_FreeSurface(picture);
}

}  // namespace
