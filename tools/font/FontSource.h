#pragma once

#include "IndexedImage.h"

#include <string>

// The font's text source: glyphs drawn as rows of '#' and '.', so a letter can
// be changed in any editor and the picture regenerated.
class FontSource {
 public:
  static constexpr int cellSize = 8;
  static constexpr int cellsPerRow = 16;
  static constexpr int codes = 128;
  static constexpr int width = cellsPerRow * cellSize;           // 128
  static constexpr int height = codes / cellsPerRow * cellSize;  // 64

  // Parses the source text and draws the charset picture: palette entry 0
  // black, entry 1 white ink. `name` is used in error messages, which read
  // "name:line: what was expected" (std::runtime_error).
  static IndexedImage parse(const std::string& text, const std::string& name);
};
