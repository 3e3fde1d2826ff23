// Ways out of a screen: exits that end the stage or give it up, and passages
// between the outside and the inside of a building.
#include <gtest/gtest.h>

#include "entities/Exit.h"
#include "entities/Passage.h"
#include "support/ObjectStage.h"

namespace {

using namespace objects;

constexpr uint8_t LeavingExit = 2;
constexpr uint8_t ClearingExit = 3;
constexpr uint8_t PassageCode = 4;

class Exits : public ObjectStage {
 protected:
  // Starts the game on the stage, as the world map would.
  void enterStage(int number, const StageScreen& screen) {
    writeStage(number, {screen});
    startGame();
    game->requestScene(SceneId::Stage, number);
    for (int i = 0; i < 30 && game->pendingScene() != 0; ++i) game->runFrame();
    ASSERT_STREQ(game->currentScene()->name(), "Stage");
  }

  Stage& current() { return *static_cast<Stage*>(game->currentScene()); }

  Exit* exitOnScreen() {
    for (const auto& entity : current().entities())
      if (auto* exit = dynamic_cast<Exit*>(entity.get())) return exit;
    return nullptr;
  }

  void putPlayerOn(const Entity& object) {
    Player& player = *current().player();
    player.setBox(object.box.x, object.box.y, 10, 8);
  }
};

// Each case puts a leaving exit in one cell of an empty screen of 16 by 13 cells, each 16 pixels
// square, so the screen is 256 by 208 pixels. A cell on a side edge becomes a strip 4 pixels wide
// along that whole side, for example column 15 gives x = 256 - 4 = 252. Top and bottom cells,
// corners included, become a 4-pixel strip across the full width. An inner cell keeps its own 16
// by 16 box.
TEST_F(Exits, EdgeExitsWatchTheWholeEdgeAndCornersTakeTheHorizontalStrip) {
  struct Case {
    const char* where;
    Cell cell;
    SDL_Rect box;
  };
  const Case cases[] = {
      {"left edge", {0, 5}, {0, 0, 4, 208}},
      {"right edge", {15, 7}, {252, 0, 4, 208}},
      {"top edge", {6, 0}, {0, 0, 256, 4}},
      {"bottom edge", {9, 12}, {0, 204, 256, 4}},
      {"top-left corner", {0, 0}, {0, 0, 256, 4}},
      {"top-right corner", {15, 0}, {0, 0, 256, 4}},
      {"bottom-left corner", {0, 12}, {0, 204, 256, 4}},
      {"bottom-right corner", {15, 12}, {0, 204, 256, 4}},
      {"inside", {5, 5}, {80, 80, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    StageScreen screen = floorScreen();
    put(screen, c.cell, LeavingExit);
    build(0, {screen});
    const Exit* exit = find<Exit>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->box.x, c.box.x);
    EXPECT_EQ(exit->box.y, c.box.y);
    EXPECT_EQ(exit->box.w, c.box.w);
    EXPECT_EQ(exit->box.h, c.box.h);
    // pos is the box corner in sixteenths of a pixel, for example the right edge's x of 252 gives
    // 4032.
    EXPECT_EQ(exit->pos.x, 16 * c.box.x);
    EXPECT_EQ(exit->pos.y, 16 * c.box.y);
    // Each case builds a fresh stage and game, so the next build starts from nothing.
    stage.reset();
    game.reset();
  }
}

// The exit's cell is (15, 3), at y 48 to 63, but the player stands at y 190. Its 10-wide box
// starting at x 246 reaches x 255 and so overlaps the strip at 252 to 255.
TEST_F(Exits, EdgeStripIsReachedAnywhereAlongTheEdge) {
  StageScreen screen = floorScreen();
  put(screen, {15, 3}, LeavingExit);
  build(0, {screen});
  placePlayer(246, 190, Right);  // far from the exit's own cell, at the edge
  pass();
  EXPECT_EQ(game->pendingScene(), static_cast<int>(SceneId::Map));
}

// A clearing exit first sets the Cleared end state and leaves the scene switch to the end
// sequence, which is given up to 200 frames. Only after that are the stage marked cleared and its
// 1200 points banked onto the 300 already held, giving 1500.
TEST_F(Exits, AClearingExitEndsTheStageAsWon) {
  StageScreen screen = floorScreen();
  put(screen, {5, 5}, ClearingExit);
  enterStage(3, screen);
  game->progress.stageScore = 1200;
  game->progress.bankedScore = 300;
  ASSERT_NE(exitOnScreen(), nullptr);
  putPlayerOn(*exitOnScreen());
  game->runFrame();
  EXPECT_EQ(current().endState(), EndState::Cleared);
  EXPECT_EQ(game->pendingScene(), 0) << "the end sequence runs first";
  for (int i = 0; i < 200 && game->pendingScene() == 0; ++i) game->runFrame();
  EXPECT_EQ(game->pendingScene(), static_cast<int>(SceneId::Map));
  EXPECT_EQ(game->progress.stageCleared[3], 1);
  EXPECT_EQ(game->progress.bankedScore, 1500);
  EXPECT_EQ(game->progress.stageScore, 0);
}

// A leaving exit asks for the map on the same frame, with no end state. The visit's stage score is
// dropped, the banked score stays, and no stage's cleared flag changes.
TEST_F(Exits, ALeavingExitSendsBackToTheMapAndLosesThisVisitsPoints) {
  StageScreen screen = floorScreen();
  put(screen, {5, 5}, LeavingExit);
  enterStage(3, screen);
  game->progress.stageCleared[1] = 1;
  game->progress.stageScore = 1200;
  game->progress.bankedScore = 300;
  ASSERT_NE(exitOnScreen(), nullptr);
  putPlayerOn(*exitOnScreen());
  game->runFrame();
  EXPECT_EQ(game->pendingScene(), static_cast<int>(SceneId::Map)) << "at once";
  EXPECT_EQ(game->progress.stageScore, 0);
  EXPECT_EQ(game->progress.bankedScore, 300) << "points of cleared stages stay";
  EXPECT_EQ(current().endState(), EndState::None);
  for (int i = 0; i < 30 && game->pendingScene() != 0; ++i) game->runFrame();
  EXPECT_EQ(game->currentScene(), game->mapScene());
  EXPECT_EQ(game->progress.stageCleared[3], 0);
  EXPECT_EQ(game->progress.stageCleared[1], 1);
}

// The second argument list of build is the stage's screens in order, so the outside is screen 0
// and the inside is screen 1. The two floorScreen calls differ only in their third argument.
class Passages : public ObjectStage {
 protected:
  // Outside and inside of one building, a passage on each.
  void buildBuilding(std::vector<Cell> insidePassages) {
    StageScreen outside = floorScreen(0, 0, 0);
    put(outside, {5, 5}, PassageCode);
    StageScreen inside = floorScreen(0, 0, 1);
    for (Cell cell : insidePassages) put(inside, cell, PassageCode);
    build(0, {outside, inside});
  }

  // A frame's entity pass and its screen-exit test, as the stage runs them.
  void frame() {
    // Only checkScreenExit performs the switch to the other screen. A passage that has taken the
    // player shows up in currentScreen only after it runs.
    pass();
    stage->checkScreenExit();
  }
};

TEST_F(Passages, APassageWithoutATravellerIsUnlocked) {
  buildBuilding({{5, 5}});
  const Passage* passage = find<Passage>();
  ASSERT_NE(passage, nullptr);
  EXPECT_FALSE(passage->arrivalLock);
  // The player's start box x is 2 * 16 + 3 = 35, away from the passage cell at (5, 5).
  EXPECT_EQ(player().box.x, 2 * 16 + 3) << "the player stays on its start";
}

TEST_F(Passages, ArrivalIsLockedUntilThePlayerStepsOffAndOnAgain) {
  buildBuilding({{8, 6}});
  // The point (83, 84) lies in the outside passage's cell (5, 5), which spans 80 to 95 on each
  // axis.
  placePlayer(5 * 16 + 3, 5 * 16 + 4, Up);
  frame();
  ASSERT_EQ(stage->currentScreen(), 1);
  Passage* arrival = find<Passage>();
  ASSERT_NE(arrival, nullptr);
  EXPECT_TRUE(arrival->arrivalLock);
  EXPECT_EQ(player().pos.x, 16 * 16 * 8) << "the foot box moved to the passage cell's corner";
  EXPECT_EQ(player().pos.y, 16 * 16 * 6);
  EXPECT_EQ(player().box.x, 128);
  EXPECT_EQ(player().box.y, 96);

  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(stage->currentScreen(), 1) << "standing on the arrival passage sends nobody back";
  EXPECT_TRUE(arrival->arrivalLock);

  // At (131, 128) the player is in row 8, off the arrival passage in row 6. The next frame clears
  // the lock without sending the player anywhere.
  placePlayer(8 * 16 + 3, 8 * 16, Down);  // stepped off
  frame();
  EXPECT_FALSE(arrival->arrivalLock);
  EXPECT_EQ(stage->currentScreen(), 1);
  placePlayer(8 * 16 + 3, 6 * 16 + 4, Up);  // and on again
  frame();
  EXPECT_EQ(stage->currentScreen(), 0);
}

TEST_F(Passages, OfSeveralPassagesTheLastSpawnedTakesThePlayer) {
  // Spawning goes column by column, each column from the top, so the order is (3, 7), then (9, 2),
  // then (9, 3). The last of these takes the player, which puts the box at 144, 48. That passage
  // is the last entity and reports itself locked.
  buildBuilding({{9, 3}, {3, 7}, {9, 2}});
  placePlayer(5 * 16 + 3, 5 * 16 + 4, Up);
  frame();
  ASSERT_EQ(stage->currentScreen(), 1);
  EXPECT_EQ(player().box.x, 9 * 16);
  EXPECT_EQ(player().box.y, 3 * 16) << "column by column, each from the top: (9, 3) comes last";
  nlohmann::json out = nlohmann::json::object();
  stage->entities().back()->describe(out);
  EXPECT_EQ(out["type"], "Passage");
  EXPECT_EQ(out["arrivalLock"], true);
}

}  // namespace
