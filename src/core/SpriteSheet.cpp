#include "core/SpriteSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Picture.h"

SpriteSheet::~SpriteSheet() { free(); }

void SpriteSheet::free() {
  for (SDL_Surface* strip : strips_) SDL_FreeSurface(strip);
  strips_.clear();
  width_ = height_ = 0;
}

void SpriteSheet::load(const char* path) {
  free();
  // Keyed as the file is stored (in a palette picture, the entry nearest the
  // key colour, which a modder's palette may lack exactly); the strips take
  // the key as the conversion to the screen's format carried it.
  SDL_Surface* picture = loadPicture(path, true);
  if (!picture) return;
  const Uint32 format = picture->format->format;
  Uint32 key = 0;
  SDL_GetColorKey(picture, &key);
  const size_t rowBytes = static_cast<size_t>(picture->w) * picture->format->BytesPerPixel;
  for (int top = 0; top < picture->h; top += StripRows) {
    const int rows = std::min(StripRows, picture->h - top);
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, picture->w, rows, picture->format->BitsPerPixel, format);
    if (!strip) {
      std::fprintf(stderr, "varnel: cannot cut picture %s into strips: %s\n", path, SDL_GetError());
      free();
      SDL_FreeSurface(picture);
      return;
    }
    for (int row = 0; row < rows; ++row)
      std::memcpy(static_cast<Uint8*>(strip->pixels) + row * strip->pitch,
                  static_cast<const Uint8*>(picture->pixels) + (top + row) * picture->pitch, rowBytes);
    SDL_SetColorKey(strip, SDL_TRUE, key);
    SDL_SetSurfaceRLE(strip, 1);
    strips_.push_back(strip);
  }
  width_ = picture->w;
  height_ = picture->h;
  SDL_FreeSurface(picture);
}

void SpriteSheet::draw(SDL_Rect source, SDL_Surface* target, SDL_Rect destination) const {
  if (!target || strips_.empty()) return;
  // The rows are clipped to the picture first, as SDL clips a source
  // rectangle; the columns are left to SDL, strip by strip.
  int y = source.y;
  int rowsLeft = source.h;
  int toY = destination.y;
  if (y < 0) {
    rowsLeft += y;
    toY -= y;
    y = 0;
  }
  rowsLeft = std::min(rowsLeft, height_ - y);
  while (rowsLeft > 0) {
    const int inStrip = y % StripRows;
    const int rows = std::min(rowsLeft, StripRows - inStrip);
    SDL_Rect part{source.x, inStrip, source.w, rows};
    SDL_Rect to{destination.x, toY, 0, 0};
    SDL_BlitSurface(strips_[static_cast<size_t>(y / StripRows)], &part, target, &to);
    y += rows;
    toY += rows;
    rowsLeft -= rows;
  }
}
