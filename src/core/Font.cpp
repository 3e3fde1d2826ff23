#include "core/Font.h"

#include <cstdio>

#include "core/Random.h"

Font::~Font() { close(); }

void Font::load(const char* path) {
  charset_ = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
  if (!charset_) {
    std::fprintf(stderr, "varnel: cannot load font %s: %s\n", path, SDL_GetError());
    return;
  }
  SDL_SetColorKey(charset_, SDL_TRUE, SDL_MapRGB(charset_->format, 0, 0, 0));
}

void Font::close() {
  SDL_FreeSurface(charset_);
  charset_ = nullptr;
}

void Font::drawGlyph(SDL_Surface* target, int32_t cellX, int32_t cellY, char character, bool flicker, uint8_t r,
                     uint8_t g, uint8_t b, int32_t frameTens) {
  SDL_Palette* palette = charset_ && charset_->format ? charset_->format->palette : nullptr;
  // A palette change makes SDL rebuild the glyph blit's colour table; text
  // mostly runs in one ink, so only a change of ink pays for that.
  const bool sameInk = palette && palette->ncolors > 1 && palette->colors[1].r == r && palette->colors[1].g == g &&
                       palette->colors[1].b == b && palette->colors[1].a == 255;
  if (palette && palette->ncolors > 1 && !sameInk) {
    const SDL_Color ink{r, g, b, 255};
    SDL_SetPaletteColors(palette, &ink, 1, 1);
    SDL_SetSurfacePalette(charset_, palette);
  }
  // The flicker shares the generator that entities draw from; reseeding it
  // here is part of the game's determinism, font or no font.
  const auto signedCode = static_cast<signed char>(character);
  const int v = Random::reseedAndDraw(static_cast<unsigned>(signedCode + frameTens));
  int code = static_cast<unsigned char>(character);
  if (v % 100 < 3 && flicker && character >= 'A' && character <= 'Z') code += 32;
  if (!charset_ || !target) return;
  SDL_Rect source{(code % 16) * 8, (code / 16) * 8, 8, 8};
  SDL_Rect destination{cellX * 8, cellY * 8, 8, 8};
  SDL_UpperBlit(charset_, &source, target, &destination);
}
