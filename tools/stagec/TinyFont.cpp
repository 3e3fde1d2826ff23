/*
 * Draws text in a 3 x 5 bitmap font by looking up each character in a fixed glyph table and
 * turning its lit bits into plot calls, each pixel enlarged to a scale-by-scale block. Characters
 * advance by a fixed cell whether or not a glyph exists, and width measures the same run without
 * the last cell's spacing column.
 */
#include "TinyFont.h"

#include <array>
#include <cctype>

namespace {

struct Glyph {
  char c;
  std::array<unsigned char, 5> rows;  // three bits per row, the left pixel in bit 2
};

// Each row is a 3-bit mask read left to right, so a row of 5 (binary 101) lights the left and
// right pixels and leaves the middle dark. Only capitals are stored.
constexpr Glyph Glyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {',', {0, 0, 0, 2, 4}}, {'#', {5, 7, 5, 7, 5}},
    {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}}, {'^', {2, 5, 0, 0, 0}}, {'.', {0, 0, 0, 0, 2}},
    {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}},
};

// Linear search after upper-casing, so 'a' and 'A' share a glyph; returns null for anything the
// table lacks.
const Glyph* find(char c) {
  // The cast to unsigned char keeps std::toupper defined for chars with the high bit set.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : Glyphs)
    if (g.c == upper) return &g;
  return nullptr;
}

}  // namespace

void TinyFont::draw(int x, int y, std::string_view text, int scale, const std::function<void(int, int)>& plot) {
  for (char c : text) {
    // 4 >> col tests bit 2, 1 and 0 for columns 0, 1 and 2, matching the table's
    // left-pixel-in-bit-2 layout.
    if (const Glyph* g = find(c))
      for (int row = 0; row < GlyphHeight; ++row)
        for (int col = 0; col < GlyphWidth; ++col)
          if (g->rows[static_cast<std::size_t>(row)] & (4 >> col))
            for (int sy = 0; sy < scale; ++sy)
              for (int sx = 0; sx < scale; ++sx) plot(x + col * scale + sx, y + row * scale + sy);
    // The pen advances for every character, found or not, so an unknown character leaves a blank
    // cell of Advance * scale pixels.
    x += Advance * scale;
  }
}

int TinyFont::width(std::string_view text, int scale) {
  // The last glyph's spacing column is dropped: "ABC" at scale 2 gives (3 * 4 - 1) * 2 = 22
  // pixels.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * Advance - 1) * scale;
}
