#pragma once

#include "Canvas.h"

// Paints the small sprite sheets: robots, pick-ups, switches and the like,
// and the effects of shots, hits and blasts. Each sheet has the size of its
// row in the art manifest and each picture lands in the cell SpriteCells
// gives it, where the game's entities cut it; everything around a cell stays
// key-coloured.
class SpritePainter {
 public:
  // Sentinels and cannons.
  static Canvas robots();
  // The pick-ups, item kind k in the item strip's cell k.
  static Canvas items();
  // Laser switch, scanner, gate switch, each off and on; the target.
  static Canvas misc();
  // Bullets, alert mark, hit spark, the two splash strips, the explosion.
  static Canvas effects();
};
