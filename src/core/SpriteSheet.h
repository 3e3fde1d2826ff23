#pragma once
#include <SDL.h>

#include <vector>

// A keyed picture (sprites, tiles) cut into horizontal strips, each with its
// transparent runs encoded. SDL finds a source rectangle in an encoded
// picture by walking every run from the top row down, so a sprite low on a
// tall sheet used to pay for the whole sheet above it; a strip bounds that
// walk to its own few rows. Draws exactly what one blit of the whole
// picture would.
class SpriteSheet {
 public:
  static constexpr int StripRows = 16;

  SpriteSheet() = default;
  ~SpriteSheet();
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // Loads a BMP from the data tree, (0, 128, 128) transparent. A missing or
  // broken file is reported on standard error and draws nothing.
  void load(const char* path);
  bool loaded() const { return !strips_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Blits `source` of the picture to `target` with its top left corner at
  // (destination.x, destination.y), clipped as SDL_BlitSurface clips.
  void draw(SDL_Rect source, SDL_Surface* target, SDL_Rect destination) const;

 private:
  void free();

  std::vector<SDL_Surface*> strips_;
  int width_ = 0;
  int height_ = 0;
};
