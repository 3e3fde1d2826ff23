#pragma once

#include "Canvas.h"

// Paints the small sprite sheets: robots, pick-ups, switches and the like,
// and the effects of shots, hits and blasts. Each cell is where the game's
// entities read it; everything around a cell stays key-coloured.
class SpritePainter {
 public:
  // 24 x 24: sentinels (0,0) and (8,0), 8 x 8; cannons (0,12) and (12,12), 12 x 12.
  static Canvas robots();
  // 128 x 32: item kind k at ((k % 8) * 16, (k / 8) * 16).
  static Canvas items();
  // 64 x 48: laser switch, scanner, gate switch, each off and on; target.
  static Canvas misc();
  // 80 x 80: bullets, alert mark, hit spark, two splash rows, explosion.
  static Canvas effects();
};
