#include "stage/StageAssets.h"

#include <cstdio>
#include <utility>

#include "core/DataFiles.h"
#include "core/Picture.h"
#include "core/ScreenGeometry.h"
#include "core/TraceLog.h"
#include "stage/StageFile.h"
#include "stage/TileGrid.h"

namespace {

// The stage's tilesets, by the index its screens name them with.
constexpr ArtId Tilesets[] = {ArtId::Outdoors, ArtId::Indoors, ArtId::Base};
static_assert(std::size(Tilesets) == StageAssets::TilesetCount);

}  // namespace

StageAssets::~StageAssets() {
  for (SDL_Surface*& tileset : tilesets_) SDL_FreeSurface(std::exchange(tileset, nullptr));
  SDL_FreeSurface(std::exchange(playSurface_, nullptr));
  SDL_FreeSurface(std::exchange(keptPlay_, nullptr));
}

void StageAssets::load(const char* path, SDL_Surface* screen) {
  loadFile(path);
  // Play is composed straight into the screen below the status bar, through
  // a surface that shares the screen's pixels; a copy is kept only while
  // play stands still.
  if (screen) {
    playSurface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(screen->pixels) + StatusBarHeight * screen->pitch,
                                           PlayWidth, PlayHeight, 32, screen->pitch, screen->format->format);
    keptPlay_ = SDL_CreateRGBSurfaceWithFormat(0, PlayWidth, PlayHeight, 32, screen->format->format);
  }
  loadPictures();
}

void StageAssets::loadFile(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    TraceLog::print("ERROR: \"%s\" doesn't exist\n", path);
    return;
  }
  StageFile stageFile;
  stageFile.read(file);
  std::fclose(file);
  name_ = std::move(stageFile.name);
  screens_ = std::move(stageFile.screens);
}

void StageAssets::loadPictures() {
  for (int i = 0; i < TilesetCount; ++i) tilesets_[i] = loadPicture(Tilesets[i]);
  for (int i = 0; i < SheetCount; ++i) sheets_[i].load(dataPath(SheetArt[i]).c_str());
}

SDL_Surface* StageAssets::tileset(int32_t index) const {
  return index >= 0 && index < TilesetCount ? tilesets_[index] : nullptr;
}

void StageAssets::drawSprite(SheetId sheet, SDL_Rect src, SDL_Rect dst) {
  const auto index = static_cast<int32_t>(sheet);
  if (index < 0 || index >= SheetCount) return;
  sheets_[index].draw(src, playSurface_, dst);
}
