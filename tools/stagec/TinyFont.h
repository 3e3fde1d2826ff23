#pragma once

#include <functional>
#include <string_view>

// A 3 x 5 pixel font for the labels on spawn icons and overview pictures:
// capitals, digits and a few signs, one pixel apart.
class TinyFont {
 public:
  static constexpr int GlyphWidth = 3;
  static constexpr int GlyphHeight = 5;
  static constexpr int Advance = GlyphWidth + 1;

  // Calls plot(x, y) for every lit pixel of the text, `scale` times larger.
  // Characters the font lacks are drawn as blanks.
  static void draw(int x, int y, std::string_view text, int scale, const std::function<void(int, int)>& plot);
  static int width(std::string_view text, int scale = 1);
};
