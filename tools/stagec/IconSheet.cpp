/*
 * Draws the spawn and marker icon sheets as indexed images and writes the Tiled .tsj text that
 * describes them. Each icon is a 16 x 16 tile placed by its code, filled and inked by a Look and
 * labelled with two lines of TinyFont text. The sheet's size and the .tsj image size come from the
 * same rounded-up row count, so the two stay in step. Spawn icons take their Look from the kind's
 * icon family, and marker icons take fixed looks by what the marker code is.
 */
#include "IconSheet.h"

#include "SpawnTable.h"
#include "TinyFont.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Index 0 is the game's key colour, so an empty icon is see-through in Tiled.
enum Colour : std::uint8_t {
  Key,
  Black,
  White,
  Amber,
  Green,
  Blue,
  Orange,
  Red,
  Purple,
  Yellow,
  Grey,
  Teal,
  Dark,
  Brown,
  Count
};

// Entry order follows the Colour enum, so an enum value is a palette index; the first entry is the
// colour the .tsj names as transparentcolor.
const std::vector<IndexedImage::Colour>& palette() {
  static const std::vector<IndexedImage::Colour> colours{
      {0, 128, 128}, {0, 0, 0},      {255, 255, 255}, {232, 164, 40},  {72, 168, 72},  {72, 120, 224}, {232, 104, 40},
      {200, 48, 48}, {160, 72, 176}, {232, 212, 72},  {168, 168, 168}, {48, 168, 168}, {72, 72, 72},   {168, 112, 56},
  };
  return colours;
}

struct Look {
  Colour fill;
  Colour ink;
};

// By SpawnIcon: the colours of each family of icons. A kind's row in
// SpawnKinds picks its family, so a new kind needs nothing here.
constexpr Look FamilyLooks[] = {
    {Dark, Grey},     // nothing
    {Amber, Black},   // the player's start
    {Green, Black},   // exits
    {Blue, White},    // passages
    {Orange, Black},  // zones
    {Red, White},     // soldiers
    {Purple, White},  // machines that fight
    {Yellow, Black},  // pick-ups
    {Grey, Black},    // messages
    {Teal, Black},    // devices the player works
};
static_assert(std::size(FamilyLooks) == SpawnIconCount, "one look per SpawnIcon");

Look lookOf(SpawnIcon family) { return FamilyLooks[static_cast<std::size_t>(family)]; }
constexpr Look NothingLook = FamilyLooks[static_cast<std::size_t>(SpawnIcon::Nothing)];

void icon(IndexedImage& image, int code, Look look, std::string_view line1, std::string_view line2) {
  // Tile n sits at column n % Columns, row n / Columns; for example code 13 with 8 columns starts
  // at pixel 80, 16.
  const int ox = (code % IconSheet::Columns) * 16;
  const int oy = (code / IconSheet::Columns) * 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The four corner pixels take the key colour, so each icon shows rounded corners around a
      // black one-pixel frame.
      const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
      const bool border = x == 0 || x == 15 || y == 0 || y == 15;
      image.set(ox + x, oy + y, corner ? Key : border ? Black : look.fill);
    }
  auto plot = [&](int x, int y) {
    // Ink is clipped to the inside of the frame, so a label wider than 14 pixels loses its ends
    // rather than overwriting the border or a neighbouring icon.
    if (x >= 1 && x <= 14 && y >= 1 && y <= 14) image.set(ox + x, oy + y, look.ink);
  };
  // Each line is centred on its own width; the first starts at row 2 and the second at row 9.
  TinyFont::draw((16 - TinyFont::width(line1)) / 2, 2, line1, 1, [&](int x, int y) { plot(x, y); });
  TinyFont::draw((16 - TinyFont::width(line2)) / 2, 9, line2, 1, [&](int x, int y) { plot(x, y); });
}

IndexedImage sheet(int tiles) {
  // Rounds up to whole rows; tileset() computes imageheight the same way, so Tiled reads the
  // picture at the size drawn here.
  const int rows = (tiles + IconSheet::Columns - 1) / IconSheet::Columns;
  return IndexedImage(IconSheet::Columns * 16, rows * 16, palette());
}

std::string tileset(const std::string& name, const std::string& image, int tiles,
                    const std::vector<std::pair<int, std::string>>& meanings) {
  // ordered_json keeps insertion order, so the keys come out in the order written here, dumped
  // with one-space indentation.
  nlohmann::ordered_json tsj;
  tsj["columns"] = IconSheet::Columns;
  tsj["image"] = image;
  tsj["imageheight"] = ((tiles + IconSheet::Columns - 1) / IconSheet::Columns) * 16;
  tsj["imagewidth"] = IconSheet::Columns * 16;
  tsj["margin"] = 0;
  tsj["name"] = name;
  tsj["spacing"] = 0;
  tsj["tilecount"] = tiles;
  tsj["tiledversion"] = "1.8.2";
  tsj["tileheight"] = 16;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, meaning] : meanings) {
    nlohmann::ordered_json tile;
    tile["id"] = id;
    // Each listed code gets one string property named meaning, which is what a designer reads in
    // Tiled for that tile.
    tile["properties"] = nlohmann::ordered_json::array(
        {nlohmann::ordered_json{{"name", "meaning"}, {"type", "string"}, {"value", meaning}}});
    list.push_back(tile);
  }
  tsj["tiles"] = list;
  tsj["tilewidth"] = 16;
  tsj["transparentcolor"] = "#008080";
  tsj["type"] = "tileset";
  tsj["version"] = "1.8";
  return tsj.dump(1) + "\n";
}

}  // namespace

IndexedImage IconSheet::spawnIcons() {
  IndexedImage image = sheet(SpawnTiles);
  // Code 0 gets no icon drawn; codes of kind Nothing show their number in the nothing look instead
  // of a label.
  for (int code = 1; code < SpawnTiles; ++code) {
    const spawns::Code& c = spawns::code(code);
    if (c.kind == spawns::Kind::Nothing)
      icon(image, code, NothingLook, std::to_string(code), "");
    else
      icon(image, code, lookOf(spawnKind(c.kind).icon), c.label1, c.label2);
  }
  return image;
}

IndexedImage IconSheet::markerIcons() {
  IndexedImage image = sheet(MarkerTiles);
  for (int code = 1; code < MarkerTiles; ++code) {
    // The start marker uses the same colours as the player's-start family in FamilyLooks.
    if (code == spawns::marker::Start) {
      icon(image, code, {Amber, Black}, "STRT", "");
      continue;
    }
    if (!spawns::marker::isStage(code)) {
      icon(image, code, NothingLook, std::to_string(code), "");
      continue;
    }
    std::string gate;
    // If several gates share this marker, the last one in Gates decides the arrow: direction 3
    // draws ^, 2 draws >, anything else <.
    for (const world_map::Gate& g : world_map::Gates)
      if (g.marker == code)
        gate = spawns::marker::direction(g) == 3 ? "^" : spawns::marker::direction(g) == 2 ? ">" : "<";
    icon(image, code, {Brown, White}, "ST" + std::to_string(spawns::marker::stageOf(code)),
         gate.empty() ? "" : "GT" + gate);
  }
  return image;
}

std::string IconSheet::spawnTileset(const std::string& image) {
  std::vector<std::pair<int, std::string>> meanings;
  // Code 0 keeps its table name even if its kind is Nothing; every other Nothing code is described
  // as meaning nothing.
  for (int code = 0; code < SpawnTiles; ++code)
    meanings.push_back({code, spawns::code(code).kind == spawns::Kind::Nothing && code != 0 ? "means nothing"
                                                                                            : spawns::code(code).name});
  return tileset("spawns", image, SpawnTiles, meanings);
}

std::string IconSheet::markerTileset(const std::string& image) {
  std::vector<std::pair<int, std::string>> meanings;
  for (int code = 0; code < MarkerTiles; ++code) {
    std::string meaning = "means nothing";
    if (code == 0)
      meaning = "nothing";
    else if (code == spawns::marker::Start)
      meaning = "start of the walker";
    else if (spawns::marker::isStage(code)) {
      meaning = "stage " + std::to_string(spawns::marker::stageOf(code));
      // Each gate on this marker appends its own clause, so a marker with two gates lists both.
      for (const world_map::Gate& g : world_map::Gates)
        if (g.marker == code)
          meaning += std::string("; the walker cannot leave it ") +
                     (spawns::marker::direction(g) == 3   ? "up"
                      : spawns::marker::direction(g) == 2 ? "right"
                                                          : "left") +
                     " until stage " + std::to_string(g.untilCleared) + " is cleared";
    }
    meanings.push_back({code, meaning});
  }
  return tileset("markers", image, MarkerTiles, meanings);
}
