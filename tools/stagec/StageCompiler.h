#pragma once

#include "CompiledStage.h"
#include "Report.h"
#include "TiledMap.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns a stage or the world map drawn in Tiled into the screen records the
// game reads. Everything wrong with the source goes into the report (naming
// the group, block and cell); the result is only fit to write when the
// report holds no errors.
class StageCompiler {
 public:
  // A stage: a whole number of 16 x 13 blocks, one group layer per grid
  // layer (or plain layers for a single one) holding the tile layers
  // "base", "overlay", "spawn" and the object layer "paths".
  static CompiledStage compileStage(const TiledMap& map, Report& report);

  // The world map: one 16 x 13 screen with the layers "base", "overlay"
  // and "markers"; written in the stage layout with one screen record.
  static StageFile compileWorldMap(const TiledMap& map, Report& report);

  // A soldier path's step bytes from a polyline or polygon (points relative
  // to its start, in pixels) and its "waits" text. Throws
  // std::invalid_argument with the reason when the path cannot be walked
  // tile by tile.
  static std::vector<std::uint8_t> pathSteps(const std::vector<TiledMap::Point>& points, bool closed,
                                             const std::string& waits);
};
