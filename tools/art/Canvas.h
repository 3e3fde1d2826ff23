#pragma once

#include "IndexedImage.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

// An indexed picture in the master palette with the few drawing operations
// the painters need. Colours are given by their palette letters; everything
// is clipped to the canvas, so a shape may run over an edge.
class Canvas {
 public:
  Canvas(int width, int height, char fill = '~');

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const IndexedImage& image() const { return image_; }

  void set(int x, int y, char code);
  // The palette letter at (x, y); '~' (the key) outside the canvas.
  char at(int x, int y) const;
  bool isKey(int x, int y) const { return at(x, y) == '~'; }

  void fill(int x, int y, int w, int h, char code);
  void frame(int x, int y, int w, int h, char code);
  void hline(int x, int y, int w, char code) { fill(x, y, w, 1, code); }
  void vline(int x, int y, int h, char code) { fill(x, y, 1, h, code); }
  void line(int x0, int y0, int x1, int y1, char code);
  void disc(int cx, int cy, int radius, char code);
  void ellipse(int cx, int cy, int rx, int ry, char code);

  // Pixel art written as text: one string per row, one palette letter per
  // pixel; '.' and ' ' leave the canvas as it is. flipX mirrors the rows,
  // which turns a right-facing pattern into a left-facing one.
  void pattern(int x, int y, std::initializer_list<std::string_view> rows, bool flipX = false);

  // Scatters `code` over about permille/1000 of the area. The scatter is a
  // hash of the position and the seed, so the same sources always give the
  // same pictures.
  void speckle(int x, int y, int w, int h, char code, int permille, int seed);
  // Alternates two colours in a checkerboard: the old way to fake a blend.
  void dither(int x, int y, int w, int h, char a, char b);

  // Paints `code` on every key pixel of the area that touches a non-key
  // pixel of the area side by side: the black outline around a figure.
  void outline(int x, int y, int w, int h, char code = 'k');

  void copy(int sx, int sy, int w, int h, int dx, int dy);
  void copyFlippedX(int sx, int sy, int w, int h, int dx, int dy);
  // Replaces one colour with another inside an area.
  void recolour(int x, int y, int w, int h, char from, char to);

  // Text in the built-in 5 x 7 capitals (A-Z, 0-9, a few signs), `scale`
  // times larger; returns the width drawn. Letters it lacks throw.
  int text(int x, int y, std::string_view text, char code, int scale = 1);
  static int textWidth(std::string_view text, int scale = 1);
  // The 3 x 5 digits used on small plates and coins.
  int smallDigits(int x, int y, std::string_view digits, char code);

  static std::uint32_t hash(int x, int y, int seed);

 private:
  IndexedImage image_;
};
