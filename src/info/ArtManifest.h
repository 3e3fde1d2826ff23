#pragma once
#include <cstdint>
#include <iterator>

// Every picture the game loads, one row each: the file the build writes
// under data/, the indexed PNG under assets/ it is converted from, its size
// and the grid of its cells. The build converts exactly these rows
// (cmake/VarnelData.cmake reads the two file names of each row, so keep
// them first and keep quotes out of the table's comments); varnel-artgen
// paints the rows under art/ at these sizes and fontgen the font; the art
// tests and the contact sheet walk the table; the game opens every picture
// by its row (core/DataFiles: dataPath, loadPicture).

// How a picture is drawn, which decides its colour key.
enum class ArtKind : uint8_t {
  Tileset,      // keyed (0, 128, 128); cells of 16 x 16 by tile code
  SpriteSheet,  // keyed (0, 128, 128); cells as SpriteCells names them
  Picture,      // drawn opaque: no key colour anywhere
  Font,         // keyed black; 8 x 8 cells by character code
};

enum class ArtId : int32_t {
  Outdoors,
  Indoors,
  Base,
  MapTiles,
  MapWalker,
  Player,
  Soldiers,
  Robots,
  Items,
  Misc,
  Effects,
  Splash,
  Title,
  War,
  Resistance,
  SetOut,
  DataDisk,
  Radio,
  Running,
  Icon,
  Charset,
};

struct ArtFile {
  const char* data;    // built BMP, relative to data/
  const char* source;  // indexed PNG, relative to assets/
  int32_t width, height;
  ArtKind kind;
  int32_t cellW, cellH;  // the grid the contact sheet draws; 0 for a whole picture
  const char* what;
};

// By ArtId.
constexpr ArtFile ArtFiles[] = {
    {"tilesets/outdoors.bmp", "art/tilesets/outdoors.png", 128, 512, ArtKind::Tileset, 16, 16, "outskirts tiles"},
    {"tilesets/indoors.bmp", "art/tilesets/indoors.png", 128, 512, ArtKind::Tileset, 16, 16, "offices and cellars"},
    {"tilesets/base.bmp", "art/tilesets/base.png", 128, 512, ArtKind::Tileset, 16, 16, "the Directorate's base"},
    {"tilesets/map.bmp", "art/tilesets/map.png", 128, 512, ArtKind::Tileset, 16, 16, "world map tiles"},
    {"sprites/till_map.bmp", "art/sprites/till_map.png", 32, 64, ArtKind::SpriteSheet, 16, 16,
     "the player walking the map"},
    {"sprites/till.bmp", "art/sprites/till.png", 192, 160, ArtKind::SpriteSheet, 16, 32, "the player"},
    {"sprites/soldiers.bmp", "art/sprites/soldiers.png", 160, 640, ArtKind::SpriteSheet, 16, 32, "soldiers"},
    {"sprites/robots.bmp", "art/sprites/robots.png", 24, 24, ArtKind::SpriteSheet, 12, 12, "sentinels and cannons"},
    {"sprites/items.bmp", "art/sprites/items.png", 128, 32, ArtKind::SpriteSheet, 16, 16, "pick-ups"},
    {"sprites/misc.bmp", "art/sprites/misc.png", 64, 48, ArtKind::SpriteSheet, 16, 16, "switches, scanner, target"},
    {"sprites/effects.bmp", "art/sprites/effects.png", 80, 80, ArtKind::SpriteSheet, 16, 16, "bullets and effects"},
    {"splash.bmp", "art/splash.png", 112, 64, ArtKind::Picture, 0, 0, "splash"},
    {"title.bmp", "art/title.png", 144, 48, ArtKind::Picture, 0, 0, "title"},
    {"pictures/war.bmp", "art/pictures/war.png", 192, 96, ArtKind::Picture, 0, 0, "story: the war"},
    {"pictures/resistance.bmp", "art/pictures/resistance.png", 192, 96, ArtKind::Picture, 0, 0, "story: the Lantern"},
    {"pictures/till.bmp", "art/pictures/till.png", 192, 96, ArtKind::Picture, 0, 0, "story: the player sets out"},
    {"pictures/datadisk.bmp", "art/pictures/datadisk.png", 192, 96, ArtKind::Picture, 0, 0, "ending: the disk"},
    {"pictures/till_radio.bmp", "art/pictures/till_radio.png", 192, 96, ArtKind::Picture, 0, 0, "ending: the radio"},
    {"pictures/till_running.bmp", "art/pictures/till_running.png", 192, 96, ArtKind::Picture, 0, 0, "ending: dawn"},
    {"icon.bmp", "art/icon/varnel-64.png", 64, 64, ArtKind::Picture, 0, 0, "the window's icon"},
    {"charset.bmp", "font/charset.png", 128, 64, ArtKind::Font, 8, 8, "the font"},
};
constexpr int32_t ArtFileCount = static_cast<int32_t>(std::size(ArtFiles));
static_assert(ArtFileCount == static_cast<int32_t>(ArtId::Charset) + 1, "one row per ArtId");

constexpr const ArtFile& artFile(ArtId id) { return ArtFiles[static_cast<int32_t>(id)]; }

// Transparent where it holds the key colour (0, 128, 128).
constexpr bool isKeyed(ArtKind kind) { return kind == ArtKind::Tileset || kind == ArtKind::SpriteSheet; }
