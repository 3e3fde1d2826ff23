// The stage designers' table of spawn codes is the game's own table, printed
// by `stagec legend`: a row added to the game shows in the documentation or
// this test fails with the rows to paste.
#include <gtest/gtest.h>

#include <string>

#include "SpawnTable.h"
#include "support/MarkdownTable.h"

TEST(SpawnLegend, TheStageReadmeShowsTheGamesSpawnTable) {
  const std::string expected = spawns::markdownTable();
  const std::string header = expected.substr(0, expected.find('\n'));
  EXPECT_EQ(markdownTableAt(std::string(VARNEL_SOURCE_DIR) + "/assets/stages/README.md", header), expected)
      << "replace the table in assets/stages/README.md with the output of `stagec legend`";
}

TEST(SpawnLegend, RunsOfOneKindShareARowAndUnusedCodesHaveNone) {
  const std::string table = spawns::markdownTable();
  EXPECT_NE(table.find("| 8-12 | soldier kind 0, soldier kind 1, soldier kind 2, soldier kind 3, soldier kind 4 |"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("| 50 | main gate switch (ends the stage) | on a wall face |"), std::string::npos) << table;
  for (const char* unused : {"| 6", "| 7", "| 13", "| 21", "| 39", "| 51"})
    EXPECT_EQ(table.find(std::string("\n") + unused + " "), std::string::npos) << unused;
}
