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

  // Opens the window at windowScale() of the display's usable area, and what
  // presents into it.
  void open(const char* title);
  // The largest whole scale at which the 256 x 240 picture, plus room for a
  // title bar and borders, fits an area of this size (the desktop less its
  // panels); at least 1, so a tiny display still gets the picture itself.
  static int windowScale(int usableWidth, int usableHeight);
  // What windowScale() leaves for the window's decorations, which cannot be
  // measured before the window exists: above a common title bar and its
  // borders, and small enough that a 1024 x 768 display still gets 3.
  static constexpr int DecorationWidth = 16;
  static constexpr int DecorationHeight = 48;
  // The picture desktops show for the window (title bar, task switcher). A
  // missing one is named on standard error and the window keeps the
  // desktop's default.
  void setIcon(const char* path);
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
