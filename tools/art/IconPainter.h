#pragma once

#include "Canvas.h"

#include <vector>

// Paints the game's icon, the hollow ember of the title logo on black, for
// the desktop (menus, docks, the window's own title bar). Small sizes are
// painted at their own size so that each pixel counts; larger ones are the
// 32-pixel icon blown up by a whole factor, crisp like the game's picture.
class IconPainter {
 public:
  struct Size {
    int pixels;
    int paintedAt;  // the painted icon this one is blown up from
  };
  // The sizes desktops look for, smallest first.
  static const std::vector<Size>& sizes();
  // The icon at one of sizes(); throws std::invalid_argument otherwise.
  static Canvas icon(int pixels);

 private:
  static Canvas paint(int pixels);
  static Canvas blowUp(const Canvas& small, int factor);
};
