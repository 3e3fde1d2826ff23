/*
 * Saves a surface as a PNG through the atomic writer; the lambda returns an empty string when
 * IMG_SavePNG succeeds and SDL_image's error message otherwise.
 */
#include "core/PicturePng.h"

#include <SDL_image.h>

#include "core/AtomicFile.h"

void savePicturePng(SDL_Surface* picture, const std::string& path) {
  writeFileAtomically(path, [picture](const std::string& temporary) {
    return IMG_SavePNG(picture, temporary.c_str()) == 0 ? std::string()
                                                        : std::string("cannot write: ") + IMG_GetError();
  });
}
