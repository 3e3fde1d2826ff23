#include "core/Picture.h"

#include <cstdio>

SDL_Surface* loadPicture(const char* path, bool keyed) {
  SDL_Surface* picture = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
  if (!picture) {
    std::fprintf(stderr, "varnel: cannot load picture %s: %s\n", path, SDL_GetError());
    return nullptr;
  }
  if (keyed) SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, PictureKey.r, PictureKey.g, PictureKey.b));
  return picture;
}
