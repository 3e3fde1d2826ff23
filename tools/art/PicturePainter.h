#pragma once

#include "Canvas.h"

// Paints the pictures of the front-end scenes: the studio splash, the title
// logo and the six story pictures of the intro and the ending. They are
// drawn opaque, so none of them uses the key colour.
class PicturePainter {
 public:
  static Canvas splash();  // the studio's logo, centred by the title scene
  static Canvas title();   // at most 144 x 48, placed at (56, 72)
  static Canvas war();     // 192 x 96 each from here on
  static Canvas resistance();
  static Canvas setOut();
  static Canvas dataDisk();
  static Canvas radio();
  static Canvas running();
};
