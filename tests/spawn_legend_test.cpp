// The stage designers' table of spawn codes is the game's own table, printed
// by `stagec legend`: a row added to the game shows in the documentation or
// this test fails with the rows to paste.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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
  // Every row's codes mean something, and every code that means something
  // has a row: read the first column of each row as a code or a range.
  std::vector<bool> listed(SpawnCodeCount + 1, false);
  std::istringstream rows(table);
  std::string row;
  std::getline(rows, row);  // header
  std::getline(rows, row);  // rule
  while (std::getline(rows, row)) {
    int first = 0, last = 0;
    const int fields = std::sscanf(row.c_str(), "| %d-%d |", &first, &last);
    ASSERT_GE(fields, 1) << row;
    if (fields == 1) last = first;
    for (int code = first; code <= last; ++code) {
      ASSERT_LT(code, SpawnCodeCount) << row;
      EXPECT_NE(spawnInfo(code).kind, SpawnKind::Nothing) << "code " << code << " means nothing: " << row;
      listed[static_cast<std::size_t>(code)] = true;
    }
  }
  for (int code = 1; code < SpawnCodeCount; ++code)
    EXPECT_EQ(listed[static_cast<std::size_t>(code)], spawnInfo(code).kind != SpawnKind::Nothing) << "code " << code;
}
