/*
 * Compiles a Tiled map into stage screen records. compileStage cuts each group into 16 x 13 blocks
 * and keeps those holding any tile. It reads each kept block's base, overlay and spawn layers
 * through readLayer, puts the start screen first and gives every screen a grid position relative
 * to it. It then attaches soldier paths and arrow notes to screens by the block their objects lie
 * in. pathSteps turns one path object into step bytes and reports problems by throwing, which
 * compileStage turns into report errors. Source problems go into the Report rather than stopping
 * the compile, so a result is built even when errors were found.
 */
#include "StageCompiler.h"

#include "SpawnTable.h"
#include "core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>

namespace {

constexpr int Columns = StageScreen::Columns;
constexpr int Rows = StageScreen::Rows;
// Longest stage or world map name in bytes; a longer name is reported but still kept in the
// result.
constexpr std::size_t NameBytes = 16;

// Direction codes as the soldier's step bytes use them.
// A step byte of 4 or more stands for 60 frames facing (byte & 3).
constexpr int WaitBase = 4;
// Cap on a path's total step bytes, waits included, and also on one wait entry's repeat count.
constexpr int MaxSteps = 255;

struct DirectionName {
  const char* name;
  int code;
};
// Lookup for the facing word of a wait entry; pathSteps lower-cases the word first, so "Left" and
// "LEFT" match "left" too.
constexpr DirectionName DirectionNames[] = {{"down", Down}, {"left", Left}, {"right", Right}, {"up", Up}};

// Names a block for findings together with the Tiled tiles it covers: block 2,1 of an unnamed
// group gives "block 2,1 (Tiled tiles 32..47 x 13..25)" with 16 x 13 screens. An unnamed group
// adds no group prefix.
std::string blockWhere(const std::string& group, int bx, int by) {
  std::string text = group.empty() ? std::string() : "group \"" + group + "\", ";
  return text + "block " + std::to_string(bx) + "," + std::to_string(by) + " (Tiled tiles " +
         std::to_string(bx * Columns) + ".." + std::to_string(bx * Columns + Columns - 1) + " x " +
         std::to_string(by * Rows) + ".." + std::to_string(by * Rows + Rows - 1) + ")";
}

// Adds the cell inside the block and its absolute Tiled tile to blockWhere's text: cell 3,4 of
// block 2,1 is Tiled tile 35,17.
std::string cellWhere(const std::string& group, int bx, int by, int column, int row) {
  return blockWhere(group, bx, by) + ", cell " + std::to_string(column) + "," + std::to_string(row) + " (Tiled tile " +
         std::to_string(bx * Columns + column) + "," + std::to_string(by * Rows + row) + ")";
}

// Strips spaces and tabs from both ends; text of only blanks returns an empty string instead of
// reaching substr with npos.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The whole number of tiles in a pixel distance, or nothing when it is not one.
std::optional<int> wholeTiles(double pixels) {
  // Accepts a distance within half a pixel of a whole tile. 31.6 pixels is 1.975 tiles, 0.4 pixels
  // from 2, so it gives 2. 40 pixels is 2.5 tiles, 8 pixels from 3, so it gives nothing.
  const double tiles = pixels / 16.0;
  const double rounded = std::round(tiles);
  if (std::fabs(tiles - rounded) * 16.0 > 0.5) return std::nullopt;
  return static_cast<int>(rounded);
}

// Formats a pixel distance with %g for messages, so 8.5 prints as 8.5 and 32.0 as 32.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// One layer of a block, as tile codes in the column-by-column order of the file.
struct LayerReader {
  const TiledMap& map;
  const TiledMap::TileLayer* layer;
  // Turns the block-relative column and row into an index in the map's row-major gid array. A
  // layer the group lacks reads as gid 0, the empty cell, so a missing layer behaves like a blank
  // one.
  std::uint32_t gid(int bx, int by, int column, int row) const {
    if (!layer) return 0;
    const int x = bx * Columns + column;
    const int y = by * Rows + row;
    return layer->gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(x)];
  }
};

// A screen as found in the map, before ordering. It keeps its group index and block so that path
// and note objects can find it by position later.
struct Pending {
  int group = 0;
  int bx = 0;
  int by = 0;
  StageScreen screen;
  bool hasStart = false;
  // Arrow text of the note objects on this block, joined with spaces.
  std::string arrowNote;
};

// Which stage tileset number a Tiled tileset is, or -1.
int stageTilesetNumber(TiledMap::Role role) {
  switch (role) {
    case TiledMap::Role::Outdoors: return 0;
    case TiledMap::Role::Indoors: return 1;
    case TiledMap::Role::Base: return 2;
    default: return -1;
  }
}

// Checks the layer names of a group against the ones this kind of map takes.
void checkLayerNames(const TiledMap& map, const TiledMap::Group& group, const std::vector<std::string>& tileNames,
                     const std::vector<std::string>& objectNames, Report& report) {
  // Suffix naming the group in messages; plain layers with no group name get none.
  const std::string in = group.name.empty() ? std::string() : " in group \"" + group.name + "\"";
  // Quotes and comma-joins the expected names; an empty list, as the world map passes for object
  // layers, prints as none.
  auto join = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "\"" : ", \"") + n + "\"";
    return text.empty() ? std::string("none") : text;
  };
  std::map<std::string, int> seen;
  for (const TiledMap::TileLayer& layer : group.tiles) {
    if (std::find(tileNames.begin(), tileNames.end(), layer.name) == tileNames.end())
      report.error(
          Report::Check::Source, {},
          "tile layer \"" + layer.name + "\"" + in + " has a name the game does not know; expected " + join(tileNames));
    // Counting names reports a repeated name once, when its second layer appears; a third copy
    // adds no further error.
    if (++seen[layer.name] == 2)
      report.error(Report::Check::Source, {}, "two tile layers" + in + " are called \"" + layer.name + "\"");
  }
  for (const TiledMap::ObjectLayer& layer : group.objects) {
    if (std::find(objectNames.begin(), objectNames.end(), layer.name) == objectNames.end())
      report.error(Report::Check::Source, {},
                   "object layer \"" + layer.name + "\"" + in + " has a name the game does not know; expected " +
                       join(objectNames));
  }
  // Layers the loader found to be neither tile nor object layers, kept with their type.
  for (const std::string& stray : group.strayLayers)
    report.error(Report::Check::Source, {}, "layer " + stray + in + " is of a kind the game does not use");
  (void)map;
}

// What one readLayer call reads: a layer of one block, and the tilesets its
// tiles may come from.
struct LayerRead {
  const LayerReader& reader;
  const char* name;  // the layer, as the findings call it
  std::string group;
  int bx = 0;
  int by = 0;
  std::vector<TiledMap::Role> allowed;
  bool stageTiles = false;  // its tiles decide the screen's tileset (a stage's base and overlay)
};

// The tileset a screen's tiles have shown so far, so that a screen mixing
// tilesets is reported once, naming the first tile of the other one.
struct ScreenTileset {
  int number = -1;  // none yet
  int column = 0;
  int row = 0;
  std::string layer;
  bool mixReported = false;
};

// Reads one layer of a block into `out`, requiring tiles of the allowed roles.
void readLayer(const LayerRead& read, std::array<std::uint8_t, StageScreen::Cells>& out, ScreenTileset& seen,
               Report& report) {
  const TiledMap& map = read.reader.map;
  const std::string layerName = read.name;
  for (int column = 0; column < Columns; ++column)
    for (int row = 0; row < Rows; ++row) {
      const std::uint32_t gid = read.reader.gid(read.bx, read.by, column, row);
      std::uint8_t& code = out[static_cast<std::size_t>(StageScreen::index(column, row))];
      // Every cell starts as code 0, so a tile rejected by any check below leaves an empty cell
      // rather than an old value.
      code = 0;
      if (gid == 0) continue;
      const std::string where = cellWhere(read.group, read.bx, read.by, column, row);
      // Flip and rotation live in the high bits of the gid; if any is set, the tile is rejected
      // before it is resolved.
      if (gid & TiledMap::FlipBits) {
        report.error(Report::Check::Source, where,
                     "the " + layerName + " tile is flipped or rotated; the game cannot turn tiles");
        continue;
      }
      const TiledMap::Tile tile = map.resolve(gid);
      if (tile.tileset < 0) {
        report.error(Report::Check::Source, where,
                     "the " + layerName + " layer holds tile id " + std::to_string(gid) +
                         ", which belongs to no tileset of the map");
        continue;
      }
      const TiledMap::Tileset& tileset = map.tilesets[static_cast<std::size_t>(tile.tileset)];
      // The tileset's role must be one this layer accepts; the message lists the accepted roles
      // joined with "or".
      if (std::find(read.allowed.begin(), read.allowed.end(), tileset.role) == read.allowed.end()) {
        std::string names;
        for (TiledMap::Role role : read.allowed)
          names += (names.empty() ? "" : " or ") + std::string(TiledMap::roleName(role));
        report.error(
            Report::Check::Source, where,
            "the " + layerName + " layer holds a tile of tileset \"" + tileset.name + "\"; it takes tiles of " + names);
        continue;
      }
      // Codes are stored in a byte, so local tile ids above 255 cannot be written.
      if (tile.id > 255) {
        report.error(
            Report::Check::Source, where,
            "the " + layerName + " tile is number " + std::to_string(tile.id) + " of its tileset; codes stop at 255");
        continue;
      }
      code = static_cast<std::uint8_t>(tile.id);
      // Only base and overlay decide the screen's tileset; spawn tiles come from the spawns
      // tileset and are not tracked.
      if (!read.stageTiles) continue;
      const int number = stageTilesetNumber(tileset.role);
      // The first stage tile fixes the screen's tileset and where it was seen. A later tile of
      // another tileset is reported once, naming both positions. The caller shares one record
      // across base and overlay, so a mix between the two layers is caught.
      if (seen.number < 0) {
        seen = {number, column, row, layerName, false};
      } else if (number != seen.number && !seen.mixReported) {
        // Indexed by stageTilesetNumber, which yields only 0..2 here because the allowed roles for
        // tracked layers are the three stage tilesets.
        static constexpr const char* Names[] = {"outdoors", "indoors", "base"};
        report.error(Report::Check::Source, where,
                     "the screen mixes tilesets: this " + layerName + " tile is " + Names[number] + " but the " +
                         seen.layer + " tile at cell " + std::to_string(seen.column) + "," + std::to_string(seen.row) +
                         " is " + Names[seen.number] + "; a screen is drawn with one tileset");
        seen.mixReported = true;
      }
    }
}

std::optional<int> numberInFileName(const std::string& path) {
  // The stem must be exactly "stage" and a number without leading zeros, of at most five digits,
  // so stoi stays within int. stage12.tmj gives 12; stage012 and stage12b give nothing.
  static const std::regex pattern("stage(0|[1-9][0-9]{0,4})");
  std::smatch match;
  const std::string stem = std::filesystem::path(path).stem().string();
  if (std::regex_match(stem, match, pattern)) return std::stoi(match[1].str());
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> StageCompiler::pathSteps(const std::vector<TiledMap::Point>& points, bool closed,
                                                   const std::string& waits) {
  // An empty point list has no start vertex, so it is rejected before the waits are read.
  if (points.empty()) throw std::invalid_argument("the path has no points");
  std::vector<TiledMap::Point> route = points;
  // A polygon walks back to its first point, so the route gets that point appended as a closing
  // vertex.
  if (closed) route.push_back(points.front());
  // Both branches count the drawn points, so waits may name vertices 0..n-1 only. A wait at vertex
  // 0 therefore plays at the start and not again after the closing segment.
  const int vertices = static_cast<int>(closed ? points.size() : route.size());

  // Waits: "VERTEX:FACING" or "VERTEX:FACING*COUNT", separated by commas.
  std::multimap<int, std::uint8_t> waitSteps;
  std::string rest = waits;
  // Entries are split on commas or semicolons, and blank entries are skipped. "2:left*3; 0:up"
  // gives three left-facing wait bytes at vertex 2 and one up-facing byte at vertex 0.
  while (!trim(rest).empty()) {
    const std::size_t comma = rest.find_first_of(",;");
    const std::string entry = trim(rest.substr(0, comma));
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    if (entry.empty()) continue;
    static const std::regex pattern(R"(([0-9]+)\s*:\s*([A-Za-z]+)\s*(?:\*\s*([0-9]+))?)");
    std::smatch match;
    if (!std::regex_match(entry, match, pattern))
      throw std::invalid_argument("wait \"" + entry + "\" is not VERTEX:FACING or VERTEX:FACING*COUNT (e.g. 2:left*3)");
    const int vertex = std::stoi(match[1].str());
    if (vertex >= vertices)
      throw std::invalid_argument("wait \"" + entry + "\" names vertex " + std::to_string(vertex) +
                                  "; the path's vertices are 0.." + std::to_string(vertices - 1));
    const std::string facing = lower(match[2].str());
    int direction = -1;
    for (const DirectionName& d : DirectionNames)
      if (facing == d.name) direction = d.code;
    if (direction < 0)
      throw std::invalid_argument("wait \"" + entry + "\" faces \"" + facing + "\"; expected down, left, right or up");
    // A wait without a repeat count is a single wait.
    const int count = match[3].matched ? std::stoi(match[3].str()) : 1;
    if (count < 1 || count > MaxSteps)
      throw std::invalid_argument("wait \"" + entry + "\" repeats " + match[3].str() + " times; expected 1.." +
                                  std::to_string(MaxSteps));
    // The multimap keeps entries of one vertex in insertion order, so waits at a vertex play in
    // the order they were written.
    for (int i = 0; i < count; ++i) waitSteps.insert({vertex, static_cast<std::uint8_t>(WaitBase + direction)});
  }

  std::vector<std::uint8_t> steps;
  // Every byte, wait or move, goes through add, so the 255-step limit counts both kinds together.
  auto add = [&steps](std::uint8_t step) {
    if (steps.size() >= MaxSteps)
      throw std::invalid_argument("the path is longer than " + std::to_string(MaxSteps) + " steps");
    steps.push_back(step);
  };
  for (int v = 0; v < static_cast<int>(route.size()); ++v) {
    // Waits at a vertex come before the move that leaves it; at the last route vertex only its
    // waits are added, then the loop ends.
    const auto [from, to] = waitSteps.equal_range(v);
    for (auto it = from; it != to; ++it) add(it->second);
    if (v + 1 >= static_cast<int>(route.size())) break;
    const double dx = route[static_cast<std::size_t>(v) + 1].x - route[static_cast<std::size_t>(v)].x;
    const double dy = route[static_cast<std::size_t>(v) + 1].y - route[static_cast<std::size_t>(v)].y;
    const std::string segment = "segment " + std::to_string(v) + " (vertex " + std::to_string(v) + " to " +
                                std::to_string(closed && v + 1 == vertices ? 0 : v + 1) + ")";
    const std::optional<int> tx = wholeTiles(dx);
    const std::optional<int> ty = wholeTiles(dy);
    if (!tx || !ty)
      throw std::invalid_argument(segment + " runs " + number(dx) + "," + number(dy) +
                                  " pixels, not a whole number of 16-pixel tiles; turn on Snap to Grid");
    // A straight segment has exactly one non-zero axis; a zero-length segment passes and adds no
    // steps.
    if (*tx != 0 && *ty != 0)
      throw std::invalid_argument(segment + " runs diagonally; soldiers walk along one axis at a time");
    // Tiled y grows down the page, so a positive dy is Down. A segment 48 pixels to the left gives
    // tx -3 and three Left bytes.
    const int direction = *ty > 0 ? Down : *tx < 0 ? Left : *tx > 0 ? Right : Up;
    for (int i = 0; i < std::abs(*tx) + std::abs(*ty); ++i) add(static_cast<std::uint8_t>(direction));
  }
  return steps;
}

CompiledStage StageCompiler::compileStage(const TiledMap& map, Report& report) {
  CompiledStage result;
  // Leftover rows or columns would leave partial blocks, so the compile stops here with an empty
  // result.
  if (map.width % Columns != 0 || map.height % Rows != 0) {
    report.error(Report::Check::Source, {},
                 "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                     " tiles; a stage is a whole number of 16 x 13 screens");
    return result;
  }
  const int blocksX = map.width / Columns;
  const int blocksY = map.height / Rows;

  const std::vector<std::string> tileNames{"base", "overlay", "spawn"};
  // Every group may hold only the stage's tile and object layer names; other names are reported
  // but reading goes on.
  for (const TiledMap::Group& group : map.groups) checkLayerNames(map, group, tileNames, {"paths", "notes"}, report);

  const std::vector<TiledMap::Role> stageRoles{TiledMap::Role::Outdoors, TiledMap::Role::Indoors, TiledMap::Role::Base};
  const std::vector<TiledMap::Role> spawnRoles{TiledMap::Role::Spawns};

  std::vector<Pending> pending;
  for (int g = 0; g < static_cast<int>(map.groups.size()); ++g) {
    const TiledMap::Group& group = map.groups[static_cast<std::size_t>(g)];
    // A layer the group lacks gives a null layer pointer, which LayerReader reads as all empty.
    const LayerReader base{map, map.tileLayer(group, "base")};
    const LayerReader overlay{map, map.tileLayer(group, "overlay")};
    const LayerReader spawn{map, map.tileLayer(group, "spawn")};
    for (int by = 0; by < blocksY; ++by)
      for (int bx = 0; bx < blocksX; ++bx) {
        bool any = false;
        // A block with no gid in any of the three layers is not a screen and gets no record.
        for (int c = 0; c < Columns && !any; ++c)
          for (int r = 0; r < Rows && !any; ++r)
            any = base.gid(bx, by, c, r) || overlay.gid(bx, by, c, r) || spawn.gid(bx, by, c, r);
        if (!any) continue;
        Pending p;
        p.group = g;
        p.bx = bx;
        p.by = by;
        p.screen.gridLayer = static_cast<std::uint8_t>(group.gridLayer);
        ScreenTileset seen;
        // The three reads share one ScreenTileset, so a base tile and an overlay tile from
        // different tilesets are reported as a mix.
        readLayer({base, "base", group.name, bx, by, stageRoles, true}, p.screen.base, seen, report);
        readLayer({overlay, "overlay", group.name, bx, by, stageRoles, true}, p.screen.overlay, seen, report);
        readLayer({spawn, "spawn", group.name, bx, by, spawnRoles, false}, p.screen.spawn, seen, report);
        int tileset = seen.number;
        // A block with only spawn tiles, or with all its stage tiles rejected, has no tileset. The
        // error is reported and tileset 0 is written so the compile can go on.
        if (tileset < 0) {
          report.error(Report::Check::Source, blockWhere(group.name, bx, by),
                       "the screen has spawns but no tiles, so its tileset is unknown");
          tileset = 0;
        }
        p.screen.tileset = static_cast<std::uint8_t>(tileset);
        // The start is found by its code in the spawn layer; a block with several starts is still
        // one start screen here.
        p.hasStart =
            std::find(p.screen.spawn.begin(), p.screen.spawn.end(), spawns::PlayerStartCode) != p.screen.spawn.end();
        pending.push_back(std::move(p));
      }
  }

  // File order: the start screen first, then by grid layer, then from the
  // top of the map down and from the left. Passages and edges take the
  // first matching screen in this order.
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    // The sort is stable, so blocks at the same grid layer and position in different groups keep
    // their group order.
    if (a.screen.gridLayer != b.screen.gridLayer) return a.screen.gridLayer < b.screen.gridLayer;
    return a.by != b.by ? a.by < b.by : a.bx < b.bx;
  });
  const auto start = std::find_if(pending.begin(), pending.end(), [](const Pending& p) { return p.hasStart; });
  // Moves the first start screen to the front and shifts the screens before it down by one,
  // leaving the rest in sorted order. Without a start, the sorted order stays as it is.
  if (start != pending.end()) std::rotate(pending.begin(), start, start + 1);

  // Grid positions relative to the start screen's block; up the page is +y.
  const int originX = pending.empty() ? 0 : pending.front().bx;
  const int originY = pending.empty() ? 0 : pending.front().by;
  for (Pending& p : pending) {
    const int gx = p.bx - originX;
    // Block rows count downward, so the sign flips: with the start at block 3,5, a screen at block
    // 4,2 gets grid position 1,3.
    const int gy = originY - p.by;
    // The grid position is stored in signed bytes; a screen out of range is reported and its
    // position is still narrowed and stored.
    if (gx < -128 || gx > 127 || gy < -128 || gy > 127)
      report.error(Report::Check::Source, blockWhere(map.groups[static_cast<std::size_t>(p.group)].name, p.bx, p.by),
                   "the screen lies more than 127 screens from the start screen");
    p.screen.gridX = static_cast<std::int8_t>(gx);
    p.screen.gridY = static_cast<std::int8_t>(gy);
  }

  // Soldier paths, each added to the screen its start lies on.
  for (int g = 0; g < static_cast<int>(map.groups.size()); ++g) {
    const TiledMap::Group& group = map.groups[static_cast<std::size_t>(g)];
    for (const TiledMap::ObjectLayer& layer : group.objects) {
      if (layer.name != "paths") continue;
      for (const TiledMap::PathObject& object : layer.objects) {
        const std::string name = (group.name.empty() ? std::string() : "group \"" + group.name + "\", ") +
                                 "path object " + std::to_string(object.id);
        // A point object is allowed; it becomes a path of waits only, with no moves.
        if (object.shape != "polyline" && object.shape != "polygon" && object.shape != "point") {
          report.error(Report::Check::Source, name,
                       "is a " + object.shape + "; draw soldier paths as polylines (or polygons for loops)");
          continue;
        }
        // The start cell comes from the object's position, floored so that negative coordinates
        // land outside the map and are rejected.
        const int tx = static_cast<int>(std::floor(object.x / 16.0));
        const int ty = static_cast<int>(std::floor(object.y / 16.0));
        if (tx < 0 || ty < 0 || tx >= map.width || ty >= map.height) {
          report.error(Report::Check::Source, name, "starts outside the map");
          continue;
        }
        const int bx = tx / Columns, by = ty / Rows;
        const int column = tx % Columns, row = ty % Rows;
        const std::string where = name + " at " + cellWhere(group.name, bx, by, column, row);
        // Paths match screens by group and block, so a path never attaches to another group's
        // screen at the same block.
        const auto screen = std::find_if(pending.begin(), pending.end(),
                                         [&](const Pending& p) { return p.group == g && p.bx == bx && p.by == by; });
        if (screen == pending.end()) {
          report.error(Report::Check::Source, where, "starts on a block that holds no screen");
          continue;
        }
        try {
          SoldierPath path;
          // The owner is the start cell numbered row by row: column 5, row 2 gives 37 with 16
          // columns.
          path.owner = static_cast<std::uint8_t>(Columns * row + column);
          path.steps = pathSteps(object.points, object.closed, object.waits);
          screen->screen.paths.push_back(std::move(path));
        } catch (const std::invalid_argument& e) {
          report.error(Report::Check::Source, where, e.what());
        }
      }
    }
  }

  // Notes on screens: any object in a group's "notes" layer belongs to the
  // block its top-left corner lies in.
  for (int g = 0; g < static_cast<int>(map.groups.size()); ++g) {
    const TiledMap::Group& group = map.groups[static_cast<std::size_t>(g)];
    for (const TiledMap::ObjectLayer& layer : group.objects) {
      if (layer.name != "notes") continue;
      for (const TiledMap::PathObject& object : layer.objects) {
        const std::string name = (group.name.empty() ? std::string() : "group \"" + group.name + "\", ") +
                                 "note object " + std::to_string(object.id);
        const int tx = static_cast<int>(std::floor(object.x / 16.0));
        const int ty = static_cast<int>(std::floor(object.y / 16.0));
        const auto screen = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
          // Negative positions are excluded inside the match, because integer division would round
          // them toward block 0.
          return p.group == g && tx >= 0 && ty >= 0 && p.bx == tx / Columns && p.by == ty / Rows;
        });
        if (screen == pending.end()) {
          report.warning(Report::Check::Source, name, "lies on no screen; a note belongs to the screen it is drawn on");
          continue;
        }
        // A note without arrow text still counts as lying on a screen, but adds nothing to it.
        if (!object.arrows.empty()) screen->arrowNote += (screen->arrowNote.empty() ? "" : " ") + object.arrows;
      }
    }
  }

  // origins, arrowNotes and screens are filled together, so index i in each describes the same
  // screen.
  for (Pending& p : pending) {
    result.origins.push_back({map.groups[static_cast<std::size_t>(p.group)].name, p.bx, p.by});
    result.arrowNotes.push_back(p.arrowNote);
    result.file.screens.push_back(std::move(p.screen));
  }
  // Too many screens is reported, but the result still holds all of them.
  if (result.file.screens.size() > 255)
    report.error(Report::Check::Source, {},
                 "the stage has " + std::to_string(result.file.screens.size()) + " screens; at most 255 fit the file");

  // The stage number and name: from the map's properties, else the file name.
  const std::optional<int> fromName = numberInFileName(map.path);
  const std::optional<int> property = map.intProperty("stage");
  // A property and a file name that disagree are an error. The property still wins below, and with
  // neither the number is -1.
  if (property && fromName && *property != *fromName)
    report.error(Report::Check::Source, {},
                 "the map property stage is " + std::to_string(*property) + " but the file name says " +
                     std::to_string(*fromName));
  result.number = property ? *property : fromName ? *fromName : -1;
  // Without a name property the file stem becomes the name, and it too must fit in 16 bytes.
  result.file.name = map.stringProperty("name").value_or(std::filesystem::path(map.path).stem().string());
  if (result.file.name.size() > NameBytes)
    report.error(Report::Check::Source, {},
                 "the stage name \"" + result.file.name + "\" is " + std::to_string(result.file.name.size()) +
                     " bytes; at most 16 fit the file");
  return result;
}

StageFile StageCompiler::compileWorldMap(const TiledMap& map, Report& report) {
  StageFile file;
  // The world map must be exactly one screen in size.
  if (map.width != Columns || map.height != Rows) {
    report.error(Report::Check::Source, {},
                 "the world map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                     " tiles; it must be exactly one 16 x 13 screen");
    return file;
  }
  // Only an ungrouped map is taken, because load then puts all layers into the single group read
  // at groups.front().
  if (map.grouped) {
    report.error(Report::Check::Source, {}, "the world map has group layers; it takes plain layers only");
    return file;
  }
  const TiledMap::Group& top = map.groups.front();
  checkLayerNames(map, top, {"base", "overlay", "markers"}, {}, report);
  StageScreen screen;
  const LayerReader base{map, map.tileLayer(top, "base")};
  const LayerReader overlay{map, map.tileLayer(top, "overlay")};
  const LayerReader markers{map, map.tileLayer(top, "markers")};
  ScreenTileset seen;
  // stageTiles is false for all three layers, so no tileset is tracked and the screen keeps its
  // default tileset. The markers fill the spawn array.
  readLayer({base, "base", "", 0, 0, {TiledMap::Role::MapTiles}, false}, screen.base, seen, report);
  readLayer({overlay, "overlay", "", 0, 0, {TiledMap::Role::MapTiles}, false}, screen.overlay, seen, report);
  readLayer({markers, "markers", "", 0, 0, {TiledMap::Role::Markers}, false}, screen.spawn, seen, report);
  // A world map without a name property is called "map".
  file.name = map.stringProperty("name").value_or("map");
  if (file.name.size() > NameBytes)
    report.error(Report::Check::Source, {}, "the map name \"" + file.name + "\" is longer than 16 bytes");
  file.screens.push_back(std::move(screen));
  return file;
}
