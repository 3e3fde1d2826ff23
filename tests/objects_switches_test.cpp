// Wall-mounted objects worked from below, and the floor switch for lasers.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "entities/GateSwitch.h"
#include "entities/LaserSwitch.h"
#include "entities/Message.h"
#include "entities/Scanner.h"
#include "entities/Trigger.h"
#include "info/AudioIds.h"
#include "support/ObjectStage.h"

namespace {

using namespace objects;

constexpr uint8_t GateSwitchCode = 50;
constexpr uint8_t LaserSwitchCode = 48;
constexpr uint8_t ScannerCode = 49;
constexpr uint8_t messageCode(int kind) { return static_cast<uint8_t>(40 + kind); }
constexpr uint8_t Laser = 86;
constexpr uint8_t OutsideDoor = 81;

// This is the cell of the wall object. Its face strip lies along the top of the cell below, at x
// 96 and y 80.
constexpr Cell Wall{6, 4};

class Switches : public ObjectStage {
 protected:
  void buildWith(uint8_t code, int stageNumber = 0, uint8_t tileset = 0) {
    StageScreen screen = floorScreen(0, 0, 0, tileset);
    put(screen, Wall, code);
    build(stageNumber, {screen});
  }
};

// The strip covers x 96 to 111 and y 80 to 83. The cases show a foot box 10 pixels wide and 8
// tall. Starting at y 83 the box still touches the strip, but at 84 it does not. Starting at x 87
// it covers 87 to 96 and reaches the strip's left column, while at 86 it stops at 95. Starting at
// y 72 it ends at 79, above the strip.
TEST_F(Switches, FaceTestIsTheTopOfTheCellBelowWhileFacingUp) {
  struct Case {
    const char* where;
    int x;
    int y;
    int direction;
    bool works;
  };
  const int left = 16 * Wall.column;
  const int below = 16 * (Wall.row + 1);
  const Case cases[] = {
      {"below, facing up", left + 3, below, Up, true},
      {"below, lowest row still touching the strip", left + 3, below + 3, Up, true},
      {"below, just under the strip", left + 3, below + 4, Up, false},
      {"below, overlapping the strip's left column", left - 9, below, Up, true},
      {"below, just left of the strip", left - 10, below, Up, false},
      {"below, facing down", left + 3, below, Down, false},
      {"below, facing left", left + 3, below, Left, false},
      {"below, facing right", left + 3, below, Right, false},
      {"inside the object's own cell", left + 3, below - 8, Up, false},
  };
  for (uint8_t code : {GateSwitchCode, ScannerCode, messageCode(0)}) {
    // Stage 13 is chosen because its scanner has no keycard here. The scanner therefore reacts
    // with a message, and that reaction is visible in the state.
    buildWith(code, 13);
    Entity& object = *stage->entities().front();
    SCOPED_TRACE(object.typeName());
    const SDL_Rect strip = Trigger::faceStrip(object);
    EXPECT_EQ(strip.x, left);
    EXPECT_EQ(strip.y, below);
    EXPECT_EQ(strip.w, 16);
    EXPECT_EQ(strip.h, 4);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where);
      placePlayer(c.x, c.y, c.direction);
      EXPECT_EQ(Trigger::face(object), c.works);
      pass();
      // Each object shows whether it reacted: a thrown gate switch ends the
      // stage, a scanner without its keycard and a plate show a message.
      const nlohmann::json state = stageState();
      const bool reacted = state["endState"] != 0 || state["message"] != "";
      EXPECT_EQ(reacted, c.works);
      // The end state, the message and a thrown gate are all reset so that each case starts
      // unreacted. A gate switch that is already thrown does nothing more.
      stage->setEndState(EndState::None);
      stage->setMessage("");
      if (auto* gate = dynamic_cast<GateSwitch*>(&object)) gate->activated = false;
    }
    stage.reset();
    game.reset();
  }
}

TEST_F(Switches, GateSwitchOpensTheMainGateOnce) {
  buildWith(GateSwitchCode);
  auto* gate = find<GateSwitch>();
  ASSERT_NE(gate, nullptr);
  // The gate switch is drawn one cell above its box.
  EXPECT_EQ(gate->drawOffset.y, -16);
  standBelow(Wall, Up);
  pass();
  EXPECT_TRUE(gate->activated);
  EXPECT_EQ(stage->endState(), EndState::GateOpened);
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundItem});
  stage->setEndState(EndState::None);
  pass();
  EXPECT_EQ(stage->endState(), EndState::None) << "a thrown switch does nothing more";
  EXPECT_TRUE(trace.sounds.empty());
}

// The laser switch reacts to being stood on in its own cell, facing any way, and not to being
// faced from below. It turns the laser tile into 1 and the outside door into 7, and plays a sound
// once. A reload of the screen restores both the switch and the laser.
TEST_F(Switches, LaserSwitchShutsOffLasersAndOpensOutsideDoors) {
  StageScreen screen = floorScreen(0, 0, 0, 0);
  put(screen, Wall, LaserSwitchCode);
  screen.base[StageScreen::index(9, 2)] = Laser;
  screen.base[StageScreen::index(9, 3)] = OutsideDoor;
  build(0, {screen});
  auto* laserSwitch = find<LaserSwitch>();
  ASSERT_NE(laserSwitch, nullptr);
  standBelow(Wall, Up);
  pass();
  EXPECT_FALSE(laserSwitch->activated) << "a floor switch is stepped on, not faced";
  placePlayer(16 * Wall.column + 3, 16 * Wall.row + 4, Left);
  pass();
  EXPECT_TRUE(laserSwitch->activated);
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundEnemyHit});
  EXPECT_EQ(stage->tiles().grid().baseAt(9, 2), 1);
  EXPECT_EQ(stage->tiles().grid().baseAt(9, 3), 7);
  pass();
  EXPECT_TRUE(trace.sounds.empty()) << "once per visit of the screen";
  stage->loadScreen(0);
  EXPECT_FALSE(find<LaserSwitch>()->activated) << "a reload brings it back un-thrown";
  EXPECT_EQ(stage->tiles().grid().baseAt(9, 2), Laser);
}

// The scanner on stage 8 needs stage 5 cleared, and the one on stage 13 needs stage 10. On stage 3
// it never opens, even with every stage marked cleared. While it stays shut, the message comes
// back on each frame. When it opens, the door at (9, 3) becomes 7, and the chime plays only on the
// first frame.
TEST_F(Switches, ScannerOpensOnlyWithTheKeycardOfItsStage) {
  struct Case {
    const char* what;
    int stage;
    int cleared;  // -1: none
    bool opens;
  };
  const Case cases[] = {
      {"stage 8 after stage 5", 8, 5, true},     {"stage 8 without stage 5", 8, 10, false},
      {"stage 13 after stage 10", 13, 10, true}, {"stage 13 without stage 10", 13, 5, false},
      {"any other stage", 3, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageScreen screen = floorScreen(0, 0, 0, 2);
    put(screen, Wall, ScannerCode);
    screen.base[StageScreen::index(9, 3)] = OutsideDoor;
    build(c.stage, {screen});
    if (c.cleared >= 0) game->progress.stageCleared[c.cleared] = 1;
    if (c.stage == 3) game->progress.stageCleared.fill(1);
    auto* scanner = find<Scanner>();
    ASSERT_NE(scanner, nullptr);
    EXPECT_FALSE(scanner->activated);
    standBelow(Wall, Up);
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      pass();
      EXPECT_EQ(scanner->activated, c.opens);
      EXPECT_EQ(stageState()["message"], c.opens ? "" : "KEYCARD NEEDED!") << "asked again while standing there";
      EXPECT_EQ(stage->tiles().grid().baseAt(9, 3), c.opens ? 7 : OutsideDoor);
      const bool chime = c.opens && frame == 0;
      EXPECT_EQ(trace.sounds, chime ? std::vector<int>{SoundItem} : std::vector<int>{});
      stage->setMessage("");
    }
    stage.reset();
    game.reset();
  }
}

TEST_F(Switches, ScannerEnteredThroughAPassageStartsOpen) {
  StageScreen outside = floorScreen(0, 0, 0, 2);
  // Code 4 is the passage code, the same one the exits file uses.
  put(outside, {3, 3}, 4);
  StageScreen inside = floorScreen(0, 0, 1, 2);
  // Clearing the spawn cells leaves only the scanner on the inside screen.
  inside.spawn.fill(0);
  put(inside, Wall, ScannerCode);
  // Stage 8's scanner needs stage 5, which is not cleared here. It is open only because the player
  // came through the passage.
  build(8, {outside, inside});
  EXPECT_FALSE(find<Scanner>()) << "not on the first screen";
  placePlayer(16 * 3 + 3, 16 * 3 + 4, Up);
  pass();
  stage->checkScreenExit();
  ASSERT_EQ(stage->currentScreen(), 1);
  auto* scanner = find<Scanner>();
  ASSERT_NE(scanner, nullptr);
  EXPECT_TRUE(scanner->activated);
  standBelow(Wall, Up);
  pass();
  EXPECT_EQ(stageState()["message"], "") << "an open scanner asks for nothing";
}

TEST_F(Switches, MessagePlatesShowTheirTextWhileFaced) {
  const char* expected[] = {"cle universelle", "verite",         "ascension", "un neuf zero",
                            "trois un six",    "m nde int  dit", "ark ya",    "ha s p  du"};
  // Each plate kind from 0 to 7 shows its text while it is faced from below, and facing away
  // leaves no message.
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    buildWith(messageCode(kind));
    standBelow(Wall, Up);
    pass();
    EXPECT_EQ(stageState()["message"], expected[kind]);
    stage->setMessage("");
    standBelow(Wall, Down);
    pass();
    EXPECT_EQ(stageState()["message"], "");
    stage.reset();
    game.reset();
  }
}

TEST(MessageTexts, PlatesThreeAndFourSpellTheApartmentCode) {
  // The code the results screen rewards a high rank with.
  const std::string code = "190316";
  // Any word outside this table fails the assert, so each of the two plates must hold exactly
  // three digit words.
  const std::map<std::string, char> digits = {{"zero", '0'},   {"un", '1'},   {"deux", '2'}, {"trois", '3'},
                                              {"quatre", '4'}, {"cinq", '5'}, {"six", '6'},  {"sept", '7'},
                                              {"huit", '8'},   {"neuf", '9'}};
  std::string spelled;
  for (int kind : {3, 4}) {
    std::istringstream words(Message::text(kind));
    std::string word;
    int count = 0;
    while (words >> word) {
      ASSERT_TRUE(digits.count(word)) << word;
      spelled += digits.at(word);
      ++count;
    }
    EXPECT_EQ(count, 3);
  }
  EXPECT_EQ(spelled, code);
  // Only kinds 0 to 7 have a text. Any other kind gives nullptr.
  EXPECT_EQ(Message::text(8), nullptr);
  EXPECT_EQ(Message::text(-1), nullptr);
}

}  // namespace
