#pragma once

#include "TileSheet.h"

// Paints the three stage tilesets: the outskirts, the offices and cellars,
// and the Directorate's base. Tile 0 of each is fully transparent; every
// other tile the game reads as floor, wall, door, laser or belt is opaque.
class TilesetPainter {
 public:
  static TileSheet outdoors();
  static TileSheet indoors();
  static TileSheet base();
};
