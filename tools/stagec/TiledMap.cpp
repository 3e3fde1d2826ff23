/*
 * Loads a Tiled JSON map into a TiledMap. parseFile reads and parses the JSON, and load checks the
 * map's shape and tile size. load then reads the tilesets, following external .tsj or .json files
 * relative to the map, and then the layers. The layers are either all plain, kept as one group, or
 * all inside group layers, each group with a grid layer. Tile layer data is a JSON array or base64
 * with optional zlib or gzip compression, and must hold one gid per map cell. Any problem throws
 * TiledMap::Error naming the file, so a map loads whole or not at all.
 */
#include "TiledMap.h"

#include "WholeFile.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Prefixes the failing file, which may be an external tileset rather than the map, so each message
// names the JSON file at fault.
[[noreturn]] void fail(const std::string& file, const std::string& what) { throw TiledMap::Error(file + ": " + what); }

json parseFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  try {
    // Read errors are rethrown as TiledMap::Error, so callers have one exception type to catch.
    bytes = readWholeFile(path);
  } catch (const std::exception& e) {
    throw TiledMap::Error(e.what());
  }
  const std::string text(bytes.begin(), bytes.end());
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Name the line, which is what an editor shows.
    const std::size_t end = std::min<std::size_t>(e.byte, text.size());
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(end), '\n');
    std::string what = e.what();
    // Keeps the message from "syntax error" on, dropping the library's prefix; a message without
    // that phrase is kept whole.
    const std::size_t cut = what.find("syntax error");
    throw TiledMap::Error(path + ":" + std::to_string(line) + ": " +
                          (cut == std::string::npos ? what : what.substr(cut)));
  }
}

// A member that must be there with the given JSON type.
const json& member(const json& object, const char* name, json::value_t type, const std::string& file,
                   const std::string& context) {
  const auto it = object.find(name);
  if (it == object.end()) fail(file, context + " has no \"" + name + "\"");
  // A numeric type accepts any JSON number, integer or float; intMember checks whether it is
  // whole.
  const bool numeric = type == json::value_t::number_integer || type == json::value_t::number_unsigned ||
                       type == json::value_t::number_float;
  if (numeric ? !it->is_number() : it->type() != type) fail(file, context + ": \"" + name + "\" has the wrong type");
  return *it;
}

int intMember(const json& object, const char* name, const std::string& file, const std::string& context) {
  const json& value = member(object, name, json::value_t::number_integer, file, context);
  const double number = value.get<double>();
  // A float that is whole passes, so 16.0 reads as 16; 16.5 fails.
  if (number != static_cast<double>(static_cast<long long>(number)))
    fail(file, context + ": \"" + name + "\" is not a whole number");
  return static_cast<int>(number);
}

// A missing or non-string member gives the fallback instead of failing.
std::string stringMember(const json& object, const char* name, const std::string& fallback) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::vector<std::uint8_t> decodeBase64(const std::string& text, const std::string& file, const std::string& context) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  // Each character adds 6 bits, and a byte is taken from the top of the pending bits once 8 or
  // more are pending. Four characters give three bytes; '=' padding and line breaks are skipped.
  // Older bits shifting out of the 32-bit value do not affect the bytes taken.
  for (char c : text) {
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    const std::size_t value = Alphabet.find(c);
    if (value == std::string_view::npos) fail(file, context + ": the layer data is not valid base64");
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
    }
  }
  return out;
}

std::vector<std::uint8_t> inflateAll(const std::vector<std::uint8_t>& in, const std::string& file,
                                     const std::string& context) {
  z_stream stream{};
  // 15 + 32: accept both zlib and gzip headers, as Tiled writes either.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) fail(file, context + ": cannot start decompressing the layer data");
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[16384];
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  int status = Z_OK;
  // Inflates into a 16 KiB buffer again and again, appending what each call produced, until the
  // stream ends. A damaged stream, or input that ends early, makes inflate return an error status,
  // which fails the load.
  while (status != Z_STREAM_END) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      inflateEnd(&stream);
      fail(file, context + ": the compressed layer data is damaged");
    }
    out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
  }
  inflateEnd(&stream);
  return out;
}

std::vector<std::uint32_t> layerData(const json& layer, int cells, const std::string& file,
                                     const std::string& context) {
  // An infinite map stores its tiles in chunks, which this reader does not assemble.
  if (layer.contains("chunks")) fail(file, context + ": the map is infinite; untick Infinite in the map properties");
  const json& data = layer.contains("data") ? layer["data"] : json();
  std::vector<std::uint32_t> gids;
  // CSV layers arrive as a JSON array; each entry must be a non-negative integer.
  if (data.is_array()) {
    for (const json& value : data) {
      if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<long long>() >= 0))
        fail(file, context + ": the layer data holds something other than tile ids");
      gids.push_back(value.get<std::uint32_t>());
    }
  } else if (data.is_string()) {
    // A string without an encoding member counts as csv and is rejected, because only base64
    // strings are decoded.
    const std::string encoding = stringMember(layer, "encoding", "csv");
    const std::string compression = stringMember(layer, "compression", "");
    if (encoding != "base64") fail(file, context + ": unknown layer encoding \"" + encoding + "\"");
    std::vector<std::uint8_t> bytes = decodeBase64(data.get<std::string>(), file, context);
    if (compression == "zlib" || compression == "gzip")
      bytes = inflateAll(bytes, file, context);
    else if (!compression.empty())
      fail(file, context + ": layer compression \"" + compression +
                     "\" is not supported; use CSV, Base64 (uncompressed), zlib or gzip");
    // Each gid is 4 bytes, little-endian: a 32 x 26 map needs 3328 bytes for its 832 cells.
    if (bytes.size() % 4 != 0) fail(file, context + ": the layer data is not a whole number of tile ids");
    for (std::size_t i = 0; i < bytes.size(); i += 4)
      gids.push_back(static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                     static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24);
  } else {
    fail(file, context + " has no tile data");
  }
  // The count must equal width times height, so every tile layer covers the whole map and
  // LayerReader's indexing stays inside it.
  if (static_cast<int>(gids.size()) != cells)
    fail(file, context + ": holds " + std::to_string(gids.size()) + " cells, expected " + std::to_string(cells));
  return gids;
}

// Properties are an array of objects with a name and a value. The first string value with the name
// wins; if none is found, an empty string is returned.
std::string propertyString(const json& properties, const std::string& name) {
  if (!properties.is_array()) return {};
  for (const json& p : properties)
    if (p.is_object() && p.value("name", "") == name && p.contains("value") && p["value"].is_string())
      return p["value"].get<std::string>();
  return {};
}

std::optional<int> propertyInt(const json& properties, const std::string& name) {
  if (!properties.is_array()) return std::nullopt;
  for (const json& p : properties)
    if (p.is_object() && p.value("name", "") == name && p.contains("value")) {
      const json& v = p["value"];
      // Accepts an integer value, or a string that is a number all the way through. "12" gives 12,
      // while "12a" is skipped because stoi stops before its end. A string stoi cannot read is
      // skipped as well.
      if (v.is_number_integer()) return v.get<int>();
      if (v.is_string()) {
        try {
          std::size_t used = 0;
          const int value = std::stoi(v.get<std::string>(), &used);
          if (used == v.get<std::string>().size()) return value;
        } catch (const std::exception&) {}
      }
    }
  return std::nullopt;
}

TiledMap::Tileset readTileset(const json& entry, const std::string& mapFile) {
  TiledMap::Tileset tileset;
  const int firstGid = intMember(entry, "firstgid", mapFile, "a tileset");
  // gid 0 means an empty cell, so a tileset must start at 1 or above.
  if (firstGid < 1) fail(mapFile, "a tileset has a firstgid below 1");
  tileset.firstGid = static_cast<std::uint32_t>(firstGid);

  const json* body = &entry;
  std::string file = mapFile;
  json external;
  if (entry.contains("source")) {
    const std::string source = member(entry, "source", json::value_t::string, mapFile, "a tileset").get<std::string>();
    // An external tileset's path is relative to the map's folder. From here on, file names the
    // tileset file, so later errors and the image path refer to it.
    const fs::path resolved = fs::path(mapFile).parent_path() / source;
    if (resolved.extension() != ".tsj" && resolved.extension() != ".json")
      fail(mapFile, "tileset \"" + source + "\" is not a JSON tileset; save it as .tsj");
    file = resolved.lexically_normal().string();
    // The icon tilesets are not in the repository: the build draws them.
    const std::string stem = resolved.stem().string();
    if ((stem == "spawns" || stem == "markers") && !fs::exists(resolved))
      fail(file,
           "missing; the build draws it from the game's tables (cmake --build build --target varnel_icons, "
           "or stagec icons " +
               resolved.parent_path().lexically_normal().string() + ")");
    external = parseFile(file);
    body = &external;
  }
  const std::string context = "tileset";
  tileset.name = member(*body, "name", json::value_t::string, file, context).get<std::string>();
  // The role comes from the tileset's name alone, so renaming a tileset in Tiled changes which
  // layers accept its tiles.
  tileset.role = TiledMap::roleOf(tileset.name);
  tileset.tileCount = intMember(*body, "tilecount", file, context);
  tileset.columns = intMember(*body, "columns", file, context);
  if (intMember(*body, "tilewidth", file, context) != TiledMap::TileSize ||
      intMember(*body, "tileheight", file, context) != TiledMap::TileSize)
    fail(file, "tileset \"" + tileset.name + "\" does not have 16 x 16 tiles");
  const std::string image = stringMember(*body, "image", "");
  // The image path is relative to the file that holds the tileset, whether that is the map or an
  // external file.
  if (!image.empty()) tileset.image = (fs::path(file).parent_path() / image).lexically_normal().string();
  return tileset;
}

TiledMap::PathObject readObject(const json& object, const std::string& file, const std::string& context) {
  TiledMap::PathObject path;
  // An object without an id reads as 0 in messages.
  path.id = object.value("id", 0);
  const std::string where = context + ", object " + std::to_string(path.id);
  path.x = member(object, "x", json::value_t::number_float, file, where).get<double>();
  path.y = member(object, "y", json::value_t::number_float, file, where).get<double>();
  // Rotation is never applied to the points, so a rotated object fails the whole load.
  if (object.value("rotation", 0.0) != 0.0) fail(file, where + " is rotated; soldier paths cannot be");
  path.waits = propertyString(object.value("properties", json::array()), "waits");
  path.arrows = propertyString(object.value("properties", json::array()), "arrows");
  // polyline is tried before polygon, and only a polygon marks the path closed. The points are
  // offsets from the object's x and y.
  const char* key = nullptr;
  if (object.contains("polyline")) {
    key = "polyline";
  } else if (object.contains("polygon")) {
    key = "polygon";
    path.closed = true;
  }
  if (key) {
    path.shape = key;
    for (const json& point : member(object, key, json::value_t::array, file, where))
      path.points.push_back({member(point, "x", json::value_t::number_float, file, where).get<double>(),
                             member(point, "y", json::value_t::number_float, file, where).get<double>()});
  } else if (object.value("point", false)) {
    path.shape = "point";
    path.points.push_back({0, 0});
  } else {
    // Other objects are only given a shape name, so the compiler can report them as the wrong
    // kind.
    path.shape = object.value("ellipse", false) ? "ellipse" : object.contains("gid") ? "tile" : "rectangle";
  }
  return path;
}

void readLayers(const json& layers, TiledMap::Group& group, int width, int height, const std::string& file,
                const std::string& prefix) {
  for (const json& layer : layers) {
    const std::string type = layer.value("type", "");
    const std::string name = layer.value("name", "");
    const std::string context = "layer \"" + prefix + name + "\"";
    // A layer offset is not applied to tile or object positions, so a layer with one fails the
    // load.
    if ((layer.value("offsetx", 0.0) != 0.0 || layer.value("offsety", 0.0) != 0.0))
      fail(file, context + " is shifted by an offset; set its offset back to 0, 0");
    if (type == "tilelayer") {
      // A missing width or height defaults to the map's, so only an explicitly different size
      // fails.
      if (layer.value("width", width) != width || layer.value("height", height) != height)
        fail(file, context + " is not the size of the map");
      group.tiles.push_back({name, layerData(layer, width * height, file, context)});
    } else if (type == "objectgroup") {
      TiledMap::ObjectLayer objects{name, {}};
      for (const json& object : layer.value("objects", json::array()))
        objects.objects.push_back(readObject(object, file, context));
      group.objects.push_back(std::move(objects));
    } else {
      // Layers of other kinds are kept as name and type, for checkLayerNames to report.
      group.strayLayers.push_back(name + " (" + type + ")");
    }
  }
}

}  // namespace

TiledMap TiledMap::load(const std::string& path) {
  const json root = parseFile(path);
  TiledMap map;
  map.path = path;
  // A missing type counts as map; a missing orientation or infinite flag takes an allowed default
  // too.
  if (!root.is_object() || root.value("type", "map") != "map") fail(path, "not a Tiled map");
  if (root.value("orientation", "orthogonal") != "orthogonal") fail(path, "the map is not orthogonal");
  if (root.value("infinite", false)) fail(path, "the map is infinite; untick Infinite in the map properties");
  if (intMember(root, "tilewidth", path, "the map") != TileSize ||
      intMember(root, "tileheight", path, "the map") != TileSize)
    fail(path, "the map's tiles are not 16 x 16");
  map.width = intMember(root, "width", path, "the map");
  map.height = intMember(root, "height", path, "the map");
  if (map.width <= 0 || map.height <= 0) fail(path, "the map is empty");
  map.properties_ = root.value("properties", json::array());

  for (const json& entry : member(root, "tilesets", json::value_t::array, path, "the map"))
    map.tilesets.push_back(readTileset(entry, path));
  // Sorted by firstGid, so resolve can scan from the highest start downward.
  std::sort(map.tilesets.begin(), map.tilesets.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });

  const json& layers = member(root, "layers", json::value_t::array, path, "the map");
  // One group at top level makes the map grouped; then every top-level layer must be a group.
  map.grouped = std::any_of(layers.begin(), layers.end(), [](const json& l) { return l.value("type", "") == "group"; });
  if (!map.grouped) {
    Group top;
    readLayers(layers, top, map.width, map.height, path, "");
    map.groups.push_back(std::move(top));
    return map;
  }
  int index = 0;
  for (const json& layer : layers) {
    const std::string name = layer.value("name", "");
    if (layer.value("type", "") != "group")
      fail(path, "layer \"" + name + "\" sits beside the group layers; put it inside one");
    Group group;
    group.name = name;
    // A group without a gridLayer property takes its place among the groups: the third group gets
    // layer 2.
    group.gridLayer = propertyInt(layer.value("properties", json::array()), "gridLayer").value_or(index);
    if (group.gridLayer < 0 || group.gridLayer > 255)
      fail(path, "group \"" + name + "\" has a gridLayer outside 0..255");
    ++index;
    const json& inner = layer.value("layers", json::array());
    // Nested groups are refused before any layer of this group is read.
    for (const json& l : inner)
      if (l.value("type", "") == "group")
        fail(path, "group \"" + name + "\" holds another group; groups cannot be nested");
    // The prefix shows layers in messages as group/layer.
    readLayers(inner, group, map.width, map.height, path, name + "/");
    map.groups.push_back(std::move(group));
  }
  return map;
}

TiledMap::Tile TiledMap::resolve(std::uint32_t gid) const {
  // The flip bits are cleared first, so a flipped tile still resolves to its tileset.
  gid &= ~FlipBits;
  if (gid == 0) return {};
  // With tilesets sorted by firstGid, the last one starting at or below the gid owns it: with
  // firstGids 1 and 257, gid 260 is tile 3 of the second tileset.
  for (int i = static_cast<int>(tilesets.size()) - 1; i >= 0; --i)
    if (gid >= tilesets[static_cast<std::size_t>(i)].firstGid)
      return {i, static_cast<int>(gid - tilesets[static_cast<std::size_t>(i)].firstGid)};
  // Reached only when no tileset starts at or below the gid, such as when the map has no tilesets.
  return {};
}

const TiledMap::TileLayer* TiledMap::tileLayer(const Group& group, const std::string& name) const {
  // The first layer with the name wins; when there is none, nullptr is returned, which LayerReader
  // reads as empty.
  for (const TileLayer& layer : group.tiles)
    if (layer.name == name) return &layer;
  return nullptr;
}

std::optional<int> TiledMap::intProperty(const std::string& name) const { return propertyInt(properties_, name); }

// A missing or non-string property gives nullopt rather than an empty string, so callers' value_or
// fallbacks apply only then.
std::optional<std::string> TiledMap::stringProperty(const std::string& name) const {
  if (!properties_.is_array()) return std::nullopt;
  for (const json& p : properties_)
    if (p.is_object() && p.value("name", "") == name && p.contains("value") && p["value"].is_string())
      return p["value"].get<std::string>();
  return std::nullopt;
}

// Maps a tileset's name to its role. Any other name is Unknown, which none of the compiler's
// allowed-role lists include.
TiledMap::Role TiledMap::roleOf(const std::string& name) {
  if (name == "outdoors") return Role::Outdoors;
  if (name == "indoors") return Role::Indoors;
  if (name == "base") return Role::Base;
  if (name == "spawns") return Role::Spawns;
  if (name == "map") return Role::MapTiles;
  if (name == "markers") return Role::Markers;
  return Role::Unknown;
}

// The inverse of roleOf, used in messages; Unknown falls through to "unknown".
const char* TiledMap::roleName(Role role) {
  switch (role) {
    case Role::Outdoors: return "outdoors";
    case Role::Indoors: return "indoors";
    case Role::Base: return "base";
    case Role::Spawns: return "spawns";
    case Role::MapTiles: return "map";
    case Role::Markers: return "markers";
    case Role::Unknown: break;
  }
  return "unknown";
}
