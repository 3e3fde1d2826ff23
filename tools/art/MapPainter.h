#pragma once

#include "TileSheet.h"

// Paints the world map's tileset (every tile opaque: the map is drawn
// without a fill) and the little walker that crosses it.
class MapPainter {
 public:
  static TileSheet tiles();
  // 32 x 64: column = step frame, row = facing (down, left, right, up).
  static Canvas walker();
};
