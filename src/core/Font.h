#pragma once
#include <SDL.h>

#include <cstdint>

// The 8 x 8 bitmap font: 16 cells per row, one cell per character code,
// glyph pixels in palette entry 1 so that one palette change recolours it.
class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void load(const char* path);
  void close();
  // Draws one character at text cell (cellX, cellY). With `flicker`, an
  // upper-case letter sometimes shows its second, glitched shape; the choice
  // depends only on the character and `frameTens`, so all copies of a letter
  // flicker together.
  void drawGlyph(SDL_Surface* target, int32_t cellX, int32_t cellY, char character, bool flicker, uint8_t r, uint8_t g,
                 uint8_t b, int32_t frameTens);

 private:
  SDL_Surface* charset_ = nullptr;
};
