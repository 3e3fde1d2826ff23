/*
 * Produces the desktop icon as a Canvas. icon() looks the requested size up in sizes(). When the
 * entry's painted size equals it, paint() draws it directly; otherwise paint() draws the smaller
 * size and blowUp() enlarges it. paint() takes every position and radius as a rounded fraction of
 * the side, so one drawing serves 16, 24 and 32 pixels.
 */
#include "IconPainter.h"

#include <cmath>
#include <stdexcept>
#include <string>

const std::vector<IconPainter::Size>& IconPainter::sizes() {
  static const std::vector<Size> all = {
      {16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 32}, {128, 32}, {256, 32},
  };
  return all;
}

Canvas IconPainter::icon(int pixels) {
  // For 128 the entry gives 32, so paint(32) is enlarged by 128 / 32 = 4; a size not in the list
  // reaches the throw.
  for (const Size& size : sizes())
    if (size.pixels == pixels)
      return size.paintedAt == pixels ? paint(pixels) : blowUp(paint(size.paintedAt), pixels / size.paintedAt);
  throw std::invalid_argument("no icon of " + std::to_string(pixels) + " pixels");
}

Canvas IconPainter::paint(int s) {
  Canvas c(s, s, 'k');
  // Rounds a share of the side to whole pixels; at s = 32, part(0.36) = lround(11.52) = 12 and cy
  // = 16 + 2 = 18.
  const auto part = [s](double share) { return static_cast<int>(std::lround(share * s)); };
  const int cx = s / 2, cy = s / 2 + part(1.0 / 16);
  const int r = part(0.36);
  // A faint glow around the coal, dithered as the game fakes its blends.
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      // Only pixels with x + y even are lit, out to r + part(0.09), which is 15 at s = 32; the
      // discs below cover the inside of this ring.
      if (d <= r + part(0.09) && (x + y) % 2 == 0) c.set(x, y, 'b');
    }
  // The ember: a coal burning hollow at its heart, lit from the upper left.
  c.disc(cx, cy, r, 'r');
  c.disc(cx, cy, part(0.30), 'R');
  c.disc(cx - part(1.0 / 32), cy - part(1.0 / 32), part(0.23), 'a');
  c.disc(cx, cy, part(0.14), 'k');
  c.disc(cx, cy, part(0.07), 'r');
  const int glint = cx - part(0.17), glintY = cy - part(0.13);
  c.set(glint, glintY, 'w');
  c.set(glint + 1, glintY - 1, 'A');
  c.set(glint - 1, glintY + 1, 'A');
  // Sparks rising to the upper right.
  c.set(cx + part(0.25), cy - part(0.44), 'A');
  c.set(cx + part(0.34), cy - part(0.34), 'a');
  // The two extra sparks only appear at 24 pixels and up.
  if (s >= 24) {
    c.set(cx + part(0.12), cy - part(0.52), 'X');
    c.set(cx + part(0.40), cy - part(0.50), 'a');
  }
  return c;
}

Canvas IconPainter::blowUp(const Canvas& small, int factor) {
  // Each small pixel becomes a factor x factor block at its scaled position.
  Canvas big(small.width() * factor, small.height() * factor);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) big.fill(x * factor, y * factor, factor, factor, small.at(x, y));
  return big;
}
