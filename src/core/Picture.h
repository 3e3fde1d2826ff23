#pragma once
#include <SDL.h>

#include "info/ArtManifest.h"

// Loads a BMP from the data tree. With `keyed`, the colour (0, 128, 128)
// becomes transparent. A missing or broken file is reported on standard
// error and gives null; SDL's blits and frees accept null, so a missing
// picture simply draws nothing.
SDL_Surface* loadPicture(const char* path, bool keyed);
// The picture of an art manifest row, from its data file, keyed when its
// kind is drawn over others (tilesets, sprite sheets).
SDL_Surface* loadPicture(ArtId art);

// The colour that means "transparent" in tilesets and sprite sheets.
constexpr SDL_Color PictureKey{0, 128, 128, 255};
