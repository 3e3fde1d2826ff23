#pragma once
#include <SDL.h>

// The window and what shows the screen surface in it: the platform edge of
// drawing. Everything else draws into software surfaces.
class Video {
 public:
  Video() = default;
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // Opens the window at the largest whole scale of 256 x 240 that the
  // desktop height allows, and a renderer that keeps that logical size.
  void open(const char* title);
  // Uploads the screen surface and shows it.
  void present(SDL_Surface* screen);
  void goFullscreen();
  int scale() const { return scale_; }
  SDL_Window* window() const { return window_; }
  void close();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int scale_ = 1;
};
