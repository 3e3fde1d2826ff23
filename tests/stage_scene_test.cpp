// The stage frame as the player meets it: screen exits and passages, pause
// and its latch, messages, the end sequence with its banking, the status bar.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "stage_fixtures.h"

namespace {

using namespace fixtures;

// Each test gets its own scratch data, game and trace. The destructor detaches the trace while it
// is still alive: members are destroyed in reverse order, so the trace goes before the game, and
// the game must not keep a pointer to it.
struct StageScene : ::testing::Test {
  ScratchData data;
  Game game;
  FrameTrace trace;

  StageScene() { game.setTrace(&trace); }
  ~StageScene() override { game.setTrace(nullptr); }

  // Writes the stage file under the given number, then enters that stage through the game. Each
  // call starts the stage afresh, so a loop of cases never carries a screen or a player position
  // over from the last case.
  Stage* enter(int number, const StageFile& file) {
    writeStage(data, number, file);
    return enterStage(game, number);
  }
  // The JSON that describe() fills in; tests read keys such as "paused", "startLatch" and
  // "endTimer" from it.
  nlohmann::json state(const Stage& stage) const {
    nlohmann::json out;
    stage.describe(out);
    return out;
  }
  // True only for a traced text at exactly this cell whose whole string matches, so a longer or
  // shorter string drawn at the same cell does not count.
  bool drew(int x, int y, const std::string& text) const {
    for (const FrameTrace::Text& t : trace.texts)
      if (t.cellX == x && t.cellY == y && t.text == text) return true;
    return false;
  }
};

// Pitch is in bytes, so dividing by 4 gives the row stride in 32-bit pixels; a pitch of 1024 gives
// 256. The mask keeps the colour bytes only, so the top byte never affects a comparison.
uint32_t pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
}
// Masked the same way as pixel(), so the two compare directly.
uint32_t rgb(const SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b) {
  return SDL_MapRGB(s->format, r, g, b) & 0xFFFFFF;
}

// A 3 x 3 block of screens around (0, 0) on layer 0, numbered in file order
// as listed, each marked by its grid position; the player starts in the centre screen.
StageFile gridStage(const std::vector<std::pair<int, int>>& cells) {
  StageFile file;
  for (auto [x, y] : cells) {
    StageScreen screen = openScreen(static_cast<int8_t>(x), static_cast<int8_t>(y));
    file.screens.push_back(screen);
  }
  // The spawn goes only into the first listed screen, which becomes screen 0. Every caller lists
  // (0, 0) first, so the player begins there.
  put(file.screens[0].spawn, 7, 6, 1);
  return file;
}

// The box moves to the opposite edge: x 246 arrives at x 6 and x 0 at x 240; y 0 arrives at y 192
// and y 200 at y 8. At a corner both edges apply at once, so (246, 0) leads to grid (1, 1) at (6,
// 192).
TEST_F(StageScene, EdgeExitsArriveAtTheOppositeEdge) {
  struct Case {
    const char* what;
    int32_t x, y;              // the player's box before the frame
    int32_t gridX, gridY;      // where it arrives
    int32_t arriveX, arriveY;  // its box there
  };
  const Case cases[] = {
      {"right", 246, 100, 1, 0, 6, 100},
      {"left", 0, 100, -1, 0, 240, 100},
      {"top leads to y + 1", 100, 0, 0, 1, 100, 192},
      {"bottom leads to y - 1", 100, 200, 0, -1, 100, 8},
      {"corner: the diagonal neighbour", 246, 0, 1, 1, 6, 192},
  };
  const StageFile file = gridStage({{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage* stage = enter(1, file);
    placePlayer(*stage, c.x, c.y);
    holdOnly(game, {});
    game.runFrame();
    const StageScreen& now = stage->screens()[stage->currentScreen()];
    EXPECT_EQ(now.gridX, c.gridX);
    EXPECT_EQ(now.gridY, c.gridY);
    EXPECT_EQ(stage->player()->box.x, c.arriveX);
    EXPECT_EQ(stage->player()->box.y, c.arriveY);
    EXPECT_EQ(game.currentMusic(), MusicEscape) << "stage 1's track goes on";
  }
}

// With no screen at the target grid place the frame changes nothing: the player stays on screen 0
// and the box does not move, even though it sits on an edge.
TEST_F(StageScene, NoNeighbourMeansNoMove) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> screens;
    int32_t x, y;
  };
  const Case cases[] = {
      {"right edge, nothing at x + 1", {{0, 0}, {-1, 0}}, 246, 100},
      {"corner with only straight neighbours", {{0, 0}, {1, 0}, {0, 1}}, 246, 0},
      {"a screen of the same grid place is not a neighbour", {{0, 0}, {0, 0}}, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage* stage = enter(1, gridStage(c.screens));
    placePlayer(*stage, c.x, c.y);
    holdOnly(game, {});
    game.runFrame();
    EXPECT_EQ(stage->currentScreen(), 0);
    EXPECT_EQ(stage->player()->box.x, c.x);
    EXPECT_EQ(stage->player()->box.y, c.y);
  }
}

// The screens are 0 at (0, 0), 1 at (5, 5), 2 and 3 at (0, 0) on other layers. The passage takes
// screen 2, the first in file order at the same place on another layer, and not screen 3.
TEST_F(StageScene, PassageGoesToTheFirstOtherLayerAndOpensOutdoorDoors) {
  StageFile file = gridStage({{0, 0}, {5, 5}});
  StageScreen inside = openScreen(0, 0, 2, 0);
  put(inside.base, 3, 3, 81);
  put(inside.base, 4, 3, 73);
  file.screens.push_back(inside);
  file.screens.push_back(openScreen(0, 0, 3, 0));  // a later layer of the same place
  Stage* stage = enter(1, file);
  placePlayer(*stage, 100, 100);
  stage->requestPassage();
  holdOnly(game, {});
  game.runFrame();
  EXPECT_EQ(stage->currentScreen(), 2);
  EXPECT_FALSE(stage->passageRequested());
  // The live tile grid shows 7 and 65 where the screen record holds 81 and 73. The record itself
  // keeps its values, as the last check below shows.
  EXPECT_EQ(stage->tiles().grid().baseAt(3, 3), 7);
  EXPECT_EQ(stage->tiles().grid().baseAt(4, 3), 65);
  EXPECT_EQ(stage->player()->box.x, 100) << "no Passage here to place the player";
  EXPECT_EQ(stage->screens()[2].base[StageScreen::index(3, 3)], 81) << "the record is untouched";

  // From a place with no other layer, the request is simply dropped.
  stage->loadScreen(1);
  stage->requestPassage();
  game.runFrame();
  EXPECT_EQ(stage->currentScreen(), 1);
  EXPECT_FALSE(stage->passageRequested());
}

// The first frame runs with nothing held, so the stage is fully entered before the play time is
// read.
TEST_F(StageScene, PauseOncePerPressResumeOnTheNext) {
  Stage* stage = enter(1, oneScreenStage());
  holdOnly(game, {});
  game.runFrame();
  const int32_t seconds = game.progress.playSeconds;
  // Each step gives Start held or not, then what follows that frame: paused, the latch, the sounds
  // played, and whether PAUSE is drawn at cell (14, 15).
  struct Step {
    bool start;
    bool paused;
    bool latch;
    std::vector<int> sounds;
    bool pauseShown;
  };
  const Step steps[] = {
      {true, true, true, {SoundItem}, true},  // the player asks: pause, and that frame's Start does not resume
      {true, true, true, {}, true},           // still held: nothing
      {false, true, false, {}, true},         // released: the latch clears
      {false, true, false, {}, true},
      {true, false, true, {SoundItem}, true},  // pressed again: resume, after this frame's PAUSE
      {true, false, true, {}, false},          // held: the player's request meets the latch
      {false, false, false, {}, false},
  };
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    holdOnly(game, s.start ? std::initializer_list<Button>{Button::Start} : std::initializer_list<Button>{});
    game.runFrame();
    const nlohmann::json st = state(*stage);
    EXPECT_EQ(st["paused"], s.paused);
    EXPECT_EQ(st["startLatch"], s.latch);
    EXPECT_EQ(trace.sounds, s.sounds);
    EXPECT_EQ(drew(14, 15, "PAUSE"), s.pauseShown);
  }
  // Sixty paused frames add no play time.
  holdOnly(game, {Button::Start});
  game.runFrame();
  holdOnly(game, {});
  const int32_t before = game.progress.playSeconds;
  for (int i = 0; i < 60; ++i) game.runFrame();
  EXPECT_EQ(game.progress.playSeconds, before);
  EXPECT_GE(before, seconds);
}

TEST_F(StageScene, WhilePausedThePlayAreaShowsTheLastPictureOfPlayAlone) {
  Stage* stage = enter(1, oneScreenStage());
  holdOnly(game, {});
  game.runFrame();
  // The frame that pauses also shows a message over play.
  stage->setMessage("A NOTE LEFT HERE");
  holdOnly(game, {Button::Start});
  game.runFrame();
  ASSERT_TRUE(stage->paused());
  const SDL_Surface* screen = game.screen();
  const auto copyOf = [](const SDL_Surface* s) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) pixels.push_back(pixel(s, x, y));
    return pixels;
  };
  // This frame drew the message over play and then paused.
  const std::vector<uint32_t> pausing = copyOf(screen);
  holdOnly(game, {});
  game.runFrame();
  const std::vector<uint32_t> paused = copyOf(screen);
  game.runFrame();
  // Two paused frames in a row must be identical pixel for pixel.
  EXPECT_EQ(copyOf(screen), paused) << "paused frames differ";

  // The message box (16 letters: x 56 to 199, y 112 to 135, its text on
  // y 120 to 127) is gone; the PAUSE cells (x 112 to 151 on the text's rows)
  // are drawn anew; everything else is as the pausing frame left it.
  const uint32_t black = rgb(screen, 0, 0, 0);
  int boxPixels = 0;
  int boxBlackNow = 0;
  int otherDifferences = 0;
  // Only the play area is checked, rows 32 to 239. The index y * 256 + x matches copyOf's
  // row-major order for a 256-pixel-wide screen. The text rows inside the box are skipped, since
  // PAUSE is drawn there.
  for (int y = 32; y < 240; ++y) {
    for (int x = 0; x < 256; ++x) {
      const bool inBox = x >= 56 && x < 200 && y >= 112 && y < 136;
      const bool onTextRows = y >= 120 && y < 128;
      const size_t i = static_cast<size_t>(y * 256 + x);
      if (inBox && onTextRows) continue;
      if (inBox) {
        EXPECT_EQ(pausing[i], black) << "the box was not drawn at " << x << "," << y;
        boxPixels += 1;
        boxBlackNow += paused[i] == black;
      } else {
        otherDifferences += paused[i] != pausing[i];
      }
    }
  }
  EXPECT_EQ(otherDifferences, 0);
  // Fewer than half of the box's pixels may stay black: the picture of play must show through
  // where the box was.
  EXPECT_LT(boxBlackNow, boxPixels / 2) << "the message box stayed on screen while paused";
}

TEST_F(StageScene, MessageBoxGeometry) {
  struct Case {
    const char* text;
    SDL_Rect box;
    int cell;
  };
  // The text starts at cell (32 - length) / 2, rounded down: 10 letters give cell 11 and 11
  // letters give cell 10. The box starts one cell earlier, at x 80 or 72, and is 16 pixels wider
  // than the text: 96 or 104.
  const Case cases[] = {{"0123456789", {80, 112, 96, 24}, 11}, {"0123456789A", {72, 112, 104, 24}, 10}};
  StageFile file = oneScreenStage();
  file.screens[0].base.fill(0);  // the key-coloured tile: the red fill shows
  Stage* stage = enter(1, file);
  const SDL_Surface* screen = game.screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    stage->setMessage(c.text);
    game.runFrame();
    EXPECT_TRUE(drew(c.cell, 15, c.text));
    const uint32_t black = rgb(screen, 0, 0, 0);
    const uint32_t red = rgb(screen, 255, 0, 0);
    // Both inner corners of the box are black, and the pixels just outside it are red, which shows
    // its exact bounds.
    EXPECT_EQ(pixel(screen, c.box.x, c.box.y), black);
    EXPECT_EQ(pixel(screen, c.box.x + c.box.w - 1, c.box.y + c.box.h - 1), black);
    EXPECT_EQ(pixel(screen, c.box.x - 1, c.box.y), red);
    EXPECT_EQ(pixel(screen, c.box.x + c.box.w, c.box.y + c.box.h - 1), red);
    EXPECT_EQ(pixel(screen, c.box.x, c.box.y + c.box.h), red);
    game.runFrame();
    EXPECT_FALSE(drew(c.cell, 15, c.text)) << "shown only in frames in which it was set";
  }
}

// Over 180 frames the end line is drawn every frame. The next scene, the cleared flag and the
// banking all wait for frame 180. Then the banked 1000 plus the stage's 250 gives 1250, and the
// stage score drops to 0.
TEST_F(StageScene, EndSequenceBanksAndRequestsTheNextScene) {
  struct Case {
    int stage;
    int endState;
    const char* line;
    int cell;
    SceneId next;
  };
  const Case cases[] = {
      {3, 3, "KEYCARD OBTAINED!", 8, SceneId::Map}, {12, 1, "STAGE CLEARED!", 9, SceneId::Ending},
      {5, 2, "MAX HEALTH UP!", 9, SceneId::Map},    {7, 4, "MAIN GATE OPENED!", 8, SceneId::Map},
      {7, 9, "STAGE CLEARED!", 9, SceneId::Map},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Resets progress, so a clear flag or score left by an earlier case cannot leak into this one.
    game.resetProgress();
    game.progress.bankedScore = 1000;
    game.progress.stageScore = 250;
    Stage* stage = enter(c.stage, oneScreenStage());
    stage->setEndState(static_cast<EndState>(c.endState));  // 9 is no known way: the cleared line stands in
    for (int frame = 1; frame <= 180; ++frame) {
      game.runFrame();
      if (frame == 1) {
        EXPECT_EQ(game.currentMusic(), MusicVictory);
        EXPECT_EQ(state(*stage)["endTimer"], 1);
      }
      EXPECT_TRUE(drew(c.cell, 15, c.line)) << "frame " << frame;
      if (frame < 180) {
        ASSERT_EQ(game.pendingScene(), 0) << "frame " << frame;
        EXPECT_EQ(game.progress.stageCleared[c.stage], 0);
      }
    }
    EXPECT_EQ(game.pendingScene(), static_cast<int>(c.next));
    EXPECT_EQ(game.progress.stageCleared[c.stage], 1);
    EXPECT_EQ(game.progress.bankedScore, 1250);
    EXPECT_EQ(game.progress.stageScore, 0);
    game.runFrame();  // a transition frame: the stage does not run again
    EXPECT_EQ(game.progress.bankedScore, 1250);
  }
}

// With weaponAmmo 0 the ammo count is shown with no weapon name. Otherwise weaponAmmo and the name
// are shown. The score is banked plus stage, six digits: 1000 + 150 gives "001150". The third case
// checks only its ammo texts.
TEST_F(StageScene, StatusBarShowsHealthAmmunitionScoreAndLives) {
  struct Case {
    int32_t health, maxHealth, ammo, weaponAmmo, weaponKind, stageScore, bankedScore, lives;
    std::vector<FrameTrace::Text> texts;
  };
  const Case cases[] = {
      {3, 3, 20, 0, 0, 0, 0, 2, {{16, 1, "{\\20"}, {22, 1, "000000 PTS"}, {28, 2, "[\\02"}}},
      {2, 5, 7, 12, 3, 150, 1000, 11, {{16, 1, "{\\12"}, {16, 2, "SUPER SG"}, {22, 1, "001150 PTS"}, {28, 2, "[\\11"}}},
      {1, 4, 7, 3, 0, 0, 0, 0, {{16, 1, "{\\03"}, {16, 2, "RIFLE"}}},
  };
  Stage* stage = enter(1, oneScreenStage());
  ASSERT_NE(stage, nullptr);
  const SDL_Surface* screen = game.screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.front().text);
    Progress& p = game.progress;
    p.health = c.health;
    p.maxHealth = c.maxHealth;
    p.ammo = c.ammo;
    p.weaponAmmo = c.weaponAmmo;
    p.weaponKind = c.weaponKind;
    p.stageScore = c.stageScore;
    p.bankedScore = c.bankedScore;
    p.lives = c.lives;
    game.runFrame();
    EXPECT_TRUE(drew(2, 1, "HEALTH"));
    EXPECT_TRUE(drew(1, 2, "]"));
    for (const FrameTrace::Text& t : c.texts) EXPECT_TRUE(drew(t.cellX, t.cellY, t.text)) << t.text;
    // Box i starts at x 16 + 8 * i. With health 2 and maxHealth 5, the boxes at x 16 and 24 are
    // grey 192 and those at 32, 40 and 48 are grey 64. The pixel at x 56 is black.
    for (int i = 0; i < c.maxHealth; ++i) {
      const uint8_t grey = i < c.health ? 192 : 64;
      EXPECT_EQ(pixel(screen, 16 + 8 * i, 17), rgb(screen, grey, grey, grey)) << "box " << i;
      EXPECT_EQ(pixel(screen, 16 + 8 * i + 6, 21), rgb(screen, grey, grey, grey)) << "box " << i;
      EXPECT_EQ(pixel(screen, 16 + 8 * i + 7, 21), 0u) << "gap after box " << i;
    }
    EXPECT_EQ(pixel(screen, 16 + 8 * c.maxHealth, 19), 0u) << "no box past maxHealth";
  }
}

TEST_F(StageScene, RedFillShowsThroughKeyColouredBaseTiles) {
  StageFile file = oneScreenStage();
  put(file.screens[0].base, 0, 12, 0);
  Stage* stage = enter(1, file);
  ASSERT_NE(stage, nullptr);
  game.runFrame();
  const SDL_Surface* screen = game.screen();
  // The play area starts at y 32 with 16-pixel tiles, so cell (0, 12) covers y 224 to 239. Cell
  // (1, 12) begins at x 16.
  EXPECT_EQ(pixel(screen, 3, 32 + 12 * 16 + 3), rgb(screen, 255, 0, 0));
  EXPECT_NE(pixel(screen, 16 + 3, 32 + 12 * 16 + 3), rgb(screen, 255, 0, 0)) << "floor tile 1 is opaque";
}

TEST_F(StageScene, SilentStagesPlayNoMusic) {
  // For each of these numbers, entering the stage leaves the music at -1.
  for (int number : {6, 7, 13, 40}) {
    SCOPED_TRACE(number);
    enter(number, oneScreenStage());
    game.runFrame();
    EXPECT_EQ(game.currentMusic(), -1);
  }
}

}  // namespace
