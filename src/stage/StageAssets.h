#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SpriteSheet.h"
#include "info/SpriteCells.h"
#include "info/SheetId.h"
#include "stage/StageScreen.h"

// What a stage reads when it starts and frees when it ends: its file's
// screen records, its tilesets and sprite sheets, and the two surfaces play
// is drawn into. Of what was read, play changes only the records' spawn
// cells: erasing an entity clears its cell so it does not come back.
class StageAssets {
 public:
  static constexpr int TilesetCount = 3;

  StageAssets() = default;
  ~StageAssets();
  StageAssets(const StageAssets&) = delete;
  StageAssets& operator=(const StageAssets&) = delete;

  // Reads the stage file at `path`, then the pictures. Play is drawn into
  // `screen` below the status bar; without a screen nothing is drawn.
  void load(const char* path, SDL_Surface* screen);

  std::vector<StageScreen>& screens() { return screens_; }
  const std::vector<StageScreen>& screens() const { return screens_; }
  // The tileset picture for a screen record's tileset number, or null.
  SDL_Surface* tileset(int32_t index) const;
  // The screen's pixels below the status bar, shared with the screen.
  SDL_Surface* playSurface() const { return playSurface_; }
  // The last picture of play, shown while play stands still.
  SDL_Surface* keptPlay() const { return keptPlay_; }

  void drawSprite(SheetId sheet, SDL_Rect src, SDL_Rect dst);

 private:
  void loadFile(const char* path);
  void loadPictures();

  std::string name_;
  std::vector<StageScreen> screens_;
  std::array<SDL_Surface*, TilesetCount> tilesets_{};
  std::array<SpriteSheet, SheetCount> sheets_;
  SDL_Surface* playSurface_ = nullptr;
  SDL_Surface* keptPlay_ = nullptr;
};
