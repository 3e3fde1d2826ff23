#include "core/Video.h"

#include <cstdio>

namespace {
constexpr int ScreenWidth = 256;
constexpr int ScreenHeight = 240;
}  // namespace

Video::~Video() { close(); }

void Video::open(const char* title) {
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  scale_ = desktop.h / ScreenHeight;
  // A desktop lower than the picture still gets a window of the picture's size.
  if (scale_ < 1) scale_ = 1;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenWidth * scale_,
                             ScreenHeight * scale_, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    std::fprintf(stderr, "varnel: cannot open the window: %s\n", SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Virtual machines, remote desktops and the dummy driver have no
  // accelerated renderer; the software one shows the same picture.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "varnel: cannot create a renderer: %s\n", SDL_GetError());
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                               ScreenHeight);
}

void Video::present(SDL_Surface* screen) {
  if (!renderer_ || !texture_ || !screen) return;
  SDL_RenderClear(renderer_);
  SDL_UpdateTexture(texture_, nullptr, screen->pixels, screen->pitch);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Video::goFullscreen() {
  if (!window_) return;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) SDL_SetWindowSize(window_, desktop.w, desktop.h);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Video::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}
