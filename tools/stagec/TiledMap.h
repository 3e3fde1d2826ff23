#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A Tiled map (JSON, .tmj) with its tilesets (.tsj or embedded), read into
// what the stage tools need: tile layers as global tile ids, soldier paths as
// polylines, the map's properties. Only the shape of the file is checked
// here; what the tiles mean is the compiler's business.
class TiledMap {
 public:
  // Thrown for a file that cannot be read or is not a map we understand;
  // the message starts with "FILE:" (and the line for syntax errors).
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Which picture a tileset is, by its name in Tiled.
  enum class Role { Unknown, Outdoors, Indoors, Base, Spawns, MapTiles, Markers };

  struct Tileset {
    std::string name;
    Role role = Role::Unknown;
    std::uint32_t firstGid = 1;
    int tileCount = 0;
    int columns = 0;
    std::string image;  // path of the picture, resolved against its file
  };

  struct TileLayer {
    std::string name;
    std::vector<std::uint32_t> gids;  // row by row, width x height, flip bits kept
  };

  struct Point {
    double x = 0;
    double y = 0;
  };

  // An object of an object layer: a soldier's path, or a note on a screen.
  struct PathObject {
    int id = 0;
    double x = 0;  // the start, in map pixels
    double y = 0;
    std::vector<Point> points;  // relative to the start; the first is (0, 0)
    bool closed = false;        // a polygon: the route returns to its start
    std::string waits;          // the "waits" property
    std::string arrows;         // the "arrows" property (of a screen's note)
    std::string shape;          // "polyline", "polygon", "point" or what Tiled drew instead
  };

  struct ObjectLayer {
    std::string name;
    std::vector<PathObject> objects;
  };

  // A group layer of the map, or the map's top level when it has no groups.
  struct Group {
    std::string name;
    int gridLayer = 0;
    std::vector<TileLayer> tiles;
    std::vector<ObjectLayer> objects;
    std::vector<std::string> strayLayers;  // layers of other kinds, reported by the compiler
  };

  struct Tile {
    int tileset = -1;  // index into tilesets; -1 for an empty cell
    int id = 0;        // the tile's number inside its tileset
  };

  static constexpr std::uint32_t FlipBits = 0xF0000000u;
  static constexpr int TileSize = 16;

  static TiledMap load(const std::string& path);

  std::string path;
  int width = 0;  // in tiles
  int height = 0;
  std::vector<Tileset> tilesets;
  std::vector<Group> groups;
  bool grouped = false;  // the map's layers are group layers

  // The tileset and local id of a gid without flip bits; tileset -1 for 0
  // or for a gid above every tileset's range.
  Tile resolve(std::uint32_t gid) const;
  const TileLayer* tileLayer(const Group& group, const std::string& name) const;

  std::optional<int> intProperty(const std::string& name) const;
  std::optional<std::string> stringProperty(const std::string& name) const;

  static Role roleOf(const std::string& tilesetName);
  static const char* roleName(Role role);

 private:
  nlohmann::json properties_ = nlohmann::json::array();
};
