// The stage and world-map checkers: each finding is produced by a small
// stage broken for it, and by nothing in a good one.
#include "MapChecker.h"
#include "StageChecker.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Check = Report::Check;
using Severity = Report::Severity;

// The good stage has no findings with Floor inside and Wall around each room, and every broken
// case below relies on the checkers treating Floor as open ground and Wall as blocking.
constexpr int Floor = 1;
constexpr int Water = 32;  // stops feet and shots, not sight
constexpr int Wall = 33;
constexpr int LaserTile = 86;
constexpr int ShutterDoor = 81;

// Spawn codes used here.
constexpr int Start = 1, ClearingExit = 3, Passage = 4, Soldier0 = 8, Points100 = 24, Keycard = 37, Message0 = 40,
              LaserSwitch = 48, Scanner = 49, GateSwitch = 50;
// Soldier steps.
constexpr std::uint8_t Down = 0, Left = 1, Right = 2;

void setBase(StageScreen& s, int c, int r, int code) {
  s.base[static_cast<std::size_t>(StageScreen::index(c, r))] = static_cast<std::uint8_t>(code);
}
// Writing 0 clears a spawn cell, which is how the broken cases take a start, exit, switch or
// soldier away from the good stage.
void setSpawn(StageScreen& s, int c, int r, int code) {
  s.spawn[static_cast<std::size_t>(StageScreen::index(c, r))] = static_cast<std::uint8_t>(code);
}

// A walled room: floor inside, wall all round.
StageScreen room(int x, int y, int layer, int tileset = 0) {
  StageScreen s;
  s.gridX = static_cast<std::int8_t>(x);
  s.gridY = static_cast<std::int8_t>(y);
  s.gridLayer = static_cast<std::uint8_t>(layer);
  s.tileset = static_cast<std::uint8_t>(tileset);
  for (int c = 0; c < StageScreen::Columns; ++c)
    for (int r = 0; r < StageScreen::Rows; ++r) {
      // Only the outermost columns and rows are wall, so a fresh room is closed on every side
      // until a caller knocks a gap in its edge.
      const bool border = c == 0 || r == 0 || c == StageScreen::Columns - 1 || r == StageScreen::Rows - 1;
      setBase(s, c, r, border ? Wall : Floor);
    }
  return s;
}

// Screen 0 opens right onto screen 1, whose clearing exit lies behind a
// laser fence that a switch turns off; a passage leads from screen 0 to an
// inside screen. A soldier patrols there and back; a message plate hangs on
// the top wall.
CompiledStage goodStage() {
  CompiledStage stage;
  stage.number = 3;
  StageScreen s0 = room(0, 0, 0);
  // Opens rows 5 to 7 of screen 0's right wall; the same rows of screen 1's left wall are opened
  // below, and since screen 1 sits at grid 1,0 beside screen 0, the two gaps meet.
  for (int r = 5; r <= 7; ++r) setBase(s0, 15, r, Floor);
  setSpawn(s0, 2, 6, Start);
  setSpawn(s0, 8, 8, Passage);
  setSpawn(s0, 5, 3, Soldier0);
  // The owner byte is 16 * row + column of the soldier's cell: 16 * 3 + 5 = 53 names cell 5,3,
  // where his spawn stands. Right, Right take him to 7,3, step code 4 follows, and Left, Left
  // bring him home, which the cases below show the checker requires.
  s0.paths.push_back({static_cast<std::uint8_t>(16 * 3 + 5), {Right, Right, 4, Left, Left}});
  setSpawn(s0, 6, 0, Message0);

  StageScreen s1 = room(1, 0, 0);
  for (int r = 5; r <= 7; ++r) setBase(s1, 0, r, Floor);
  // Lasers over every inner row of column 10 split the room: the arrival gap and the switch at 5,5
  // lie left of them, and the clearing exit at 13,6 lies right of them.
  for (int r = 1; r <= 11; ++r) setBase(s1, 10, r, LaserTile);
  setSpawn(s1, 5, 5, LaserSwitch);
  setSpawn(s1, 13, 6, ClearingExit);

  // Same grid place as screen 0 but on layer 1: no edge leads to it, only the passage at 8,8 of
  // screen 0 and its own passage at 3,3.
  StageScreen s2 = room(0, 0, 1, 1);
  setSpawn(s2, 3, 3, Passage);
  setSpawn(s2, 6, 6, Points100);

  // The order sets each screen's index, which findings use to name it; a case that pushes another
  // screen makes that screen 3.
  stage.file.screens = {s0, s1, s2};
  return stage;
}

Report check(const CompiledStage& stage) {
  Report report;
  StageChecker(stage).run(report);
  return report;
}

std::string describe(const Report& report) {
  std::ostringstream out;
  report.print(out, "stagec", "stage");
  return out.str();
}

TEST(StageChecker, GoodStageHasNoFindings) {
  const Report report = check(goodStage());
  EXPECT_TRUE(report.findings().empty()) << describe(report);
}

// One deliberate mistake: breakIt edits a copy of goodStage, and the report must then hold at
// least one finding with exactly this check, severity and screen.
struct BrokenStage {
  const char* name;
  std::function<void(CompiledStage&)> breakIt;
  Check check;
  Severity severity;
  int screen;  // where the finding must point, -1 for the whole stage
};

TEST(StageChecker, EachFindingComesFromTheMistakeMadeForIt) {
  // Worked cases: the unowned path's owner 16 * 4 + 4 = 68 is cell 4,4, where no soldier stands;
  // the wall at 7,3 blocks the patrol's far end; screen 1 at grid 1,0 has no layer-1 screen behind
  // a passage; and walling cell 0,7 of screen 1 is reported on screen 0, whose gap row 7 leads
  // into it.
  const BrokenStage cases[] = {
      {"no player start", [](CompiledStage& s) { setSpawn(s.file.screens[0], 2, 6, 0); }, Check::PlayerStart,
       Severity::Error, 0},
      {"two player starts", [](CompiledStage& s) { setSpawn(s.file.screens[0], 3, 9, Start); }, Check::PlayerStart,
       Severity::Error, 0},
      {"start off screen 0", [](CompiledStage& s) { setSpawn(s.file.screens[2], 9, 9, Start); }, Check::PlayerStart,
       Severity::Warning, 2},
      {"two screens at one place",
       [](CompiledStage& s) {
         StageScreen copy = room(1, 0, 0);
         s.file.screens.push_back(copy);
       },
       Check::DuplicateScreen, Severity::Error, 3},
      {"screen nobody reaches", [](CompiledStage& s) { s.file.screens.push_back(room(5, 5, 0)); },
       Check::UnreachableScreen, Severity::Error, 3},
      {"screen behind a wall",
       [](CompiledStage& s) {
         // Closes the three-row gap on both sides; screen 2 stays reachable through its passage
         // from screen 0, so the finding expected is for screen 1.
         for (int r = 5; r <= 7; ++r) setBase(s.file.screens[0], 15, r, Wall), setBase(s.file.screens[1], 0, r, Wall);
       },
       Check::UnreachableScreen, Severity::Error, 1},
      {"no way to end", [](CompiledStage& s) { setSpawn(s.file.screens[1], 13, 6, 0); }, Check::NoWayToEnd,
       Severity::Error, -1},
      {"the exit behind lasers with no switch", [](CompiledStage& s) { setSpawn(s.file.screens[1], 5, 5, 0); },
       Check::NoWayToEnd, Severity::Error, -1},
      {"item inside a wall", [](CompiledStage& s) { setSpawn(s.file.screens[2], 0, 6, Points100); }, Check::InsideWall,
       Severity::Error, 2},
      {"soldier inside a wall", [](CompiledStage& s) { setBase(s.file.screens[0], 5, 3, Wall); }, Check::InsideWall,
       Severity::Error, 0},
      {"path into a wall", [](CompiledStage& s) { setBase(s.file.screens[0], 7, 3, Wall); }, Check::PathIntoWall,
       Severity::Error, 0},
      {"route that never comes back",
       [](CompiledStage& s) {
         // The soldier steps right to 6,3 and the route stops there, not back at 5,3 where he
         // stands; the checker reports this under PathIntoWall.
         s.file.screens[0].paths[0].steps = {Right, 4};
       },
       Check::PathIntoWall, Severity::Error, 0},
      {"path off the screen edge",
       [](CompiledStage& s) {
         setSpawn(s.file.screens[0], 5, 3, 0);
         setSpawn(s.file.screens[0], 8, 11, Soldier0);
         setBase(s.file.screens[0], 8, 12, Floor);  // a gap in the wall: the edge stops him
         // Owner 16 * 11 + 8 = 184 is his new cell 8,11; the step Down takes him onto row 12, the
         // bottom edge, and because the floor there is open the finding can only come from the
         // edge.
         s.file.screens[0].paths[0] = {static_cast<std::uint8_t>(16 * 11 + 8), {Down, 4}};
       },
       Check::PathIntoWall, Severity::Error, 0},
      {"path owned by no soldier", [](CompiledStage& s) { s.file.screens[0].paths[0].owner = 16 * 4 + 4; },
       Check::PathOwner, Severity::Error, 0},
      {"second path for one soldier",
       [](CompiledStage& s) { s.file.screens[0].paths.push_back(s.file.screens[0].paths[0]); }, Check::DuplicatePath,
       Severity::Warning, 0},
      {"passage with no other layer", [](CompiledStage& s) { setSpawn(s.file.screens[1], 3, 9, Passage); },
       Check::PassageNowhere, Severity::Error, 1},
      {"open edge with no neighbour", [](CompiledStage& s) { setBase(s.file.screens[1], 15, 4, Floor); },
       Check::OpenEdge, Severity::Warning, 1},
      {"edge that lands in a wall", [](CompiledStage& s) { setBase(s.file.screens[1], 0, 7, Wall); },
       Check::ArrivalInWall, Severity::Error, 0},
      {"meaningless spawn code", [](CompiledStage& s) { setSpawn(s.file.screens[0], 9, 9, 7); }, Check::UnusedCode,
       Severity::Warning, 0},
      {"plate with no floor below", [](CompiledStage& s) { setBase(s.file.screens[0], 6, 1, Wall); }, Check::Unworkable,
       Severity::Warning, 0},
  };
  for (const BrokenStage& c : cases) {
    SCOPED_TRACE(c.name);
    CompiledStage stage = goodStage();
    c.breakIt(stage);
    const Report report = check(stage);
    bool found = false;
    for (const Report::Finding& f : report.findings())
      found = found || (f.check == c.check && f.severity == c.severity && f.screen == c.screen);
    EXPECT_TRUE(found) << describe(report);
  }
}

TEST(StageChecker, FindingsNameTheScreenAndCell) {
  CompiledStage stage = goodStage();
  stage.origins = {{"outside", 0, 0}, {"outside", 1, 0}, {"inside", 0, 0}};
  setSpawn(stage.file.screens[1], 12, 0, Points100);
  const Report report = check(stage);
  ASSERT_EQ(report.count(Check::InsideWall), 1) << describe(report);
  // Tiled tile 28,0 follows from the origin: screen 1 came from block 1,0, so the column is 16 * 1
  // + 12 = 28 and the row 13 * 0 + 0 = 0; grid and layer come from the screen's own fields.
  EXPECT_EQ(report.findings().front().where, "screen 1 (outside, grid 1,0 layer 0), cell 12,0 (Tiled tile 28,0)");
}

// Doors and lasers open only where something on that screen opens them.
TEST(StageChecker, DoorsOpenOnlyWhereASwitchOrPassageOpensThem) {
  // The exit of screen 1 sits behind a shutter door instead of lasers.
  auto behindDoor = [](int stageNumber, int tileset) {
    CompiledStage stage = goodStage();
    stage.number = stageNumber;
    StageScreen& s1 = stage.file.screens[1];
    s1.tileset = static_cast<std::uint8_t>(tileset);
    // Column 10 becomes solid wall over rows 1 to 11, the span the lasers held, so the shutter
    // door at 10,6 is the only way to the exit at 13,6; the switch at 5,5 is then cleared, so only
    // a case's opener can open the door.
    for (int r = 1; r <= 11; ++r) setBase(s1, 10, r, Wall);
    setBase(s1, 10, 6, ShutterDoor);
    setSpawn(s1, 5, 5, 0);
    return stage;
  };
  struct Case {
    const char* name;
    int stageNumber;
    int tileset;
    std::function<void(CompiledStage&)> opener;
    bool endReachable;
  };
  // Tileset 0 plays outdoors and 1 indoors: a laser switch opens the door on 0 but not on 1, a
  // scanner on tileset 2 opens it on stage 8 but not on stage 3, and a switch on screen 0 leaves
  // screen 1's door shut, so openers count per screen.
  const Case cases[] = {
      {"nothing opens it", 3, 0, [](CompiledStage&) {}, false},
      {"a laser switch opens it outdoors", 3, 0,
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 5, 5, LaserSwitch); }, true},
      {"a laser switch cannot open it indoors", 3, 1,
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 5, 5, LaserSwitch); }, false},
      {"a scanner opens it on stage 8", 8, 2, [](CompiledStage& s) { setSpawn(s.file.screens[1], 5, 0, Scanner); },
       true},
      {"a scanner does nothing on stage 3", 3, 2, [](CompiledStage& s) { setSpawn(s.file.screens[1], 5, 0, Scanner); },
       false},
      {"a switch on another screen does nothing", 3, 0,
       [](CompiledStage& s) { setSpawn(s.file.screens[0], 4, 4, LaserSwitch); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompiledStage stage = behindDoor(c.stageNumber, c.tileset);
    c.opener(stage);
    EXPECT_EQ(check(stage).has(Check::NoWayToEnd), !c.endReachable) << describe(check(stage));
  }

  // Arriving by passage opens the doors of the screen it leads to.
  CompiledStage stage = goodStage();
  // With screen 1's exit gone, the only ending is the keycard at 13,6 of screen 2, behind a
  // shutter door that nothing on screen 2 opens; the passage at 3,3 lies on the near side, so the
  // test passes only if arriving by passage opens that door.
  setSpawn(stage.file.screens[1], 13, 6, 0);
  StageScreen& inside = stage.file.screens[2];
  inside.tileset = 2;
  for (int r = 1; r <= 11; ++r) setBase(inside, 10, r, Wall);
  setBase(inside, 10, 6, ShutterDoor);
  setSpawn(inside, 13, 6, Keycard);
  EXPECT_FALSE(check(stage).has(Check::NoWayToEnd)) << describe(check(stage));
}

TEST(StageChecker, EveryWayToEndCounts) {
  const std::pair<const char*, std::function<void(StageScreen&)>> endings[] = {
      {"clearing exit", [](StageScreen& s) { setSpawn(s, 4, 4, ClearingExit); }},
      {"clearing exit strip on the left edge",
       [](StageScreen& s) {
         // Opens cell 0,9 of the left wall and puts the exit code at 0,2, also in that wall, and
         // the checker still counts it as a way to end.
         setBase(s, 0, 9, Floor);
         setSpawn(s, 0, 2, ClearingExit);
       }},
      {"max-health item", [](StageScreen& s) { setSpawn(s, 4, 4, 36); }},
      {"keycard", [](StageScreen& s) { setSpawn(s, 4, 4, Keycard); }},
      {"gate switch on the wall", [](StageScreen& s) { setSpawn(s, 4, 0, GateSwitch); }},
  };
  for (const auto& [name, place] : endings) {
    SCOPED_TRACE(name);
    CompiledStage stage = goodStage();
    setSpawn(stage.file.screens[1], 13, 6, 0);
    place(stage.file.screens[0]);
    EXPECT_FALSE(check(stage).has(Check::NoWayToEnd)) << describe(check(stage));
  }
}

// ---- what first-time players stumbled on ----

constexpr int Sentinel = 16, Cannon = 18;
constexpr int Lamp = 170, Shadow = 160;  // overlay codes: one hides, one does not
constexpr int ArrowUp = 24, ArrowLeft = 26, ArrowRight = 27;
// Belt codes on the base layer; they push only on an indoor tileset, as the outdoor case with
// tileset 0 drawing no warning shows.
constexpr int BeltDown = 6, BeltLeft = 14, BeltRight = 22;

// The good stage as the compiler hands it over from Tiled: notes known for
// every screen (none written) and the lamp measured as hiding, the shadow not.
CompiledStage sourceStage() {
  CompiledStage stage = goodStage();
  stage.arrowNotes.assign(stage.file.screens.size(), "");
  // One flag per overlay code, all false except Lamp; the same table is given to tilesets 0, 1 and
  // 2, so Lamp hides and Shadow does not on any screen here.
  std::array<bool, 256> hides{};
  hides[Lamp] = true;
  stage.overlayHides.assign(3, hides);
  return stage;
}

// Where the findings of one check point, as "screen:column,row".
std::vector<std::string> places(const Report& report, Check check) {
  std::vector<std::string> found;
  for (const Report::Finding& f : report.findings())
    if (f.check == check) {
      EXPECT_EQ(f.severity, Severity::Warning);
      found.push_back(std::to_string(f.screen) + ":" + std::to_string(f.column) + "," + std::to_string(f.row));
    }
  return found;
}

TEST(FairnessChecker, TheGoodStageIsFair) {
  const Report report = check(sourceStage());
  EXPECT_TRUE(report.findings().empty()) << describe(report);
}

// Each rule: a small change that draws the warning at the named cell, and
// one beside it that a fair stage would make instead, which draws none.
struct FairnessCase {
  const char* name;
  std::function<void(CompiledStage&)> change;
  Check check;
  std::vector<std::string> expected;  // empty: the change is fair
};

void expectCases(const std::vector<FairnessCase>& cases) {
  for (const FairnessCase& c : cases) {
    SCOPED_TRACE(c.name);
    CompiledStage stage = sourceStage();
    c.change(stage);
    const Report report = check(stage);
    EXPECT_EQ(places(report, c.check), c.expected) << describe(report);
    // The change must leave the stage free of errors, so each case tests fairness alone and never
    // a broken stage.
    EXPECT_EQ(report.errors(), 0) << describe(report);
  }
}

// Screen 1 is entered from the left edge at cells 0,5 to 0,7; screen 2 through
// its passage at 3,3; screen 0 from the right edge and through its passage.
TEST(FairnessChecker, EnemiesKeepTheirDistanceFromArrivals) {
  // Distances from screen 1's left-edge arrival: the sentinel at 2,6 stands 2 columns from 0,6 and
  // is flagged, at 4,6 it stands 4 and is not, and the cannon at 3,9 is 3 columns and 2 rows from
  // 0,7, still flagged; the soldier at 4,5 on screen 2 is 1 column and 2 rows from the passage at
  // 3,3.
  expectCases({
      {"a sentinel two tiles from the left edge's arrival",
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 2, 6, Sentinel); },
       Check::EnemyAtArrival,
       {"1:2,6"}},
      {"the same sentinel four tiles in",
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 4, 6, Sentinel); },
       Check::EnemyAtArrival,
       {}},
      {"a cannon diagonally three tiles from the arrival",
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 3, 9, Cannon); },
       Check::EnemyAtArrival,
       {"1:3,9"}},
      {"a soldier beside the passage he arrives through",
       [](CompiledStage& s) { setSpawn(s.file.screens[2], 4, 5, Soldier0); },
       Check::EnemyAtArrival,
       {"2:4,5"}},
      {"a soldier whose patrol walks up to the passage",
       [](CompiledStage& s) {
         // At 9,3 the soldier stands 6 columns from the passage at 3,3, yet his patrol, owner 16 *
         // 3 + 9 = 57, walks four steps left to 5,3, two columns from it; the warning points at
         // his spawn cell.
         setSpawn(s.file.screens[2], 9, 3, Soldier0);
         s.file.screens[2].paths.push_back(
             {static_cast<std::uint8_t>(16 * 3 + 9), {Left, Left, Left, Left, 4, Right, Right, Right, Right}});
       },
       Check::EnemyAtArrival,
       {"2:9,3"}},
      {"the soldier standing at the far end of no patrol",
       [](CompiledStage& s) { setSpawn(s.file.screens[2], 9, 3, Soldier0); },
       Check::EnemyAtArrival,
       {}},
      {"a soldier two tiles away behind a wall the player must walk round",
       [](CompiledStage& s) {
         StageScreen& screen = s.file.screens[1];
         // A wall over columns 1 to 3 of row 3 puts the soldier at 1,2 behind it; column 0 is the
         // room's wall, so the way to him runs round the wall's end at column 4, and the case
         // expects no warning.
         for (int c = 1; c <= 3; ++c) setBase(screen, c, 3, Wall);
         setSpawn(screen, 1, 2, Soldier0);
       },
       Check::EnemyAtArrival,
       {}},
      {"a sentinel two tiles away across a canal",
       [](CompiledStage& s) {
         StageScreen& screen = s.file.screens[1];
         for (int c = 1; c <= 3; ++c) setBase(screen, c, 3, Water);
         setSpawn(screen, 1, 2, Sentinel);
       },
       Check::EnemyAtArrival,
       {}},
      {"a target is no enemy",
       [](CompiledStage& s) { setSpawn(s.file.screens[1], 2, 6, 20); },
       Check::EnemyAtArrival,
       {}},
  });
}

TEST(FairnessChecker, EnemiesAreNotDrawnUnderOverlayTiles) {
  // A lamp at 7,3 covers the far end of the patrol from 5,3, and the warning names the soldier's
  // spawn cell 5,3; a lamp at 7,4, one row below, covers no cell he walks.
  expectCases({
      {"a sentinel under a lamp",
       [](CompiledStage& s) {
         setSpawn(s.file.screens[2], 10, 10, Sentinel);
         s.file.screens[2].overlay[static_cast<std::size_t>(StageScreen::index(10, 10))] = Lamp;
       },
       Check::HiddenEnemy,
       {"2:10,10"}},
      {"a sentinel under a shadow",
       [](CompiledStage& s) {
         setSpawn(s.file.screens[2], 10, 10, Sentinel);
         s.file.screens[2].overlay[static_cast<std::size_t>(StageScreen::index(10, 10))] = Shadow;
       },
       Check::HiddenEnemy,
       {}},
      {"a lamp over the far end of a soldier's patrol",
       [](CompiledStage& s) { s.file.screens[0].overlay[static_cast<std::size_t>(StageScreen::index(7, 3))] = Lamp; },
       Check::HiddenEnemy,
       {"0:5,3"}},
      {"a lamp beside the patrol",
       [](CompiledStage& s) { s.file.screens[0].overlay[static_cast<std::size_t>(StageScreen::index(7, 4))] = Lamp; },
       Check::HiddenEnemy,
       {}},
      {"nothing is judged hidden without the tileset pictures",
       [](CompiledStage& s) {
         // Without overlayHides nothing is measured, so even a lamp at 6,3, a cell on the patrol,
         // draws no warning.
         s.overlayHides.clear();
         s.file.screens[0].overlay[static_cast<std::size_t>(StageScreen::index(6, 3))] = Lamp;
       },
       Check::HiddenEnemy,
       {}},
  });
}

// Screen 1 is crossed from its left edge to the clearing exit at 13,6.
TEST(FairnessChecker, NoRouteMustWalkUnderTheOverlayForMoreThanATile) {
  // Covers the inner rows 1 to Rows - 2 of each given column with Lamp, leaving out skipRow, so a
  // band reaches from the top wall to the bottom wall.
  auto band = [](StageScreen& screen, std::initializer_list<int> columns, int skipRow = -1) {
    for (int c : columns)
      for (int r = 1; r < StageScreen::Rows - 1; ++r)
        if (r != skipRow) screen.overlay[static_cast<std::size_t>(StageScreen::index(c, r))] = Lamp;
  };
  expectCases({
      {"pipes two tiles deep across the whole room",
       [&](CompiledStage& s) {
         // Columns 6 and 7 stand between the left-edge arrival and the exit at 13,6, so every
         // route walks two covered tiles in a row; the warning names cell 6,6.
         band(s.file.screens[1], {6, 7});
       },
       Check::HiddenRoute,
       {"1:6,6"}},
      {"one pipe across the room", [&](CompiledStage& s) { band(s.file.screens[1], {6}); }, Check::HiddenRoute, {}},
      {"two pipes apart",
       [&](CompiledStage& s) {
         band(s.file.screens[1], {4, 7});
       },
       Check::HiddenRoute,
       {}},
      {"two tiles deep with a gap in one row",
       [&](CompiledStage& s) {
         band(s.file.screens[1], {6, 7}, 2);
       },
       Check::HiddenRoute,
       {}},
      {"two tiles deep of shadow",
       [&](CompiledStage& s) {
         for (int c : {6, 7})
           for (int r = 1; r < StageScreen::Rows - 1; ++r)
             s.file.screens[1].overlay[static_cast<std::size_t>(StageScreen::index(c, r))] = Shadow;
       },
       Check::HiddenRoute,
       {}},
  });
}

// Screen 1's left edge (rows 5 to 7) leads back to screen 0.
TEST(FairnessChecker, BeltsDoNotHoldThePlayerAtAnExit) {
  // Returns a change that gives screen 1 the tileset and lays the belt code over gap rows 5 to 7
  // of its left edge, where the player enters from screen 0.
  auto belts = [](int code, int tileset) {
    return [code, tileset](CompiledStage& s) {
      StageScreen& screen = s.file.screens[1];
      screen.tileset = static_cast<std::uint8_t>(tileset);
      for (int r = 5; r <= 7; ++r) setBase(screen, 0, r, code);
    };
  };
  // BeltLeft pushes into the edge, and the warning names the first gap cell 0,5; BeltDown only
  // runs along the edge and stops at row 7, with wall below from row 8, and BeltRight pushes away.
  expectCases({
      {"belts pushing toward the edge", belts(BeltLeft, 1), Check::ConveyorAtExit, {"1:0,5"}},
      {"belts pushing along the edge, ending before its corner", belts(BeltDown, 1), Check::ConveyorAtExit, {}},
      {"belts pushing along the edge into its corner",
       [](CompiledStage& s) {
         StageScreen& screen = s.file.screens[1];
         screen.tileset = 1;
         for (int r = 5; r < StageScreen::Rows; ++r) {
           setBase(screen, 0, r, BeltDown);
           // Screen 0's right column is opened over the same rows, so each open cell on screen 1's
           // edge faces open ground; expectCases insists on no errors.
           setBase(s.file.screens[0], 15, r, Floor);
         }
       },
       Check::ConveyorAtExit,
       {"1:0,5"}},
      {"belts running into the corner, but the last one pushes another way",
       [](CompiledStage& s) {
         StageScreen& screen = s.file.screens[1];
         screen.tileset = 1;
         for (int r = 5; r < StageScreen::Rows; ++r) {
           setBase(screen, 0, r, r == StageScreen::Rows - 1 ? BeltRight : BeltDown);
           setBase(s.file.screens[0], 15, r, Floor);
         }
       },
       Check::ConveyorAtExit,
       {}},
      {"belts pushing away from the edge", belts(BeltRight, 1), Check::ConveyorAtExit, {}},
      {"the same codes outdoors, where nothing pushes", belts(BeltLeft, 0), Check::ConveyorAtExit, {}},
      {"belts toward an edge that leads nowhere",
       [](CompiledStage& s) {
         StageScreen& screen = s.file.screens[2];
         screen.tileset = 1;
         // Screen 2 has no neighbour to its right, so a belt one code past BeltRight at its edge
         // cell 15,6 holds the player at no exit and draws nothing.
         setBase(screen, 15, 6, BeltRight + 1);
       },
       Check::ConveyorAtExit,
       {}},
  });
}

TEST(FairnessChecker, ArrowsPointingSeveralWaysNeedANote) {
  expectCases({
      {"an arrow right and an arrow up",
       [](CompiledStage& s) {
         // ArrowRight beside the gap and ArrowUp near the top wall point two ways with no note,
         // and the warning names 14,6.
         setBase(s.file.screens[0], 14, 6, ArrowRight);
         setBase(s.file.screens[0], 8, 1, ArrowUp);
       },
       Check::SeveralArrows,
       {"0:14,6"}},
      {"the same with a note saying why",
       [](CompiledStage& s) {
         setBase(s.file.screens[0], 14, 6, ArrowRight);
         setBase(s.file.screens[0], 8, 1, ArrowUp);
         s.arrowNotes[0] = "the way on is right; up is the storeroom";
       },
       Check::SeveralArrows,
       {}},
      {"arrows right on both sides of one gap",
       [](CompiledStage& s) {
         setBase(s.file.screens[0], 14, 5, ArrowRight);
         setBase(s.file.screens[0], 14, 7, ArrowRight);
       },
       Check::SeveralArrows,
       {}},
      {"a built file keeps no notes to judge by",
       [](CompiledStage& s) {
         s.arrowNotes.clear();
         setBase(s.file.screens[0], 14, 6, ArrowRight);
         setBase(s.file.screens[0], 8, 1, ArrowUp);
       },
       Check::SeveralArrows,
       {}},
  });
}

// Screen 0's right edge leads to screen 1: a gap of three rows in the wall.
TEST(FairnessChecker, EveryExitHasSomethingDrawnAtIt) {
  // The wall between the two screens taken away: the rooms run into each other.
  auto openSide = [](CompiledStage& s) {
    // Every inner row of both facing edges becomes floor, so the two rooms join along their whole
    // side and the three-row gap is gone.
    for (int r = 1; r < StageScreen::Rows - 1; ++r) {
      setBase(s.file.screens[0], 15, r, Floor);
      setBase(s.file.screens[1], 0, r, Floor);
    }
  };
  // With nothing drawn, both sides are reported at their first open cell, 15,1 and 0,1; an arrow
  // on each screen pointing toward the side clears both, while a single arrow pointing away clears
  // neither.
  expectCases({
      {"a whole side open, nothing drawn", openSide, Check::UnmarkedExit, {"0:15,1", "1:0,1"}},
      {"a whole side open with an arrow pointing there",
       [&](CompiledStage& s) {
         openSide(s);
         setBase(s.file.screens[0], 14, 6, ArrowRight);
         setBase(s.file.screens[1], 1, 6, ArrowLeft);
       },
       Check::UnmarkedExit,
       {}},
      {"an arrow pointing the other way does not count",
       [&](CompiledStage& s) {
         openSide(s);
         setBase(s.file.screens[0], 14, 6, ArrowLeft);
       },
       Check::UnmarkedExit,
       {"0:15,1", "1:0,1"}},
      {"a whole side open along a path of its own floor",
       [&](CompiledStage& s) {
         openSide(s);
         for (const int screen : {0, 1})
           setBase(s.file.screens[static_cast<std::size_t>(screen)], screen ? 0 : 15, 6, 2);
       },
       Check::UnmarkedExit,
       {}},
      {"stairs at the side",
       [&](CompiledStage& s) {
         openSide(s);
         setBase(s.file.screens[0], 15, 6, 21);
         setBase(s.file.screens[1], 0, 6, 20);
       },
       Check::UnmarkedExit,
       {}},
      {"the gap hidden under the overlay",
       [](CompiledStage& s) {
         // A gap in the wall marks an exit on its own, as the fair good stage shows; covering
         // screen 0's side with Lamp hides it, and only that side is reported, at its first cell
         // 15,5.
         for (int r = 5; r <= 7; ++r)
           s.file.screens[0].overlay[static_cast<std::size_t>(StageScreen::index(15, r))] = Lamp;
       },
       Check::UnmarkedExit,
       {"0:15,5"}},
  });
}

// A warning reads like every other finding: file, screen and cell first.
TEST(FairnessChecker, WarningsNameTheFileScreenAndCell) {
  CompiledStage stage = sourceStage();
  stage.origins = {{"outside", 0, 0}, {"outside", 1, 0}, {"inside", 0, 0}};
  setSpawn(stage.file.screens[1], 2, 6, Sentinel);
  std::ostringstream out;
  check(stage).print(out, "stagec", "stage3.tmj");
  // Tiled tile 18,6 is 16 * 1 + 2 and 13 * 0 + 6 from screen 1's block 1,0; the 2 tiles are
  // counted from the arrival cell 0,6 in the sentinel's own row.
  EXPECT_EQ(out.str(),
            "stagec: stage3.tmj: screen 1 (outside, grid 1,0 layer 0), cell 2,6 (Tiled tile 18,6): warning: the "
            "sentinel (spawn code 16) stands 2 tiles from cell 0,6, where the player arrives from the left edge; it "
            "can hit the player before he has seen it (keep enemies more than 3 tiles from arrivals)\n");
}

// ---- the world map ----

constexpr int Grass = 1, Rock = 40, Ledge = 30, Entrance = 39;

// A corridor along row 6 from the start in column 1 to the right, with
// stage 0's marker in column 4 and stage 2's in column 8; a building with
// the entrance of stage 1 stands above column 6.
StageScreen goodMap() {
  // Every cell is Rock except row 6 from column 1 to 14, so the map is one corridor; as the
  // comments here use them, marker code 8 + n stands for stage n (8 is stage 0, 12 stage 4, 16
  // stage 8), and code 1 is the start.
  StageScreen map;
  for (int c = 0; c < StageScreen::Columns; ++c)
    for (int r = 0; r < StageScreen::Rows; ++r) setBase(map, c, r, r == 6 && c >= 1 && c <= 14 ? Grass : Rock);
  setSpawn(map, 1, 6, 1);
  setSpawn(map, 4, 6, 8);
  setBase(map, 6, 5, Entrance);
  setSpawn(map, 6, 5, 9);
  setSpawn(map, 8, 6, 10);
  return map;
}

Report checkMap(const StageScreen& map) {
  Report report;
  MapChecker(map).run(report);
  return report;
}

TEST(MapChecker, GoodMapHasNoFindings) {
  const Report report = checkMap(goodMap());
  EXPECT_TRUE(report.findings().empty()) << describe(report);
}

TEST(MapChecker, EachFindingComesFromTheMistakeMadeForIt) {
  struct Case {
    const char* name;
    std::function<void(StageScreen&)> breakIt;
    Check check;
    Severity severity;
  };
  // Rock at 7,6 cuts the corridor between column 6 and stage 2's marker at 8,6; code 12 at 3,2
  // sits in solid rock; code 5 is what the case calls a meaningless marker, a warning only.
  const Case cases[] = {
      {"no start", [](StageScreen& m) { setSpawn(m, 1, 6, 0); }, Check::MapStart, Severity::Error},
      {"start in rock", [](StageScreen& m) { setBase(m, 1, 6, Rock); }, Check::MapStart, Severity::Error},
      {"two starts", [](StageScreen& m) { setSpawn(m, 2, 6, 1); }, Check::MapStart, Severity::Warning},
      {"entrance without marker", [](StageScreen& m) { setSpawn(m, 6, 5, 0); }, Check::EntranceWithoutMarker,
       Severity::Error},
      {"marker walled off", [](StageScreen& m) { setBase(m, 7, 6, Rock); }, Check::MarkerUnreachable, Severity::Error},
      {"marker on rock", [](StageScreen& m) { setSpawn(m, 3, 2, 12); }, Check::MarkerUnreachable, Severity::Error},
      {"meaningless marker", [](StageScreen& m) { setSpawn(m, 10, 6, 5); }, Check::UnusedCode, Severity::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageScreen map = goodMap();
    c.breakIt(map);
    const Report report = checkMap(map);
    bool found = false;
    for (const Report::Finding& f : report.findings())
      found = found || (f.check == c.check && f.severity == c.severity);
    EXPECT_TRUE(found) << describe(report);
  }
}

TEST(MapChecker, GatesOpenAsTheirStagesAreCleared) {
  // Stage 0's marker (code 8) refuses the move up until stage 0 is
  // cleared: the walker reaches it, clears it, and goes on up.
  StageScreen map = goodMap();
  // Opens cells 4,5 and 4,4 above stage 0's marker at 4,6, so stage 4 at 4,4 is reached only by
  // moving up from that marker cell.
  setBase(map, 4, 5, Grass);
  setBase(map, 4, 4, Grass);
  setSpawn(map, 4, 4, 12);  // stage 4, only up through the gate
  EXPECT_TRUE(checkMap(map).findings().empty()) << describe(checkMap(map));

  // A ledge cannot be left upward: stage 4 behind one is out of reach.
  setBase(map, 4, 6, Ledge);
  EXPECT_TRUE(checkMap(map).has(Check::MarkerUnreachable));

  // The cell in column 10, row 5 opens once stage 8 is cleared.
  StageScreen path = goodMap();
  setBase(path, 10, 5, Rock);
  setBase(path, 10, 4, Grass);
  setSpawn(path, 10, 4, 13);  // stage 5 beyond the path
  EXPECT_TRUE(checkMap(path).has(Check::MarkerUnreachable));
  // Code 16 is stage 8's marker; placing it on the corridor lets the walker clear stage 8, after
  // which cell 10,5 opens and stage 5's marker at 10,4 is reached.
  setSpawn(path, 12, 6, 16);  // stage 8 on the corridor opens it
  EXPECT_FALSE(checkMap(path).has(Check::MarkerUnreachable)) << describe(checkMap(path));
}

}  // namespace
