// The world map as the player meets it: the real Game runs frame by frame on
// a map built with the map writer in a scratch data tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Game.h"
#include "info/AudioIds.h"
#include "scenes/Map.h"
#include "stage/MapFile.h"
#include "support/ScratchData.h"

namespace {

// Base-layer tile codes as these tests use them: 40 refuses a move into it, 30 can be entered but
// not left upward, and 39 is entered by pushing up into it rather than by walking onto it.
constexpr uint8_t Solid = 40;
constexpr uint8_t Ledge = 30;
constexpr uint8_t Entrance = 39;
// Marker codes run from 8 upward, so stage 4 is code 12; the markers test below checks the range 8
// to 23.
constexpr uint8_t stageMarker(int stage) { return static_cast<uint8_t>(8 + stage); }

struct Cell {
  int column;
  int row;
};

// One cell is 16 pixels square, so {6, 9} lies at (96, 144); width and height stay zero because
// only x and y are compared.
SDL_Rect cellPixel(Cell cell) { return SDL_Rect{16 * cell.column, 16 * cell.row, 0, 0}; }

// Each test builds `file` first, then calls open(); a test that loops over cases resets `file` and
// `game` itself so each case starts a fresh Game on a fresh map.
class MapWalk : public ::testing::Test {
 protected:
  ScratchData data;
  MapFile file;  // open ground everywhere until a test says otherwise
  std::unique_ptr<Game> game;

  // Writes into the marker layer, not the base layer, so a start cell keeps whatever ground tile
  // is under it.
  void startAt(Cell cell) { file.at(MapFile::Marker, cell.column, cell.row) = MapFile::StartMarker; }

  // Writes the map, starts the game and walks through the transition until
  // the map runs.
  void open() {
    std::string error;
    // The map is written before the Game is built, so the Game reads this map file when it starts.
    ASSERT_TRUE(file.write(data.mapPath().string(), error)) << error;
    game = std::make_unique<Game>();
    ASSERT_TRUE(game->started());
    game->requestScene(SceneId::Map, -1);
    waitForMap();
  }

  void waitForMap() {
    // Runs at most 30 frames, stopping once no scene change is pending and the map scene is
    // current; the assertion below reports a transition that never finished.
    for (int i = 0; i < 30 && (game->pendingScene() != 0 || game->currentScene() != game->mapScene()); ++i)
      game->runFrame();
    ASSERT_EQ(game->currentScene(), game->mapScene());
  }

  // What happens after a stage that sent the player back without clearing.
  void backToMap() {
    game->requestScene(SceneId::Map, -1);
    waitForMap();
  }

  // The cast assumes mapScene() is a Map; every helper that reads walker state goes through here
  // or through state().
  Map& map() { return *static_cast<Map*>(game->mapScene()); }

  nlohmann::json state() {
    nlohmann::json out = nlohmann::json::object();
    map().describe(out);
    return out;
  }

  // Only the four directions are cleared, so one press never leaves a direction held into later
  // frames.
  void release() {
    for (Button b : {Button::Up, Button::Down, Button::Left, Button::Right}) game->setButton(b, false);
  }

  // Holds the buttons for one frame, then lets go.
  void press(std::initializer_list<Button> buttons) {
    // Releasing first means the frame sees exactly the listed buttons, and releasing after means
    // later frames see none.
    release();
    for (Button b : buttons) game->setButton(b, true);
    game->runFrame();
    release();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->runFrame();
  }

  // One full move: a frame with the button, fifteen without.
  void walk(Button b) {
    press({b});
    // press() already ran the first frame, so StepFrames - 1 more frames finish the move: from x
    // 64 the walker reaches 80, one cell right.
    frames(Map::StepFrames - 1);
  }

  bool stageRequested(int stage) {
    // A request counts only when it is for the Stage scene and for this stage number; a pending
    // Map or Title change does not match.
    return game->pendingScene() == static_cast<int>(SceneId::Stage) && game->pendingStage() == stage;
  }

  void expectAt(Cell cell) {
    const SDL_Rect expected = cellPixel(cell);
    EXPECT_EQ(map().walkerPosition().x, expected.x);
    EXPECT_EQ(map().walkerPosition().y, expected.y);
  }

  // A move began this frame: the walker is one pixel on its way.
  void expectMoving(int dx, int dy) {
    const nlohmann::json s = state();
    // After one frame of a move the timer has counted down once, to StepFrames - 1.
    EXPECT_EQ(s["stepTimer"], Map::StepFrames - 1);
    // `step` holds the move's per-frame offset in its first two entries, e.g. {0, -1, 0, 0} for
    // up.
    EXPECT_EQ(s["step"], nlohmann::json::array({dx, dy, 0, 0}));
  }

  void expectRefused(Cell stays) {
    const nlohmann::json s = state();
    EXPECT_EQ(s["stepTimer"], 0);
    // A refused move leaves no remembered step, which is what keeps later frames at rest.
    EXPECT_EQ(s["step"], nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_EQ(s["walkFrame"], 0);
    EXPECT_EQ(s["stepTaken"], false);
    expectAt(stays);
  }
};

TEST_F(MapWalk, StartsOnTheStartCellFacingDownAtRest) {
  startAt({6, 9});
  open();
  expectAt({6, 9});
  const nlohmann::json s = state();
  // Facing 0 is down; the priority test below shows 1 is left, 2 right and 3 up.
  EXPECT_EQ(s["facing"], 0);
  EXPECT_EQ(s["stepTimer"], 0);
  EXPECT_EQ(s["walker"], nlohmann::json::array({96, 144, 0, 0}));
  // The music is checked only after one frame runs on the map.
  game->runFrame();
  EXPECT_EQ(game->currentMusic(), MusicMap);
}

TEST_F(MapWalk, AMoveTakesSixteenFramesWithTheStepFrameFirst) {
  startAt({4, 4});
  open();
  press({Button::Right});
  for (int frame = 1; frame <= Map::StepFrames; ++frame) {
    SCOPED_TRACE(frame);
    // The first frame of the move was run by press(), so only later iterations advance the game.
    if (frame > 1) game->runFrame();
    const nlohmann::json s = state();
    EXPECT_EQ(s["walker"][0], 64 + frame);
    // The walking pose shows for the first eight frames of the move and is cleared for the last
    // eight.
    EXPECT_EQ(s["walkFrame"], frame <= 8 ? 1 : 0);
    EXPECT_EQ(s["stepTimer"], Map::StepFrames - frame);
    EXPECT_EQ(s["facing"], 2);
  }
  // Buttons are not read while a move is under way, and the next frame at
  // rest tests the remembered step again: open ground, so nothing happens.
  game->runFrame();
  // The extra frame at rest found open ground ahead and started nothing, so the walker stays on
  // the cell it reached.
  expectAt({5, 4});
  EXPECT_EQ(state()["stepTimer"], 0);
}

TEST_F(MapWalk, FirstOfUpLeftRightDownWins) {
  struct Case {
    const char* held;
    std::initializer_list<Button> buttons;
    int dx;
    int dy;
    int facing;
  };
  // Up beats Left, Left beats Right and Right beats Down, whatever the order the buttons are set
  // in.
  const Case cases[] = {
      {"all four", {Button::Down, Button::Right, Button::Left, Button::Up}, 0, -1, 3},
      {"left and up", {Button::Left, Button::Up}, 0, -1, 3},
      {"right and left", {Button::Right, Button::Left}, -1, 0, 1},
      {"down and right", {Button::Down, Button::Right}, 1, 0, 2},
      {"down alone", {Button::Down}, 0, 1, 0},
  };
  // Each case moves on from where the previous one ended; starting at {7, 6}, the walker stays
  // well inside the grid.
  startAt({7, 6});
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    const SDL_Rect before = map().walkerPosition();
    press(c.buttons);
    expectMoving(c.dx, c.dy);
    EXPECT_EQ(state()["facing"], c.facing);
    EXPECT_EQ(map().walkerPosition().x, before.x + c.dx);
    EXPECT_EQ(map().walkerPosition().y, before.y + c.dy);
    frames(Map::StepFrames - 1);
  }
}

TEST_F(MapWalk, SolidTilesAndTheGridEdgeRefuseTheMove) {
  struct Case {
    const char* what;
    Cell start;
    Button button;
  };
  // The grid has columns 0 to 15 and rows 0 to 12, so these starts sit on its edges; {8, 8} has
  // the solid tile at {9, 8} on its right.
  const Case cases[] = {
      {"off the left edge", {0, 5}, Button::Left},    {"off the top edge", {3, 0}, Button::Up},
      {"off the right edge", {15, 5}, Button::Right}, {"off the bottom edge", {3, 12}, Button::Down},
      {"into a solid tile", {8, 8}, Button::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    file = MapFile();
    file.at(MapFile::Base, 9, 8) = Solid;
    file.at(MapFile::Base, 6, 6) = 31;  // the last open code
    startAt(c.start);
    open();
    press({c.button});
    expectRefused(c.start);
    EXPECT_EQ(game->pendingScene(), 0);
    // Dropping the Game lets the next case's open() build a new one on the rewritten map.
    game.reset();
  }
}

TEST_F(MapWalk, TileThirtyOneIsOpenGround) {
  file.at(MapFile::Base, 6, 6) = 31;
  startAt({5, 6});
  open();
  press({Button::Right});
  expectMoving(1, 0);
}

TEST_F(MapWalk, ALedgeCannotBeLeftUpward) {
  file.at(MapFile::Base, 4, 5) = Ledge;
  startAt({4, 4});
  open();
  walk(Button::Down);  // onto the ledge: it is open ground
  expectAt({4, 5});
  press({Button::Up});
  // Up is refused from the ledge, while the left press shows the walker can still leave it
  // sideways.
  expectRefused({4, 5});
  press({Button::Left});
  expectMoving(-1, 0);
}

TEST_F(MapWalk, ArrivingOnAMarkerEntersItsStageWhenTheMoveEnds) {
  file.at(MapFile::Marker, 5, 3) = stageMarker(4);
  startAt({4, 3});
  open();
  press({Button::Right});
  // press() plus StepFrames - 2 frames makes fifteen, one short of the move's end.
  frames(Map::StepFrames - 2);
  EXPECT_EQ(game->pendingScene(), 0) << "not before the move is over";
  game->runFrame();
  EXPECT_TRUE(stageRequested(4));
  expectAt({5, 3});
}

TEST_F(MapWalk, MarkersOfEveryStageNumberAreKnown) {
  // Codes 8 to 23 name stages 0 to 15; 7 and 24 name none.
  for (int code : {7, 8, 15, 23, 24}) {
    SCOPED_TRACE(code);
    file = MapFile();
    file.at(MapFile::Marker, 5, 3) = static_cast<uint8_t>(code);
    startAt({4, 3});
    open();
    walk(Button::Right);
    if (code >= 8 && code <= 23) {
      EXPECT_TRUE(stageRequested(code - 8));
    } else {
      EXPECT_EQ(game->pendingScene(), 0);
    }
    game.reset();
  }
}

TEST_F(MapWalk, PushingUpIntoAnEntranceEntersAtOnce) {
  file.at(MapFile::Base, 8, 3) = Entrance;
  // An entrance needs both the base tile and a stage marker on the same cell.
  file.at(MapFile::Marker, 8, 3) = stageMarker(5);
  startAt({8, 4});
  open();
  press({Button::Up});
  EXPECT_TRUE(stageRequested(5));
  // The walker does not move: the request is made from the cell below.
  expectRefused({8, 4});
}

TEST_F(MapWalk, EntranceNeedsTheWalkerFacingUp) {
  file.at(MapFile::Base, 9, 4) = Entrance;
  file.at(MapFile::Marker, 9, 4) = stageMarker(5);
  startAt({8, 4});
  open();
  press({Button::Right});
  // Pushing into an entrance sideways is refused like a solid tile and requests nothing.
  expectRefused({8, 4});
  EXPECT_EQ(game->pendingScene(), 0);
}

TEST_F(MapWalk, WalkingUpToAnEntranceCarriesTheWalkerIn) {
  file.at(MapFile::Base, 8, 4) = Entrance;
  file.at(MapFile::Marker, 8, 4) = stageMarker(6);
  startAt({8, 6});
  open();
  walk(Button::Up);
  expectAt({8, 5});
  EXPECT_EQ(game->pendingScene(), 0);
  game->runFrame();  // no button held: the remembered step pushes into it
  EXPECT_TRUE(stageRequested(6));
}

TEST_F(MapWalk, ClearedStagesAreIgnored) {
  file.at(MapFile::Marker, 5, 3) = stageMarker(4);
  file.at(MapFile::Base, 4, 2) = Entrance;
  file.at(MapFile::Marker, 4, 2) = stageMarker(7);
  startAt({4, 3});
  open();
  // The flags are set after open() and before any move, so only the movement checks see them.
  game->progress.stageCleared[4] = 1;
  game->progress.stageCleared[7] = 1;
  walk(Button::Right);
  expectAt({5, 3});
  EXPECT_EQ(game->pendingScene(), 0) << "marker of a cleared stage";
  walk(Button::Left);
  // After walking back to {4, 3}, Up pushes into the entrance of cleared stage 7, which is refused
  // like a wall.
  press({Button::Up});
  expectRefused({4, 3});
  EXPECT_EQ(game->pendingScene(), 0) << "entrance of a cleared stage";
}

TEST_F(MapWalk, GatesHoldTheirPathUntilTheirStageIsCleared) {
  struct Case {
    int marker;
    Button shut;
    Button open;
    int dx;
    int dy;
    int stage;
  };
  // Each row pairs a marker code with the direction it holds shut while its stage is not cleared,
  // another direction that stays open, the shut direction's offset and the stage number.
  const Case cases[] = {
      {8, Button::Up, Button::Left, 0, -1, 0},
      {10, Button::Right, Button::Down, 1, 0, 2},
      {11, Button::Left, Button::Up, -1, 0, 3},
      {17, Button::Up, Button::Right, 0, -1, 9},
  };
  for (const Case& c : cases) {
    for (bool cleared : {false, true}) {
      SCOPED_TRACE(std::to_string(c.marker) + (cleared ? " cleared" : " not cleared"));
      file = MapFile();
      file.at(MapFile::Marker, 6, 6) = static_cast<uint8_t>(c.marker);
      startAt({6, 7});
      open();
      // A bool assigned to the cleared flag stores 0 or 1, so each case runs both ways.
      game->progress.stageCleared[c.stage] = cleared;
      walk(Button::Up);
      expectAt({6, 6});
      if (!cleared) {
        // Arriving on the gate enters its stage; the player comes back
        // without clearing it and stands on the gate.
        ASSERT_TRUE(stageRequested(c.stage));
        backToMap();
        press({c.shut});
        expectRefused({6, 6});
        // Only the start of the move is checked here, through the step timer.
        press({c.open});
        EXPECT_EQ(state()["stepTimer"], Map::StepFrames - 1) << "the other ways off the gate stay open";
      } else {
        EXPECT_EQ(game->pendingScene(), 0);
        press({c.shut});
        expectMoving(c.dx, c.dy);
      }
      game.reset();
    }
  }
}

TEST_F(MapWalk, ThePathAtColumnTenRowFiveOpensAfterStageEight) {
  file.at(MapFile::Base, 10, 5) = Solid;
  startAt({10, 6});
  open();
  press({Button::Up});
  expectRefused({10, 6});
  // The refusal leaves the map's copy of the tile unchanged.
  EXPECT_EQ(map().baseTile(10, 5), Solid);

  game->progress.stageCleared[8] = 1;
  press({Button::Up});
  // Once stage 8 is cleared, the same press rewrites the tile to 13 and the move starts in that
  // frame.
  EXPECT_EQ(map().baseTile(10, 5), 13);
  expectMoving(0, -1);
}

TEST_F(MapWalk, PlayTimeCountsEverySixtiethFrame) {
  startAt({2, 2});
  open();
  int expected = game->progress.playSeconds;
  for (int i = 0; i < 200; ++i) {
    // The counter is read before the frame runs: a frame starting on a multiple of 60 adds one
    // second. Over 200 frames at least three such frames pass, which the last check relies on.
    if (game->frameCounter() % 60 == 0) ++expected;
    game->runFrame();
  }
  EXPECT_EQ(game->progress.playSeconds, expected);
  EXPECT_GE(expected, 3);
}

TEST_F(MapWalk, TheWalkerIsKeptAcrossScenesAndPutBackByANewGame) {
  startAt({2, 2});
  open();
  walk(Button::Right);
  walk(Button::Down);
  // Twenty-five frames are enough here to leave the map before returning to it.
  game->requestScene(SceneId::Title, -1);
  frames(25);
  backToMap();
  // Right then down from {2, 2} ends on {3, 3}, and the walker is still there after the Title
  // scene.
  expectAt({3, 3});
  // A new game starts from the title screen, never while the map is showing.
  game->requestScene(SceneId::Title, -1);
  frames(25);
  // The reset happens while the Title scene is showing, and it puts the walker back on the start
  // cell.
  game->resetProgress();
  backToMap();
  expectAt({2, 2});
}

TEST_F(MapWalk, DrawsTheWalkerOverTheTilesBelowAnEmptyTopBand) {
  startAt({0, 0});
  open();
  game->runFrame();
  SDL_Surface* screen = game->screen();
  const auto pixel = [screen](int x, int y) {
    // The row index divides the pitch by 4, so this reads the screen as 32-bit pixels; the mask
    // drops the top byte so only colour is compared.
    return static_cast<const uint32_t*>(screen->pixels)[y * screen->pitch / 4 + x] & 0xffffff;
  };
  // Sampling every seventeenth pixel of row 10 is enough to see that the band is black.
  for (int x = 0; x < 256; x += 17) EXPECT_EQ(pixel(x, 10), 0u) << "the top rows stay black";
  // The map tiles are opaque: the view covers the play area.
  bool drawn = false;
  for (int x = 0; x < 256 && !drawn; ++x) drawn = pixel(x, 200) != 0;
  EXPECT_TRUE(drawn) << "tiles are drawn from data/tilesets/map.bmp";
}

// Missing or broken map files leave a map that is shown and can be walked.
class MapFallback : public MapWalk {
 protected:
  // Stdout is captured only while the Game is built, and flushing makes buffered output reach the
  // capture. No map is written here: each test either writes its own map or leaves the file
  // missing.
  std::string startAndCapture() {
    testing::internal::CaptureStdout();
    game = std::make_unique<Game>();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game->started());
    game->requestScene(SceneId::Map, -1);
    waitForMap();
    return out;
  }
};

TEST_F(MapFallback, MissingFileSaysSoAndShowsAnEmptyMap) {
  const std::string out = startAndCapture();
  EXPECT_NE(out.find("Map: \"data/stages/map.dat\" doesn't exist"), std::string::npos) << out;
  // Only the missing-file line may appear.
  EXPECT_EQ(out.find("no start cell"), std::string::npos) << "one line says it all";
  expectAt({0, 0});
  walk(Button::Right);
  expectAt({1, 0});
}

TEST_F(MapFallback, NoStartCellPutsTheWalkerOnTheFirstOpenCell) {
  // Column 0 is solid on every row, and {1, 0} holds 200; the walker lands on {1, 1}, so 200 is
  // not taken as open ground here.
  for (int r = 0; r < 13; ++r) file.at(MapFile::Base, 0, r) = Solid;
  file.at(MapFile::Base, 1, 0) = 200;
  std::string error;
  ASSERT_TRUE(file.write(data.mapPath().string(), error)) << error;
  const std::string out = startAndCapture();
  EXPECT_NE(out.find("Current chunk:HEAD"), std::string::npos);
  EXPECT_NE(out.find("no start cell"), std::string::npos) << out;
  expectAt({1, 1});
}

TEST_F(MapFallback, FileWithoutAWholeRecordIsAnEmptyMap) {
  startAt({5, 5});
  std::vector<uint8_t> bytes = file.encode();
  // Cutting the encoded map to 100 bytes leaves too few bytes for one record, so the start cell
  // written above is lost and the walker ends at {0, 0}.
  bytes.resize(100);
  {
    std::FILE* out = std::fopen(data.mapPath().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  const std::string out = startAndCapture();
  EXPECT_NE(out.find("holds no whole map record"), std::string::npos) << out;
  expectAt({0, 0});
}

TEST_F(MapFallback, MissingPicturesDrawNothingAndCrashNothing) {
  startAt({3, 3});
  std::string error;
  ASSERT_TRUE(file.write(data.mapPath().string(), error)) << error;
  // The map's pictures are removed only after the map is written, so the map itself still loads.
  data.remove("data/tilesets/map.bmp");
  data.remove("data/sprites/till_map.bmp");
  startAndCapture();
  walk(Button::Down);
  expectAt({3, 4});
}

}  // namespace
