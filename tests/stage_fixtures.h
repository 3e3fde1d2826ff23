#pragma once
// Stages for the stage, collision, actor and player tests, built in code with
// the stage writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Player.h"
#include "stage/Stage.h"
#include "stage/StageFile.h"
#include "stage/StageScreen.h"
#include "support/ScratchData.h"

namespace fixtures {

constexpr uint8_t Floor = 1;
constexpr uint8_t Wall = 40;

// A screen of plain floor with nothing on it.
inline StageScreen openScreen(int8_t gridX = 0, int8_t gridY = 0, uint8_t layer = 0, uint8_t tileset = 0) {
  StageScreen screen;
  screen.gridX = gridX;
  screen.gridY = gridY;
  screen.gridLayer = layer;
  screen.tileset = tileset;
  screen.base.fill(Floor);
  return screen;
}

inline void put(std::array<uint8_t, StageScreen::Cells>& layer, int column, int row, uint8_t code) {
  layer[StageScreen::index(column, row)] = code;
}

inline void writeStage(const ScratchData& data, int number, const StageFile& file) {
  std::string error;
  ASSERT_TRUE(file.write(data.stagePath(number).string(), error)) << error;
}

// Standard output printed while `body` runs.
template <typename Body>
std::string captureStdout(Body&& body) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  body();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Requests stage `number` and runs the transition; the stage once it is the
// current scene, else null.
inline Stage* enterStage(Game& game, int number) {
  game.requestScene(SceneId::Stage, number);
  for (int i = 0; i < 40 && game.pendingScene() != 0; ++i) game.runFrame();
  return dynamic_cast<Stage*>(game.currentScene());
}

// One screen with the player's start in cell (column, row), as a whole stage.
inline StageFile oneScreenStage(int column = 7, int row = 6, uint8_t tileset = 0) {
  StageFile file;
  file.name = "test";
  StageScreen screen = openScreen(0, 0, 0, tileset);
  put(screen.spawn, column, row, 1);
  file.screens = {screen};
  return file;
}

inline void holdOnly(Game& game, std::initializer_list<Button> held) {
  for (int i = 0; i < ButtonCount; ++i) game.setButton(static_cast<Button>(i), false);
  for (Button b : held) game.setButton(b, true);
}

// Places the player's foot box at pixel (x, y).
inline void placePlayer(Stage& stage, int32_t x, int32_t y) {
  Player* player = stage.player();
  player->pos = {16 * x, 16 * y, 0, 0};
  player->syncBox();
}

}  // namespace fixtures
