#pragma once
#include <SDL.h>

#include <string>

// Writes a surface as a PNG through the atomic writer (the harness's
// screenshots, the tools' review pictures). Throws std::runtime_error naming
// the file on failure. In a file of its own because the browser build, which
// has no SDL_image and writes no files, leaves it out.
void savePicturePng(SDL_Surface* picture, const std::string& path);
