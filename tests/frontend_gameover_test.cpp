// The game over screen: the continue menu and its latch, the three ways out,
// the music and the play time.
#include "frontend_fixture.h"
#include "scenes/GameOver.h"

namespace {

using GameOverScreen = Frontend;

// Each step holds its buttons for one frame. The latch is set while Up, Down or Select is held and
// clears only when none is, and the selection switches, with one item sound, only on a press made
// while the latch is clear. No step may start a scene change.
TEST_F(GameOverScreen, EachPressSwitchesTheMenuOnce) {
  enter(SceneId::GameOver);
  struct Step {
    std::vector<Button> held;
    int selection;
    bool latch;
    bool sound;
    const char* what;
  };
  const Step steps[] = {
      {{}, 0, false, false, "nothing held"},
      {{Button::Down}, 1, true, true, "Down switches"},
      {{Button::Down}, 1, true, false, "held: no repeat"},
      {{}, 1, false, false, "released"},
      {{Button::Up}, 0, true, true, "Up switches the same way"},
      {{Button::Up, Button::Select}, 0, true, false, "a second button while one is held"},
      {{Button::Select}, 0, true, false, "still not all released"},
      {{}, 0, false, false, "released"},
      {{Button::Select}, 1, true, true, "Select switches"},
      {{}, 1, false, false, "released"},
      {{Button::Down}, 0, true, true, "back to CONTINUE"},
      {{Button::Left, Button::Right, Button::Start, Button::KeyA}, 0, false, false, "other buttons release the latch"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    hold(step.held);
    game.runFrame();
    EXPECT_EQ(scene<GameOver>().selection(), step.selection);
    EXPECT_EQ(scene<GameOver>().menuLatch(), step.latch);
    EXPECT_EQ(soundCount(SoundItem), step.sound ? 1 : 0);
    EXPECT_EQ(game.pendingScene(), 0);
  }
}

// The menu is drawn before the frame's input moves the selection, so the cursor reaches its new
// row a frame after the press.
TEST_F(GameOverScreen, CursorFollowsTheSelectionFromTheNextFrame) {
  enter(SceneId::GameOver);
  game.runFrame();
  EXPECT_TRUE(drew(11, 12, "TRY AGAIN!"));
  EXPECT_TRUE(drew(14, 14, "[\\02"));
  EXPECT_TRUE(drew(11, 17, "CONTINUE"));
  EXPECT_TRUE(drew(11, 18, "BACK TO MAP"));
  EXPECT_TRUE(drew(10, 17, ">"));
  hold({Button::Down});
  game.runFrame();
  EXPECT_TRUE(drew(10, 17, ">")) << "drawn before the move";
  game.runFrame();
  EXPECT_TRUE(drew(10, 18, ">"));
  EXPECT_FALSE(drew(10, 17, ">"));
}

TEST_F(GameOverScreen, ThreeWaysOut) {
  struct Case {
    const char* what;
    int lives;
    bool backToMap;
    Button press;
    SceneId next;
    int livesAfter;
    bool newGame;
  };
  // A try takes a life (2 to 1, 1 to 0); with none left, Fire or A starts a new game whose lives
  // are 2.
  const Case cases[] = {
      {"CONTINUE", 2, false, Button::Fire, SceneId::Stage, 1, false},
      {"CONTINUE with the last life", 1, false, Button::Fire, SceneId::Stage, 0, false},
      {"BACK TO MAP", 2, true, Button::Fire, SceneId::Map, 1, false},
      {"GAME OVER with Fire", 0, false, Button::Fire, SceneId::Title, 2, true},
      {"GAME OVER with the A key", 0, false, Button::KeyA, SceneId::Title, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from reset progress, and hold({}) stops the last case's press from carrying
    // into this one.
    game.resetProgress();
    Progress& p = game.progress;
    p.lives = c.lives;
    p.health = 0;
    p.maxHealth = 5;
    p.stageScore = 1200;
    p.bankedScore = 40000;
    p.ammo = 3;
    p.weaponAmmo = 9;
    p.stageCleared[3] = 1;
    hold({});
    enter(SceneId::GameOver);
    // One frame of Down moves the selection to BACK TO MAP before the press.
    if (c.backToMap) {
      hold({Button::Down});
      game.runFrame();
    }
    hold({c.press});
    game.runFrame();
    EXPECT_EQ(game.pendingScene(), static_cast<int>(c.next));
    EXPECT_EQ(p.lives, c.livesAfter);
    if (c.newGame) {
      EXPECT_EQ(p.bankedScore, 0);
      EXPECT_EQ(p.stageCleared[3], 0);
      EXPECT_EQ(p.maxHealth, 3);
    } else {
      EXPECT_EQ(p.health, 5) << "another try starts at full health";
      EXPECT_EQ(p.ammo, 20);
      EXPECT_EQ(p.weaponAmmo, 0);
      EXPECT_EQ(p.stageScore, 0);
      EXPECT_EQ(p.bankedScore, 40000);
      EXPECT_EQ(p.stageCleared[3], 1);
    }
  }
}

TEST_F(GameOverScreen, FinalScreenIgnoresTheMenuButtons) {
  game.progress.lives = 0;
  enter(SceneId::GameOver);
  for (Button b : {Button::Up, Button::Down, Button::Select, Button::Start, Button::Left}) {
    hold({b});
    game.runFrame();
    EXPECT_TRUE(drew(12, 15, "GAME OVER"));
    EXPECT_FALSE(drewAny("CONTINUE"));
    EXPECT_EQ(game.pendingScene(), 0);
    EXPECT_TRUE(trace.sounds.empty());
  }
}

TEST_F(GameOverScreen, MusicPlaysOnceAndPlayTimeRuns) {
  game.progress.playSeconds = 100;
  enter(SceneId::GameOver);
  const int seconds = game.progress.playSeconds;
  int ticks = 0;
  // A tick is counted before each frame whose counter is a multiple of 60; 180 frames give 3, and
  // play time must grow by the same 3 seconds while the game over music stays on throughout.
  for (int i = 0; i < 180; ++i) {
    ticks += game.frameCounter() % 60 == 0;
    game.runFrame();
    ASSERT_EQ(game.currentMusic(), MusicGameover);
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(game.progress.playSeconds, seconds + 3);
}

}  // namespace
