// The stage core on the real Game: loading with its trace lines, stages that
// cannot be played, the spawn table, soldier paths, erasing, and the order
// and removal timing of the entity pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "entities/Bullet.h"
#include "entities/Cannon.h"
#include "entities/Exit.h"
#include "entities/Item.h"
#include "entities/Message.h"
#include "entities/Scanner.h"
#include "entities/Sentinel.h"
#include "entities/Soldier.h"
#include "info/SpawnInfo.h"
#include "stage_fixtures.h"

namespace {

using namespace fixtures;

// Each test gets a fresh ScratchData and Game. data is declared first, so it is built before game
// and destroyed after it. enter() writes the stage under its number and returns whatever
// enterStage finds, which may be null.
struct StageRegistry : ::testing::Test {
  ScratchData data;
  Game game;

  Stage* enter(int number, const StageFile& file) {
    writeStage(data, number, file);
    return enterStage(game, number);
  }
};

// Reads each pixel as 32 bits and ignores the top byte, so only colour counts. Rows are stepped by
// pitch, because a row may hold more bytes than w * 4.
bool allBlack(const SDL_Surface* surface) {
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & 0xFFFFFF) != 0) return false;
  }
  return true;
}

// Stage 12 is read from the file written under the number 12.
TEST_F(StageRegistry, LoadsByDecimalFileNameWithTheTraceLines) {
  StageFile file = oneScreenStage();
  file.name = "twelve";
  writeStage(data, 12, file);
  Stage* stage = nullptr;
  const std::string out = captureStdout([&] { stage = enterStage(game, 12); });
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->stageNumber(), 12);
  EXPECT_EQ(stage->screenCount(), 1);
  EXPECT_NE(out.find("Current chunk:HEAD\nReading HEAD...\nnscreens=1\nname: twelve, nscreens: 1\n"
                     "Current chunk:DATA\nScreen n0\nnpaths=0\nCurrent chunk:FEND\n"),
            std::string::npos)
      << out;
  ASSERT_NE(stage->player(), nullptr);
  // The start is spawn cell (7, 6): its centre is at 7 * 16 + 8 = 120, and the box sits 5 left of
  // it at 115; in y, 6 * 16 + 8 - 4 = 100.
  EXPECT_EQ(stage->player()->box.x, 7 * 16 + 8 - 5);
  EXPECT_EQ(stage->player()->box.y, 6 * 16 + 8 - 4);
  EXPECT_EQ(game.currentMusic(), MusicTraining3);
}

// Stages that cannot be played say why, draw nothing and go back to the map.
TEST_F(StageRegistry, UnplayableStagesReturnToTheMap) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file at all
    std::vector<std::string> lines;
  };
  StageFile noPlayer;
  noPlayer.name = "empty";
  noPlayer.screens = {openScreen()};
  StageFile playerLater = oneScreenStage();
  playerLater.screens.insert(playerLater.screens.begin(), openScreen(1));
  StageFile none;
  none.name = "none";
  // One screen encodes to 21 (HEAD) + 4 (DATA) + 629 (record) + 4 (FEND) bytes; cutting 100 bytes
  // drops FEND and ends the bytes inside the only screen record, so no screen is read.
  std::vector<uint8_t> cut = oneScreenStage().encode();
  cut.resize(cut.size() - 100);
  const Case cases[] = {
      {"missing file",
       {},
       {"ERROR: \"data/stages/stage4.dat\" doesn't exist\n",
        "Stage 4 (data/stages/stage4.dat) has no screens; back to the world map\n"}},
      {"no screens", none.encode(), {"nscreens=0\n", "Stage 4 (data/stages/stage4.dat) has no screens;"}},
      {"cut inside its only screen", cut, {"Screen n0\n", "has no screens;"}},
      {"no player start", noPlayer.encode(), {"has no player start (spawn code 1) on its first screen"}},
      {"player start only on screen 1", playerLater.encode(), {"has no player start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing first gives the missing-file case no file at all; a case with bytes then writes its
    // own file.
    std::filesystem::remove(data.stagePath(4));
    if (!c.bytes.empty()) {
      std::ofstream out(data.stagePath(4), std::ios::binary);
      out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    Stage* stage = nullptr;
    const std::string out = captureStdout([&] { stage = enterStage(game, 4); });
    ASSERT_NE(stage, nullptr);
    for (const std::string& line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(stage->player(), nullptr);
    EXPECT_TRUE(stage->entities().empty());
    EXPECT_FALSE(stage->refusal().empty());
    // One frame is enough for a refused stage to request the map, and the play area it drew in
    // that frame is all black.
    game.runFrame();
    EXPECT_EQ(game.pendingScene(), static_cast<int>(SceneId::Map));
    EXPECT_TRUE(allBlack(game.screen()));
    // 25 more frames let the transition to the map finish.
    for (int i = 0; i < 25; ++i) game.runFrame();
    EXPECT_STREQ(game.currentScene()->name(), "Map");
  }
}

TEST_F(StageRegistry, SpawnTableCreatesEachClassWithItsArgumentAndCellId) {
  // Every spawn code of the table in the first cells in file order (column
  // by column), so code k sits at column k / 13, row k % 13.
  StageFile file;
  StageScreen screen = openScreen();
  // Layer index k is column k / 13, row k % 13, so the player start (code 1) is at column 0, row
  // 1: box x = 8 - 5 = 3 and box y = 16 + 8 - 4 = 20.
  for (int code = 0; code < SpawnCodeCount; ++code) screen.spawn[code] = static_cast<uint8_t>(code);
  file.screens = {screen};
  Stage* stage = enter(2, file);
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->player(), nullptr);
  EXPECT_EQ(stage->player()->box.x, 8 - 5) << "code 1: column 0";
  EXPECT_EQ(stage->player()->box.y, 16 + 8 - 4) << "row 1";

  struct Expected {
    int code;
    const char* type;
    bool keepsId;
    std::function<bool(Entity&)> argument;
  };
  // Each factory returns a check of one class's spawn argument; the reference dynamic_cast throws
  // std::bad_cast when the entity is of another class, and that fails the test.
  auto exitClears = [](bool v) { return [v](Entity& e) { return dynamic_cast<Exit&>(e).clearsStage == v; }; };
  auto soldierKind = [](int k) { return [k](Entity& e) { return dynamic_cast<Soldier&>(e).kind == k; }; };
  auto sentinelElite = [](bool v) { return [v](Entity& e) { return dynamic_cast<Sentinel&>(e).elite == v; }; };
  auto cannonElite = [](bool v) { return [v](Entity& e) { return dynamic_cast<Cannon&>(e).elite == v; }; };
  auto itemKind = [](int k) { return [k](Entity& e) { return dynamic_cast<Item&>(e).kind == k; }; };
  auto messageKind = [](int k) { return [k](Entity& e) { return dynamic_cast<Message&>(e).kind == k; }; };
  auto any = [](Entity&) { return true; };
  std::vector<Expected> expected = {
      {2, "Exit", false, exitClears(false)}, {3, "Exit", false, exitClears(true)}, {4, "Passage", false, any}};
  for (int code = 8; code <= 12; ++code) expected.push_back({code, "Soldier", true, soldierKind(code - 8)});
  expected.push_back({16, "Sentinel", true, sentinelElite(false)});
  expected.push_back({17, "Sentinel", true, sentinelElite(true)});
  expected.push_back({18, "Cannon", true, cannonElite(false)});
  expected.push_back({19, "Cannon", true, cannonElite(true)});
  expected.push_back({20, "Target", true, any});
  for (int code = 24; code <= 38; ++code) expected.push_back({code, "Item", true, itemKind(code - 24)});
  for (int code = 40; code <= 47; ++code) expected.push_back({code, "Message", false, messageKind(code - 40)});
  expected.push_back({48, "LaserSwitch", false, any});
  expected.push_back({49, "Scanner", false, [](Entity& e) { return dynamic_cast<Scanner&>(e).activated == false; }});
  expected.push_back({50, "GateSwitch", false, any});

  // Entities may already have created others in frames run so far; compare
  // the spawned ones by reloading the screen without running a frame.
  stage->loadScreen(0);
  EXPECT_TRUE(stage->entities().alertActive() == false);
  std::vector<Entity*> spawned;
  for (auto& entity : stage->entities()) spawned.push_back(entity.get());
  // One entity per code whose row names a spawn function, in code order; a
  // kind added after this list is held to its row's promises only (its own
  // test says what it is).
  std::vector<int> spawning;
  for (int code = 0; code < SpawnCodeCount; ++code)
    if (spawnInfo(code).spawns.function) spawning.push_back(code);
  ASSERT_EQ(spawned.size(), spawning.size());
  auto listed = expected.begin();
  // spawning and expected are both in ascending code order, so `listed` only moves ahead when its
  // code is the one being checked.
  for (size_t i = 0; i < spawning.size(); ++i) {
    const int code = spawning[i];
    SCOPED_TRACE(code);
    Entity& entity = *spawned[i];
    // A cell id counts 16 per row: code 20 sits at column 1, row 7, so its id is 16 * 7 + 1 = 113.
    const int cell = 16 * (code % 13) + code / 13;
    if (listed == expected.end() || listed->code != code) {
      EXPECT_EQ(entity.id, spawnInfo(code).keepsCellId ? cell : -1);
      continue;
    }
    const Expected& e = *listed++;
    EXPECT_STREQ(entity.typeName(), e.type);
    EXPECT_EQ(entity.id, e.keepsId ? cell : -1);
    EXPECT_TRUE(e.argument(entity));
  }
  EXPECT_EQ(listed, expected.end()) << "a listed code spawned nothing";

  // Codes past the table create nothing; code 1 on a later screen makes no second player.
  StageScreen rest = openScreen(1);
  // Codes SpawnCodeCount to 255 fill the cells from index 0 up, and cell 207, the last one, gets a
  // second player start.
  for (int code = SpawnCodeCount; code <= 255; ++code) rest.spawn[code - SpawnCodeCount] = static_cast<uint8_t>(code);
  rest.spawn[207] = 1;
  file.screens.push_back(rest);
  stage = enter(3, file);
  Player* player = stage->player();
  stage->loadScreen(1);
  EXPECT_TRUE(stage->entities().empty());
  // Loading screen 1 keeps the same Player object and makes no new one.
  EXPECT_EQ(stage->player(), player);
}

TEST_F(StageRegistry, FirstOfTwoPlayerStartsInColumnOrderWins) {
  StageFile file = oneScreenStage(5, 2);
  // (4, 11) is stored at 4 * 13 + 11 = 63, before (5, 2) at 67, so it is the start that is used:
  // box x = 4 * 16 + 3, box y = 11 * 16 + 4.
  put(file.screens[0].spawn, 4, 11, 1);
  Stage* stage = enter(1, file);
  ASSERT_NE(stage->player(), nullptr);
  EXPECT_EQ(stage->player()->box.x, 4 * 16 + 3);
  EXPECT_EQ(stage->player()->box.y, 11 * 16 + 4);
}

TEST_F(StageRegistry, AlertNeedsAnAlertZoneCellAndClearsOnLoad) {
  StageFile file = oneScreenStage();
  // Screen 1 is copied before code 5 is put on screen 0, so only screen 0 has an alert-zone cell.
  file.screens.push_back(file.screens[0]);
  put(file.screens[0].spawn, 2, 2, 5);
  Stage* stage = enter(1, file);
  EXPECT_FALSE(stage->entities().alertActive());
  stage->entities().setAlert(true);
  EXPECT_TRUE(stage->entities().alertActive());
  stage->loadScreen(0);
  EXPECT_FALSE(stage->entities().alertActive()) << "cleared by the load";
  stage->loadScreen(1);
  stage->entities().setAlert(true);
  EXPECT_FALSE(stage->entities().alertActive()) << "no code 5 cell on screen 1";
}

TEST_F(StageRegistry, SoldierTakesTheFirstPathWithItsCellId) {
  StageFile file = oneScreenStage();
  StageScreen& screen = file.screens[0];
  // Cell (5, 2) has id 16 * 2 + 5 = 37.
  put(screen.spawn, 5, 2, 8);  // cell id 37
  screen.paths = {{10, {3}}, {37, {1, 2}}, {37, {0}}, {99, {}}};
  writeStage(data, 1, file);
  Stage* stage = enterStage(game, 1);
  // enterStage has already loaded the screen once; only this second load's trace is captured. The
  // search prints one line for each path it looks at and stops at the first path owned by 37 (i =
  // 1), so the later path of owner 37 ({0}) is never used.
  const std::string out = captureStdout([&] { stage->loadScreen(0); });
  EXPECT_EQ(out, "i = 0, size = 4\ni = 1, size = 4\n");
  // The player start is not one of the listed entities, so the soldier is the only one.
  ASSERT_EQ(stage->entities().size(), 1u);
  auto& soldier = dynamic_cast<Soldier&>(*stage->entities().front());
  EXPECT_EQ(soldier.id, 37);
  EXPECT_EQ(soldier.waypoints, (std::vector<uint8_t>{1, 2}));

  // Without a matching record every path is examined and none is given.
  screen.paths = {{10, {3}}};
  writeStage(data, 2, file);
  stage = enterStage(game, 2);
  const std::string none = captureStdout([&] { stage->loadScreen(0); });
  EXPECT_EQ(none, "i = 0, size = 1\n");
  EXPECT_TRUE(dynamic_cast<Soldier&>(*stage->entities().front()).waypoints.empty());
}

TEST_F(StageRegistry, ErasedCellsStayGoneAndOthersComeBack) {
  StageFile file = oneScreenStage();
  // Cell (3, 3) has id 16 * 3 + 3 = 51.
  put(file.screens[0].spawn, 3, 3, 24);  // an item, id 51
  put(file.screens[0].spawn, 9, 3, 40);  // a message plate, no id
  Stage* stage = enter(1, file);
  stage->loadScreen(0);
  ASSERT_EQ(stage->entities().size(), 2u);
  const std::string out = captureStdout([&] { stage->entities().eraseCell(51); });
  EXPECT_EQ(out, "eraseEntity called. id = 51\n");
  // The erased item is not spawned again on reload, while the message plate, which has no id, is.
  stage->loadScreen(0);
  ASSERT_EQ(stage->entities().size(), 1u);
  EXPECT_STREQ(stage->entities().front()->typeName(), "Message");

  // Ids outside the 208 cells only print their line.
  const auto before = stage->screens()[0].spawn;
  for (int id : {-1, -17, 208, 255, 100000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(captureStdout([&] { stage->entities().eraseCell(id); }),
              "eraseEntity called. id = " + std::to_string(id) + "\n");
    EXPECT_EQ(stage->screens()[0].spawn, before);
  }
}

TEST_F(StageRegistry, LoadScreenRefusesNumbersOutsideTheList) {
  StageFile file = oneScreenStage();
  file.screens.push_back(openScreen(1));
  put(file.screens[0].spawn, 2, 2, 40);
  Stage* stage = enter(1, file);
  // With two screens, -1 and 2 lie just outside the list and 255 far beyond it; each is refused,
  // and screen 0 stays loaded with its one message plate.
  for (int n : {-1, 2, 255}) {
    SCOPED_TRACE(n);
    const std::string out = captureStdout([&] { stage->loadScreen(n); });
    EXPECT_NE(out.find("no screen " + std::to_string(n)), std::string::npos) << out;
    EXPECT_EQ(stage->currentScreen(), 0);
    EXPECT_EQ(stage->entities().size(), 1u);
  }
}

TEST_F(StageRegistry, SetMessageNeverWritesPastItsBuffer) {
  Stage* stage = enter(1, oneScreenStage());
  const std::string longText(200, 'M');
  stage->setMessage(longText.c_str());
  nlohmann::json state;
  stage->describe(state);
  // Only the first 34 characters of the 200 are kept; a null text gives the empty string.
  EXPECT_EQ(state["message"], std::string(34, 'M'));
  stage->setMessage(nullptr);
  stage->describe(state);
  EXPECT_EQ(state["message"], "");
}

TEST_F(StageRegistry, DrawSpriteOutsideTheSixSheetsDrawsNothing) {
  Stage* stage = enter(1, oneScreenStage());
  SDL_Surface* play = stage->playSurface();
  SDL_FillRect(play, nullptr, SDL_MapRGB(play->format, 1, 2, 3));
  // The first pixel after the fill; every pixel of the filled row must still equal it.
  const uint32_t fill = static_cast<uint32_t*>(play->pixels)[0];
  // Sheets -1 and 6 lie just outside the six sheets, and 1000 and -100000 far outside.
  for (int sheet : {-1, 6, 1000, -100000}) stage->drawSprite(static_cast<SheetId>(sheet), {0, 0, 64, 64}, {0, 0, 0, 0});
  for (int i = 0; i < 64; ++i) EXPECT_EQ(static_cast<uint32_t*>(play->pixels)[i], fill);
  stage->drawSprite(SheetId::Player, {0, 0, 16, 32}, {0, 0, 0, 0});
  bool changed = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) changed |= static_cast<uint32_t*>(play->pixels)[y * play->pitch / 4 + x] != fill;
  EXPECT_TRUE(changed) << "sheet 0 does draw";
}

// An entity that records its updates and does what the test asks of it.
struct Probe : Entity {
  std::vector<std::string>& log;
  std::string label;
  std::function<void(Probe&)> onUpdate;
  Probe(Game* game, Stage* stage, std::vector<std::string>& log, std::string label,
        std::function<void(Probe&)> onUpdate = {})
      : Entity(game, stage, 0, 0), log(log), label(std::move(label)), onUpdate(std::move(onUpdate)) {}
  ~Probe() override { log.push_back("~" + label); }
  void update() override {
    log.push_back(label);
    if (onUpdate) onUpdate(*this);
  }
  const char* typeName() const override { return "Probe"; }
};

TEST_F(StageRegistry, PassOrderAppendsAndRemovalTiming) {
  Stage* stage = enter(1, oneScreenStage());
  stage->loadScreen(0);
  std::vector<std::string> log;
  Probe* c = nullptr;
  Probe* a = nullptr;
  auto add = [&](const std::string& label, std::function<void(Probe&)> f = {}) {
    // Appending during a pass is allowed; the returned pointer lets a later callback reach this
    // probe.
    stage->entities().push_back(std::make_unique<Probe>(&game, stage, log, label, std::move(f)));
    return static_cast<Probe*>(stage->entities().back().get());
  };
  a = add("a", [&](Probe&) {
    // Marks c (later in the list) finished and appends a new entity.
    c->finished = true;
    add("new");
  });
  add("b", [&](Probe& self) {
    self.finished = true;  // removes itself
    a->finished = true;    // a's turn has passed: a goes in the next frame
  });
  c = add("c");
  // An entity marked finished is destroyed right after its own update, even when it was marked
  // before its turn (c still updates once). Entities appended during the pass run in the same pass
  // (new).
  stage->entities().update();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "~b", "c", "~c", "new"}));
  log.clear();
  // Clearing a's callback stops a second pass from writing to c, which is already destroyed, and
  // from appending another entity.
  a->onUpdate = {};
  stage->entities().update();
  // a was marked after its turn, so it runs once more in this pass and is destroyed after that
  // update.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "~a", "new"}));
  ASSERT_EQ(stage->entities().size(), 1u);
  stage->loadScreen(0);
  EXPECT_EQ(log.back(), "~new") << "a screen load destroys the old entities";
}

TEST_F(StageRegistry, BulletsFromTheListRunInTheSamePassAndLeaveWithTheScreen) {
  StageFile file = oneScreenStage(2, 6);
  // The copy gives the stage a second screen, so loading screen 1 is allowed.
  file.screens.push_back(file.screens[0]);
  Stage* stage = enter(1, file);
  stage->loadScreen(0);
  std::vector<std::string> log;
  stage->entities().push_back(std::make_unique<Probe>(&game, stage, log, "shooter", [&](Probe&) {
    stage->player()->shoot(100, 100, 48, 0, {.fireSound = false, .impactSound = false});
  }));
  stage->entities().update();
  ASSERT_EQ(stage->entities().size(), 2u);
  auto* bullet = dynamic_cast<Bullet*>(stage->entities().back().get());
  ASSERT_NE(bullet, nullptr);
  // The bullet was appended during the pass and updated in that same pass, so its age is already
  // 1.
  EXPECT_EQ(bullet->age, 1) << "updated in the pass that created it";
  EXPECT_EQ(stage->entities().bullets().size(), 1u);
  // Loading another screen empties both the entity list and the bullets view, and destroys the
  // shooter while log still exists.
  stage->loadScreen(1);
  EXPECT_TRUE(stage->entities().empty());
  EXPECT_TRUE(stage->entities().bullets().empty());
}

}  // namespace
