#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "info/EndState.h"
#include "info/SpriteCells.h"
#include "info/SheetId.h"
#include "stage/StageAssets.h"
#include "stage/StageEntities.h"
#include "stage/StageScreen.h"
#include "stage/StageTiles.h"

class Player;

// The scene in which the game is played: the frame (the entity pass between
// the two tile layers, screen switches, pause, messages, the end of the
// stage, the status bar) over what the stage loaded (`assets`), the current
// screen's tiles (`tiles`) and what lives on it (`entities`). Entities reach
// all three through their `stage` pointer.
class Stage : public Scene {
 public:
  Stage(Game* game, int32_t stageNumber);
  ~Stage() override;
  void update() override;
  const char* name() const override { return "Stage"; }
  void describe(nlohmann::json& out) const override;

  int32_t stageNumber() const { return stageNumber_; }
  int32_t currentScreen() const { return currentScreen_; }
  int32_t screenCount() const;

  // Screens and the frame
  void loadScreen(int32_t n);
  void checkScreenExit();
  void drawSprite(SheetId sheet, SDL_Rect src, SDL_Rect dst) { assets_.drawSprite(sheet, src, dst); }
  // A named cell with its top-left at (x, y).
  void drawSprite(const SpriteCell& cell, int32_t x, int32_t y);
  void requestPause();
  void setMessage(const char* text);
  void setEndState(EndState kind);
  void requestPassage();
  bool passageRequested() const { return passageRequested_; }
  EndState endState() const { return endState_; }
  bool paused() const { return paused_; }

  StageEntities& entities() { return entities_; }
  const StageEntities& entities() const { return entities_; }
  Player* player() const { return entities_.player(); }
  StageTiles& tiles() { return tiles_; }
  const StageTiles& tiles() const { return tiles_; }
  // Whether a wall of the current screen touches the rectangle: the sight
  // test of soldiers and of the demo pilot.
  bool rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const { return tiles_.rectHitsWall(x, y, w, h); }

  // For tests and tools: the screen records as loaded (with erased spawn
  // cells) and the play-area surface.
  const std::vector<StageScreen>& screens() const { return assets_.screens(); }
  SDL_Surface* playSurface() const { return assets_.playSurface(); }
  // Why the stage cannot be played (no screens, no player start), or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  void drawStatusBar();
  void drawMessage();
  void keepPlayPicture();
  void runEndSequence();

  // Declared in this order so that the entities go first, while the tiles
  // and pictures they may touch on the way out still exist.
  StageAssets assets_;
  StageTiles tiles_;
  StageEntities entities_;
  bool playKept_ = false;
  std::string refusal_;
  int32_t stageNumber_;
  int32_t currentScreen_ = 0;
  EndState endState_ = EndState::None;
  int32_t endTimer_ = 0;
  bool paused_ = false;
  bool startLatch_ = false;
  bool passageRequested_ = false;
  char message_[35] = {};
};
