#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/SpriteSheet.h"
#include "entities/Entity.h"
#include "stage/EndState.h"
#include "info/SpriteCells.h"
#include "stage/StageScreen.h"
#include "stage/TileCanvas.h"
#include "stage/TileMap.h"

class Bullet;
class Player;
class Soldier;

// The list the stage updates each frame: it must stay walkable while entities
// are appended at the back and while the one being updated is removed.
using EntityList = std::list<std::unique_ptr<Entity>>;
// Live bullets in creation order; not owning (each bullet adds and removes itself).
using BulletList = std::vector<Bullet*>;

// The scene in which the game is played: one stage file's screens, the
// current screen's tiles and entities, the player, the status bar.
class Stage : public Scene {
 public:
  // Clearing the last stage of the campaign starts the ending instead of the map.
  static constexpr int32_t FinalStage = 12;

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
  void drawSprite(SheetId sheet, SDL_Rect src, SDL_Rect dst);
  // A named cell with its top-left at (x, y).
  void drawSprite(const SpriteCell& cell, int32_t x, int32_t y);
  void requestPause();
  void setMessage(const char* text);
  void setEndState(EndState kind);
  void requestPassage();
  bool passageRequested() const { return passageRequested_; }
  EndState endState() const { return endState_; }
  bool paused() const { return paused_; }

  // Entity registry
  void spawnCell(int32_t column, int32_t row, int32_t code);
  void clearEntities();
  void updateEntities();
  void eraseEntity(int32_t id);
  Player* player() const { return player_.get(); }
  EntityList& entities() { return entities_; }
  BulletList& bullets() { return bullets_; }
  void setAlert(bool on) { alert_ = on; }
  bool alertActive() const { return alert_ && alertZone_; }

  // Tiles and collision on the current screen
  // Layer 0 covers the whole map surface (red where it has no floor);
  // layer 1 draws over it; other numbers draw nothing.
  void drawLayer(int32_t layer);
  bool collideTiles(Entity& entity, bool edgesBlock, bool projectile);
  bool rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const;
  void openDoorsOutside();
  void lasersOff();

  // For tests and tools: the screen records as loaded (with erased spawn
  // cells), the working tiles and the play-area surface.
  const std::vector<StageScreen>& screens() const { return screens_; }
  const TileMap& tiles() const { return tiles_; }
  SDL_Surface* mapSurface() const { return mapSurface_; }
  // Why the stage cannot be played (no screens, no player start), or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  static constexpr int TilesetCount = 3;

  void loadFile(const char* path);
  void loadPictures();
  void drawStatusBar();
  void drawMessage();
  void keepPlayPicture();
  void runEndSequence();
  void givePath(Soldier& soldier, int32_t cellId);

  std::string name_;
  std::vector<StageScreen> screens_;
  TileMap tiles_;
  TileCanvas tileCanvas_;
  SDL_Surface* mapSurface_ = nullptr;  // the screen's pixels below the status bar
  SDL_Surface* keptPlay_ = nullptr;    // the last picture of play, shown while it stands still
  bool playKept_ = false;
  std::array<SDL_Surface*, TilesetCount> tilesets_{};
  std::array<SpriteSheet, SheetCount> sheets_;
  std::string refusal_;
  int32_t stageNumber_;
  int32_t currentScreen_ = 0;
  EndState endState_ = EndState::None;
  int32_t endTimer_ = 0;
  bool paused_ = false;
  bool startLatch_ = false;
  bool passageRequested_ = false;
  char message_[35] = {};
  bool alert_ = false;
  bool alertZone_ = false;
  std::unique_ptr<Player> player_;
  EntityList entities_;
  BulletList bullets_;
};
