#pragma once
// A stage built in code for the interactive objects' tests: screens of plain
// floor written with the stage writer into a scratch data tree, a real Game
// and Stage, and the player put wherever a test needs it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Player.h"
#include "stage/Stage.h"
#include "stage/StageFile.h"
#include "ScratchData.h"
#include "../stage_fixtures.h"

namespace objects {

constexpr uint8_t Floor = fixtures::Floor;
constexpr uint8_t PlayerStart = 1;

struct Cell {
  int column;
  int row;
};

// The foot box's top-left that puts the 10 x 8 box at this pixel.
inline SDL_Rect cellCentre(Cell cell) { return SDL_Rect{16 * cell.column + 8, 16 * cell.row + 8, 0, 0}; }

// A floor screen with the player's start in the bottom-left corner region.
inline StageScreen floorScreen(int8_t gridX = 0, int8_t gridY = 0, uint8_t layer = 0, uint8_t tileset = 0) {
  StageScreen screen = fixtures::openScreen(gridX, gridY, layer, tileset);
  screen.spawn[StageScreen::index(2, 10)] = PlayerStart;
  return screen;
}

inline void put(StageScreen& screen, Cell cell, uint8_t spawnCode) {
  screen.spawn[StageScreen::index(cell.column, cell.row)] = spawnCode;
}

class ObjectStage : public ::testing::Test {
 protected:
  ScratchData data;
  std::unique_ptr<Game> game;
  FrameTrace trace;
  std::unique_ptr<Stage> stage;

  void TearDown() override {
    stage.reset();
    game.reset();
  }

  void writeStage(int number, const std::vector<StageScreen>& screens) {
    StageFile file;
    file.name = "objects";
    file.screens = screens;
    std::string error;
    ASSERT_TRUE(file.write(data.stagePath(number).string(), error)) << error;
  }

  void startGame() {
    game = std::make_unique<Game>();
    ASSERT_TRUE(game->started());
    game->setTrace(&trace);
  }

  // The stage as a scene of its own, updated pass by pass by the test.
  void build(int number, const std::vector<StageScreen>& screens) {
    writeStage(number, screens);
    startGame();
    stage = std::make_unique<Stage>(game.get(), number);
    ASSERT_NE(stage->player(), nullptr);
  }

  Player& player() { return *stage->player(); }

  // Puts the player's foot box at (x, y) facing `direction`.
  void placePlayer(int x, int y, int direction) {
    player().setBox(x, y, 10, 8);
    player().direction = direction;
  }

  // Stands the player in the cell below `object`, touching the top rows of
  // that cell, as a player walking up against a wall does.
  void standBelow(Cell object, int direction) { placePlayer(16 * object.column + 3, 16 * object.row + 16, direction); }

  // One entity pass, the recorded sounds starting empty.
  void pass() {
    trace.clear();
    stage->entities().update();
  }

  template <class T>
  T* find() {
    for (const auto& entity : stage->entities())
      if (auto* found = dynamic_cast<T*>(entity.get())) return found;
    return nullptr;
  }

  nlohmann::json stageState() const {
    nlohmann::json out = nlohmann::json::object();
    stage->describe(out);
    return out;
  }

  bool soundPlayed(int sound) const {
    for (int s : trace.sounds)
      if (s == sound) return true;
    return false;
  }
};

}  // namespace objects
