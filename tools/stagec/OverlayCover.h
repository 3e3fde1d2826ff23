#pragma once

#include "TiledMap.h"

#include <array>
#include <vector>

// Which overlay tiles hide what stands under them, measured from the stage
// tilesets' pictures: a tile hides when it paints over more than a quarter
// of the 8 x 8 square at the middle of its cell, where a sentinel is drawn
// and a soldier or the player plants his feet. A shadow along the top of a
// cell or a wisp of smoke does not; a lamp, a pipe or a tree top does.
class OverlayCover {
 public:
  // By tileset number (outdoors, indoors, base); empty when a picture cannot
  // be read, and then the checker judges nothing hidden.
  static std::vector<std::array<bool, 256>> measure(const TiledMap& map);
};
