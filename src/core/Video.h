#pragma once
#include <SDL.h>

#include "core/ScreenScaler.h"

// The window and what shows the screen surface in it: the platform edge of
// drawing. Everything else draws into software surfaces.
//
// With a graphics processor, a renderer scales a streaming texture to the
// window. Without one (a virtual display, a machine with no GPU driver), a
// renderer would rasterize the scaled picture on the processor through a
// software GL, several times the work of the game itself; there the screen
// is scaled straight into the window's own surface instead. Both show the
// same picture: a whole multiple of 256 x 240, centred on black.
class Video {
 public:
  Video() = default;
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // Opens the window at the largest whole scale of 256 x 240 that the
  // desktop height allows, and what presents into it.
  void open(const char* title);
  // Shows the screen surface.
  void present(SDL_Surface* screen);
  void goFullscreen();
  int scale() const { return scale_; }
  SDL_Window* window() const { return window_; }
  void close();

 private:
  static bool rasterizesInSoftware(SDL_Renderer* renderer);
  void openRenderer(Uint32 flags);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool windowSurface_ = false;
  ScreenScaler scaler_;
  int scale_ = 1;
};
