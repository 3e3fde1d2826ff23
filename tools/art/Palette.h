#pragma once

#include "IndexedImage.h"

#include <cstdint>
#include <vector>

// The master palette every picture of the game shares. Each entry has a
// one-letter code so that pixel patterns can be written as text in the
// painters; index 0 is the colour key and is only ever painted where the
// game must see through (tilesets and sprite sheets).
class Palette {
 public:
  struct Entry {
    char code;
    IndexedImage::Colour colour;
    const char* name;
  };

  static constexpr std::uint8_t Key = 0;

  // The palette index for a pattern letter; throws std::invalid_argument
  // for a letter that names no colour, so a typo in a pattern stops the
  // generator instead of painting the wrong colour.
  static std::uint8_t index(char code);
  static std::vector<IndexedImage::Colour> colours();
  static const std::vector<Entry>& entries();
};
