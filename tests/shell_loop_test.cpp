// The fixed-step loop, scene requests and transitions, and the progress
// record's bulk operations, on the real Game under the dummy drivers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "info/WeaponInfo.h"
#include "support/ScratchData.h"

namespace {

struct ShellLoop : ::testing::Test {
  ScratchData data;
  Game game;
};

// tick adds the time since the last pass and runs a frame only when the total is above 16 ms. A
// frame keeps the remainder mod 16, so 14 + 100 = 114 runs one frame and keeps 114 - 112 = 2.
TEST_F(ShellLoop, FrameRunsOnlyOnceMoreThanOneStepHasGathered) {
  struct Case {
    uint32_t now;
    bool frameRuns;
    int32_t accumulatorAfter;
  };
  // Times are absolute; each pass adds the time since the previous one.
  const Case cases[] = {
      {16, false, 16},  // exactly one step: not yet
      {17, true, 1},    // one more millisecond: a frame, 1 ms kept
      {30, false, 14},
      {130, true, 2},  // a 100 ms stall gives one frame, not six
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    const int32_t before = game.frameCounter();
    EXPECT_EQ(game.tick(c.now), c.frameRuns);
    EXPECT_EQ(game.frameCounter(), before + (c.frameRuns ? 1 : 0));
    EXPECT_EQ(game.tickAccumulator(), c.accumulatorAfter);
  }
}

// 100 ms is 6 × 16 + 4, so one frame runs and the 4 left over are kept.
TEST_F(ShellLoop, StallOfHundredMillisecondsRunsOneFrameAndKeepsFour) {
  EXPECT_TRUE(game.tick(100));
  EXPECT_EQ(game.frameCounter(), 1);
  EXPECT_EQ(game.tickAccumulator(), 4);
}

// frameTens reads 1 on frames 1 to 10 and 2 from frame 11.
TEST_F(ShellLoop, FrameTensCountsFromTheFirstFrame) {
  EXPECT_EQ(game.frameTens(), 0);
  game.runFrame();
  EXPECT_EQ(game.frameTens(), 1);
  for (int i = 0; i < 9; ++i) game.runFrame();
  EXPECT_EQ(game.frameTens(), 1);
  game.runFrame();
  EXPECT_EQ(game.frameTens(), 2);
}

// Frames from a request until the requested scene is current, and what the
// screen and the music do meanwhile.
int framesUntilSwitch(Game& game, SceneId sceneId, int stageNumber) {
  // Music is started first so each transition frame can show it stopped. The cap of 100 frames
  // ends a transition that never completes.
  game.playMusic(MusicMap, true);
  game.requestScene(sceneId, stageNumber);
  int frames = 0;
  while (game.pendingScene() != 0 && frames < 100) {
    game.runFrame();
    ++frames;
    EXPECT_EQ(game.currentMusic(), -1) << "music stopped on transition frame " << frames;
    const auto* pixels = static_cast<const uint32_t*>(game.screen()->pixels);
    // OR-ing the first, last and middle pixels of the 256 x 240 screen gives zero only when all
    // three are black.
    EXPECT_EQ(pixels[0] | pixels[256 * 240 - 1] | pixels[128 * 120], 0u) << "black on frame " << frames;
  }
  return frames;
}

TEST_F(ShellLoop, TransitionsShowTwentyBlackFramesAndOneBeforeGameOver) {
  struct Case {
    SceneId sceneId;
    int frames;
    const char* name;
  };
  // A game over switches after 1 frame, and every other scene here after 20.
  const Case cases[] = {{SceneId::Map, 20, "Map"},
                        {SceneId::GameOver, 1, "GameOver"},
                        {SceneId::Results, 20, "Results"},
                        {SceneId::Title, 20, "Title"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framesUntilSwitch(game, c.sceneId, -1), c.frames);
    ASSERT_NE(game.currentScene(), nullptr);
    EXPECT_STREQ(game.currentScene()->name(), c.name);
  }
}

// The same Map object comes back after a trip through Results, so the map's state outlives the
// switch.
TEST_F(ShellLoop, MapSceneIsKeptAcrossSwitches) {
  framesUntilSwitch(game, SceneId::Map, -1);
  Scene* map = game.currentScene();
  EXPECT_EQ(map, game.mapScene());
  framesUntilSwitch(game, SceneId::Results, -1);
  framesUntilSwitch(game, SceneId::Map, -1);
  EXPECT_EQ(game.currentScene(), map);
}

// A stage number of -1 leaves the pending stage at 6 while the pending scene changes.
TEST_F(ShellLoop, NegativeStageNumberKeepsThePendingStage) {
  game.requestScene(SceneId::Stage, 6);
  EXPECT_EQ(game.pendingStage(), 6);
  game.requestScene(SceneId::GameOver, -1);
  EXPECT_EQ(game.pendingStage(), 6);
  EXPECT_EQ(game.pendingScene(), 5);
}

TEST_F(ShellLoop, UnknownSceneKeepsTheCurrentOne) {
  Scene* before = game.currentScene();
  // An id with no scene is dropped: within 20 frames nothing is pending and the current scene
  // stays.
  game.requestScene(static_cast<SceneId>(9), -1);  // no such scene
  for (int i = 0; i < 20; ++i) game.runFrame();
  EXPECT_EQ(game.pendingScene(), 0);
  EXPECT_EQ(game.currentScene(), before);
}

TEST_F(ShellLoop, ResetProgressStartsANewGameAndRebuildsTheMap) {
  Progress& p = game.progress;
  // The fields are set by position. The walker is then moved right for 17 frames so a rebuilt map
  // can be told apart from the kept one.
  p = Progress{7, 9, 0, 1234, 5678, 99, 3, 12, Magnum, {}};
  p.stageCleared[4] = 1;
  // Walk the map's walker one cell away from where a new map puts it.
  framesUntilSwitch(game, SceneId::Map, -1);
  nlohmann::json start;
  game.mapScene()->describe(start);
  game.setButton(Button::Right, true);
  for (int i = 0; i < 17; ++i) game.runFrame();
  game.setButton(Button::Right, false);
  nlohmann::json moved;
  game.mapScene()->describe(moved);
  ASSERT_NE(moved["walker"], start["walker"]);
  framesUntilSwitch(game, SceneId::Results, -1);
  // Reset is called from Results, away from the map. It must restore health and maxHealth 3, lives
  // 2 and ammo 20, clear scores, seconds and stages, and rebuild the map.
  game.resetProgress();
  EXPECT_EQ(p.health, 3);
  EXPECT_EQ(p.maxHealth, 3);
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.stageScore, 0);
  EXPECT_EQ(p.bankedScore, 0);
  EXPECT_EQ(p.playSeconds, 0);
  EXPECT_EQ(p.ammo, 20);
  EXPECT_EQ(p.weaponAmmo, 0);
  EXPECT_EQ(p.weaponKind, Magnum) << "the weapon kind is only read while weaponAmmo > 0; it is kept";
  EXPECT_EQ(p.stageCleared, (std::array<uint8_t, 16>{}));
  ASSERT_NE(game.mapScene(), nullptr);
  nlohmann::json rebuilt;
  game.mapScene()->describe(rebuilt);
  EXPECT_EQ(rebuilt["walker"], start["walker"]) << "a new map puts the walker back on its start cell";
}

TEST_F(ShellLoop, LoseLifeStartsAnotherTry) {
  Progress& p = game.progress;
  p = Progress{0, 5, 1, 700, 900, 40, 2, 8, Rifle, {}};
  p.stageCleared[2] = 1;
  // Losing a life refills health to maxHealth, clears stageScore, resets ammo to 20 and weaponAmmo
  // to 0, and takes lives from 1 to 0. Banked score, seconds and cleared stages are kept.
  game.loseLife();
  EXPECT_EQ(p.health, 5);
  EXPECT_EQ(p.stageScore, 0);
  EXPECT_EQ(p.ammo, 20);
  EXPECT_EQ(p.weaponAmmo, 0);
  EXPECT_EQ(p.lives, 0);
  EXPECT_EQ(p.bankedScore, 900);
  EXPECT_EQ(p.playSeconds, 40);
  EXPECT_EQ(p.stageCleared[2], 1);
}

TEST_F(ShellLoop, QuitStillFinishesTheFrameItIsSeenIn) {
  game.requestScene(SceneId::Map, -1);
  // The 19 frames plus the one that sees Quit make the 20 a transition takes, so the switch lands
  // in the same frame that stops the loop.
  for (int i = 0; i < 19; ++i) game.runFrame();
  game.setButton(Button::Quit, true);
  game.runFrame();
  EXPECT_FALSE(game.running());
  EXPECT_STREQ(game.currentScene()->name(), "Map") << "the switch of that last frame still happened";
}

}  // namespace
