#include "core/Video.h"

#include <SDL_opengl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Picture.h"
#include "core/ScreenGeometry.h"

namespace {
// Names in GL_RENDERER of rasterizers that run on the processor.
constexpr const char* SoftwareRasterizers[] = {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"};
}  // namespace

Video::~Video() { close(); }

bool Video::rasterizesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  std::string lower(reinterpret_cast<const char*>(name));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* rasterizer : SoftwareRasterizers)
    if (lower.find(rasterizer) != std::string::npos) return true;
  return false;
}

void Video::openRenderer(Uint32 flags) {
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) return;
  SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
}

int Video::windowScale(int usableWidth, int usableHeight) {
  const int across = (usableWidth - DecorationWidth) / ScreenWidth;
  const int down = (usableHeight - DecorationHeight) / ScreenHeight;
  const int scale = across < down ? across : down;
  return scale < 1 ? 1 : scale;
}

void Video::open(const char* title) {
#ifdef __EMSCRIPTEN__
  // In a browser the page scales the canvas by whole numbers to fit the tab:
  // the window is the picture itself.
  scale_ = 1;
#else
  // The usable area leaves out the desktop's panels and docks; a window as
  // high as the whole display would put its title bar under them.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) usable = {0, 0, desktop.w, desktop.h};
  }
  scale_ = windowScale(usable.w, usable.h);
#endif
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenWidth * scale_,
                             ScreenHeight * scale_, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    std::fprintf(stderr, "varnel: cannot open the window: %s\n", SDL_GetError());
    return;
  }
  openRenderer(SDL_RENDERER_ACCELERATED);
  if (renderer_ && !rasterizesInSoftware(renderer_)) return;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  // The window's surface must not itself be a texture of a software GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window_)) {
    windowSurface_ = true;
    return;
  }
  // The last resort: SDL's own software renderer.
  openRenderer(SDL_RENDERER_SOFTWARE);
  if (!renderer_) std::fprintf(stderr, "varnel: cannot create a renderer: %s\n", SDL_GetError());
}

void Video::setIcon(const char* path) {
  if (!window_) return;
  SDL_Surface* icon = loadPicture(path, false);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Video::present(SDL_Surface* screen) {
  if (!screen) return;
  if (windowSurface_) {
    // Fetched every frame: a resize or full screen replaces the surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    scaler_.draw(screen, surface);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (!renderer_ || !texture_) return;
  SDL_RenderClear(renderer_);
  SDL_UpdateTexture(texture_, nullptr, screen->pixels, screen->pitch);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Video::goFullscreen() {
#ifndef __EMSCRIPTEN__
  if (!window_) return;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) SDL_SetWindowSize(window_, desktop.w, desktop.h);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
  // In a browser the page goes full screen itself (its button, F11), as only
  // a key or a click may ask for it, and scales the canvas as before.
}

void Video::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  windowSurface_ = false;
}
