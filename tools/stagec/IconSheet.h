#pragma once

#include "IndexedImage.h"
#include "info/SpawnInfo.h"
#include "info/WorldMapInfo.h"

#include <string>

// The Tiled tilesets a designer paints spawn codes and world-map markers
// with: one 16 x 16 icon per code (tile n of the set is code n), labelled
// and coloured by what it makes, and the .tsj that names every code.
// Generated, so the icons and their names never drift from the game's table.
class IconSheet {
 public:
  static IndexedImage spawnIcons();
  static IndexedImage markerIcons();
  // The .tsj text for a sheet, pointing at `image` (relative to the .tsj).
  static std::string spawnTileset(const std::string& image);
  static std::string markerTileset(const std::string& image);

  static constexpr int Columns = 8;
  // Every code the tables give a meaning, in whole rows of the sheet; the
  // codes after the last meaningful one show their number.
  static constexpr int SpawnTiles = (SpawnCodeCount + Columns - 1) / Columns * Columns;
  static constexpr int MarkerTiles = (world_map::MarkerCount + Columns - 1) / Columns * Columns;
};
