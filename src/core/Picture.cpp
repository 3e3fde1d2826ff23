#include "core/Picture.h"

#include <cstdio>

#include "core/DataFiles.h"

SDL_Surface* loadPicture(const char* path, bool keyed) {
  SDL_Surface* picture = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
  if (!picture) {
    std::fprintf(stderr, "varnel: cannot load picture %s: %s\n", path, SDL_GetError());
    return nullptr;
  }
  if (keyed) SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, PictureKey.r, PictureKey.g, PictureKey.b));
  // Pictures are blitted onto the screen's 32-bit surfaces hundreds of times
  // a frame (every tile, every sprite). Converted once here to that format,
  // with the transparent runs encoded, a blit is a few row copies instead of
  // a palette look-up and a key test per pixel. The key moves with the
  // conversion, so the same pixels show.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
  if (converted) {
    SDL_FreeSurface(picture);
    picture = converted;
    if (keyed) SDL_SetSurfaceRLE(picture, 1);
  }
  return picture;
}

SDL_Surface* loadPicture(ArtId art) { return loadPicture(dataPath(art).c_str(), isKeyed(artFile(art).kind)); }
