// The stage table as the game and the stage designers meet it: each stage
// plays its row's track, and the stage README's table of stages is the
// game's own, so a row changed in the code shows in the documentation or
// this test fails with the rows to paste.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "info/SoundInfo.h"
#include "info/StageInfo.h"
#include "info/TileCodes.h"
#include "info/WorldMapInfo.h"
#include "stage_fixtures.h"
#include "support/MarkdownTable.h"

namespace {

using namespace fixtures;

std::string direction(const StageGate& gate) {
  if (gate.dy < 0) return "up";
  if (gate.dy > 0) return "down";
  return gate.dx < 0 ? "left" : "right";
}

// The table of stages as the README shows it, one row a stage of the table.
std::string stageTable() {
  std::ostringstream out;
  out << "| stage | music | clearing it |\n|---|---|---|\n";
  for (int32_t n = 0; n < StageInfoCount; ++n) {
    const StageInfo& stage = Stages[n];
    std::string effects;
    const auto add = [&](const std::string& effect) { effects += (effects.empty() ? "" : "; ") + effect; };
    if (stage.gate.dx != 0 || stage.gate.dy != 0)
      add("opens the gate " + direction(stage.gate) + " from its marker (`ST" + std::to_string(n) + "`)");
    if (stage.opening.column >= 0)
      add("turns the map cell in column " + std::to_string(stage.opening.column) + ", row " +
          std::to_string(stage.opening.row) + " into tile " + std::to_string(stage.opening.tile));
    if (stage.keycardOpens >= 0) add("its keycard opens the scanners of stage " + std::to_string(stage.keycardOpens));
    if (stage.final) add("starts the ending");
    out << "| " << n << " | " << (stage.music == MusicNone ? "none" : MusicNames[stage.music]) << " |"
        << (effects.empty() ? "" : " " + effects) << " |\n";
  }
  return out.str();
}

TEST(StageTable, TheStageReadmeShowsTheGamesStageTable) {
  const std::string expected = stageTable();
  const std::string header = expected.substr(0, expected.find('\n'));
  EXPECT_EQ(markdownTableAt(std::string(VARNEL_SOURCE_DIR) + "/assets/stages/README.md", header), expected)
      << "replace the table of stages in assets/stages/README.md with:\n"
      << expected;
}

// The views the map, the scanner and the tools read are the table's rows.
TEST(StageTable, MapGatesOpeningAndLocksComeFromTheRows) {
  for (const world_map::Gate& gate : world_map::Gates) {
    const StageInfo& row = stageInfo(gate.untilCleared);
    EXPECT_EQ(gate.marker, world_map::markerOf(gate.untilCleared));
    EXPECT_EQ(gate.dx, row.gate.dx);
    EXPECT_EQ(gate.dy, row.gate.dy);
  }
  EXPECT_EQ(stageInfo(world_map::PathOpening.afterStage).opening.column, world_map::PathOpening.column);
  for (const KeycardLock& lock : KeycardLocks) EXPECT_EQ(stageInfo(lock.keycardStage).keycardOpens, lock.stage);
  EXPECT_TRUE(stageInfo(finalStage()).final);
  EXPECT_EQ(stageInfo(-1).music, MusicNone);
  EXPECT_EQ(stageInfo(StageInfoCount).music, MusicNone) << "numbers past the table are silent";
}

TEST(StageTable, EachStagePlaysItsRowsTrack) {
  ScratchData data;
  Game game;
  for (int32_t n = 0; n <= StageInfoCount; ++n) {
    writeStage(data, n, oneScreenStage());
    ASSERT_NE(enterStage(game, n), nullptr) << "stage " << n;
    EXPECT_EQ(game.currentMusic(), stageInfo(n).music) << "stage " << n;
  }
}

}  // namespace
