#pragma once
// A stage built in code for the combat tests: one or more screens of open
// floor, written with the stage writer into a scratch data tree, entered
// through the real scene switcher and played frame by frame with runFrame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "core/Scene.h"
#include "entities/Bullet.h"
#include "entities/Player.h"
#include "stage/Stage.h"
#include "stage/StageFile.h"
#include "support/ScratchData.h"

class CombatStage {
 public:
  static constexpr uint8_t Floor = 1;
  static constexpr uint8_t Wall = 33;
  static constexpr uint8_t PlayerStart = 1;
  static constexpr uint8_t AlertZone = 5;

  // Screens side by side on one grid row, screen n at grid x = n.
  explicit CombatStage(int screens = 1) {
    file_.name = "combat";
    file_.screens.resize(screens);
    for (int n = 0; n < screens; ++n) {
      StageScreen& s = file_.screens[n];
      s.gridX = static_cast<int8_t>(n);
      s.base.fill(Floor);
    }
  }

  void spawn(int column, int row, uint8_t code, int screen = 0) {
    file_.screens[screen].spawn[StageScreen::index(column, row)] = code;
  }
  void wall(int column, int row, int screen = 0) { file_.screens[screen].base[StageScreen::index(column, row)] = Wall; }
  void path(int column, int row, std::vector<uint8_t> steps, int screen = 0) {
    file_.screens[screen].paths.push_back({static_cast<uint8_t>(16 * row + column), std::move(steps)});
  }

  // Writes the file, starts the game and switches to the stage. The stage is
  // loaded but has not run a frame yet. Use with ASSERT_NO_FATAL_FAILURE.
  void enter() {
    std::string error;
    ASSERT_TRUE(file_.write(data_.stagePath(0).string(), error)) << error;
    game_ = std::make_unique<Game>();
    ASSERT_TRUE(game_->started());
    game_->setTrace(&trace_);
    game_->requestScene(SceneId::Stage, 0);
    for (int i = 0; i < 40 && (game_->pendingScene() != 0 || !stage()); ++i) game_->runFrame();
    ASSERT_NE(stage(), nullptr);
    ASSERT_NE(stage()->player(), nullptr);
    // Stray enemy shots must not end a test with a game over.
    game_->progress.maxHealth = 99;
    game_->progress.health = 99;
  }

  Game& game() { return *game_; }
  Stage* stage() const { return dynamic_cast<Stage*>(game_->currentScene()); }
  Player& player() { return *stage()->player(); }

  // One frame of the real loop; the sounds it played are added to sounds().
  void frame() {
    game_->runFrame();
    sounds_.insert(sounds_.end(), trace_.sounds.begin(), trace_.sounds.end());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  const FrameTrace& lastFrame() const { return trace_; }
  std::vector<int>& sounds() { return sounds_; }
  int soundCount(int id) const {
    int n = 0;
    for (int s : sounds_) n += s == id;
    return n;
  }

  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> found;
    for (const auto& entity : stage()->entities())
      if (T* one = dynamic_cast<T*>(entity.get())) found.push_back(one);
    return found;
  }
  template <class T>
  T* first() const {
    const std::vector<T*> found = all<T>();
    return found.empty() ? nullptr : found.front();
  }

  // A player's bullet centred on (x, y), fired the way the player fires:
  // appended after every enemy, so it first moves in the next frame.
  void playerShot(int x, int y, int vx, int vy, bool heavy = false) {
    player().shoot(x, y, vx, vy, {.fromPlayer = true, .heavy = heavy, .fireSound = false});
  }
  // Moves the player's foot box so that its top-left is (x, y) in pixels.
  void placePlayer(int x, int y) {
    player().pos = {16 * x, 16 * y, 0, 0};
    player().syncBox();
  }

 private:
  ScratchData data_;
  StageFile file_;
  FrameTrace trace_;
  std::vector<int> sounds_;
  std::unique_ptr<Game> game_;
};
