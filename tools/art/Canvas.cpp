/*
 * Implements the drawing operations of Canvas on an IndexedImage in the master palette. Every
 * primitive ends in set, which clips to the canvas and maps a palette letter to its index; at maps
 * back and returns the key '~' outside. So fill, line, ellipse, pattern and the rest clip without
 * checks of their own. Two fixed bitmap tables, 5 x 7 capitals and 3 x 5 digits, back text and
 * smallDigits. speckle uses the deterministic hash, so repeated runs paint the same pixels.
 */
#include "Canvas.h"

#include "Palette.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// 5 x 7 capitals for logos and plates, as rows of '#'.
struct Glyph {
  char c;
  const char* rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

constexpr const char* kSmallDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "##.", "..#", "##."},
    {".##", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "##."},
};

// A linear search over the table; any character not in it, such as a lowercase letter, throws.
// text calls this letter by letter, so earlier letters are already drawn when a later one throws.
const Glyph& glyphFor(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return g;
  throw std::invalid_argument(std::string("the picture font has no letter '") + c + "'");
}

}  // namespace

// The image is filled through set one pixel at a time, so the fill letter goes through the same
// palette lookup as any later drawing.
Canvas::Canvas(int width, int height, char fill) : image_(width, height, Palette::colours()) {
  this->fill(0, 0, width, height, fill);
}

void Canvas::set(int x, int y, char code) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  image_.set(x, y, Palette::index(code));
}

char Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return '~';
  return Palette::entries()[image_.at(x, y)].code;
}

void Canvas::fill(int x, int y, int w, int h, char code) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, code);
}

void Canvas::frame(int x, int y, int w, int h, char code) {
  hline(x, y, w, code);
  hline(x, y + h - 1, w, code);
  vline(x, y, h, code);
  vline(x + w - 1, y, h, code);
}

// An integer Bresenham line that works in every direction and includes both endpoints. Tracing
// (0,0) to (2,1): dx=2, dy=-1, err=1. It sets (0,0); e2=2 steps x (err 0) and y (err 2). It then
// sets (1,1); e2=4 steps only x. It sets (2,1) and stops.
void Canvas::line(int x0, int y0, int x1, int y1, char code) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, code);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::disc(int cx, int cy, int radius, char code) { ellipse(cx, cy, radius, radius, code); }

// A point is inside when x²·ry²+y²·rx² ≤ rx²·ry² plus rx·ry. For a disc of radius 2 this becomes
// x²+y² ≤ 5, so (2,1) is painted and the corner (2,2) is not, giving 21 pixels.
void Canvas::ellipse(int cx, int cy, int rx, int ry, char code) {
  // The +rx/2 slack rounds the rim so small discs don't come out square.
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry + (rx * ry)) set(cx + x, cy + y, code);
}

void Canvas::pattern(int x, int y, std::initializer_list<std::string_view> rows, bool flipX) {
  int j = 0;
  for (std::string_view row : rows) {
    const int n = static_cast<int>(row.size());
    for (int i = 0; i < n; ++i) {
      const char c = row[static_cast<std::size_t>(flipX ? n - 1 - i : i)];
      if (c != '.' && c != ' ') set(x + i, y + j, c);
    }
    ++j;
  }
}

// The arithmetic is on uint32_t, so the multiplications wrap modulo 2³² with defined results. The
// same (x, y, seed) always gives the same value.
std::uint32_t Canvas::hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The hash uses the position inside the area, not on the canvas, so the same size and seed give
// the same scatter wherever the area sits. A permille of 0 paints nothing, and 1000 paints every
// pixel.
void Canvas::speckle(int x, int y, int w, int h, char code, int permille, int seed) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (static_cast<int>(hash(i, j, seed) % 1000) < permille) set(x + i, y + j, code);
}

// Parity is counted from the area's corner, so the top-left pixel of the area always gets a.
void Canvas::dither(int x, int y, int w, int h, char a, char b) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(x + i, y + j, ((i + j) & 1) ? b : a);
}

// solid is false outside the area and for pixels that already have the outline colour. A key pixel
// that touches only black pixels is therefore not outlined again.
void Canvas::outline(int x, int y, int w, int h, char code) {
  auto solid = [&](int i, int j) {
    return i >= x && j >= y && i < x + w && j < y + h && !isKey(i, j) && at(i, j) != code;
  };
  // Decide every pixel first, then paint, so the outline doesn't feed itself.
  std::vector<std::pair<int, int>> marks;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (isKey(i, j) && (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1)))
        marks.emplace_back(i, j);
  for (auto [i, j] : marks) set(i, j, code);
}

// Going through a scratch canvas makes overlapping source and destination work. Source pixels off
// the canvas read as '~', so copying from beyond an edge writes key into the destination.
void Canvas::copy(int sx, int sy, int w, int h, int dx, int dy) {
  Canvas tmp(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) tmp.set(i, j, at(sx + i, sy + j));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(dx + i, dy + j, tmp.at(i, j));
}

// Same as copy, but it reads the scratch columns in reverse, so source column 0 lands at dx+w-1.
void Canvas::copyFlippedX(int sx, int sy, int w, int h, int dx, int dy) {
  Canvas tmp(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) tmp.set(i, j, at(sx + i, sy + j));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(dx + i, dy + j, tmp.at(w - 1 - i, j));
}

void Canvas::recolour(int x, int y, int w, int h, char from, char to) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (at(i, j) == from) set(i, j, to);
}

// Each character moves the pen 6·scale (5 columns plus a one-column gap); a space moves it without
// drawing. The trailing gap is taken off the result. For example, "AB" at scale 2 moves 24 and
// returns 22.
int Canvas::text(int x, int y, std::string_view s, char code, int scale) {
  int pen = x;
  for (char c : s) {
    if (c != ' ') {
      const Glyph& g = glyphFor(c);
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 5; ++i)
          if (g.rows[j][i] == '#') fill(pen + i * scale, y + j * scale, scale, scale, code);
    }
    pen += 6 * scale;
  }
  return pen - x - scale;
}

// Uses the same arithmetic as text, without drawing, so layouts can be centred before painting.
int Canvas::textWidth(std::string_view s, int scale) {
  return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

// Each digit takes 3 columns plus 1 gap. "12" moves the pen 8 and returns 7. Any non-digit throws,
// but digits before it have already been drawn.
int Canvas::smallDigits(int x, int y, std::string_view digits, char code) {
  int pen = x;
  for (char c : digits) {
    if (c < '0' || c > '9') throw std::invalid_argument(std::string("the small digits have no '") + c + "'");
    const auto& rows = kSmallDigits[c - '0'];
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 3; ++i)
        if (rows[j][i] == '#') set(pen + i, y + j, code);
    pen += 4;
  }
  return pen - x - 1;
}
