#pragma once
#include <SDL.h>

// Shows the 256 x 240 screen in a window's own surface at the largest whole
// scale that fits, centred on black: the picture a renderer with a logical
// size and integer scaling gives, made without one. Used where the only
// renderer would rasterize on the processor anyway (no GPU, a virtual
// display), where a plain pixel copy costs a fraction of its work.
class ScreenScaler {
 public:
  // The whole scale of `screen` that fits `window` (at least 1) and the
  // top left corner that centres it.
  static int scaleFor(const SDL_Surface* screen, const SDL_Surface* window);
  static SDL_Point originFor(const SDL_Surface* screen, const SDL_Surface* window, int scale);

  // Draws `screen` into `window`. The borders around the picture are made
  // black whenever the window's size changes (they never change otherwise).
  void draw(SDL_Surface* screen, SDL_Surface* window);

 private:
  static void replicate(SDL_Surface* screen, SDL_Surface* window, int scale, SDL_Point origin);

  int knownWidth_ = -1;
  int knownHeight_ = -1;
  const SDL_Surface* knownWindow_ = nullptr;
};
