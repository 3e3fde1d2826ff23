#pragma once

#include "IndexedImage.h"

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
  static constexpr int SpawnTiles = 56;   // codes 0..55; codes past 50 mean nothing
  static constexpr int MarkerTiles = 24;  // codes 0..23
};
