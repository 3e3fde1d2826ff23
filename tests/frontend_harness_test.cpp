// The front-end scenes as the replay harness shows them: each scene's
// counters by name in every state line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchData.h"

namespace {

// Each case runs the replay binary for 25 frames and reads its state file, one JSON line per
// frame. The last line must name the scene and hold exactly the listed counters: the size check
// rules out extra keys, and contains rules out missing ones.
TEST(FrontendHarness, StateLinesCarryEachScenesCounters) {
  struct Case {
    const char* start;
    const char* sets;
    const char* scene;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"title", "", "Title", {"phase", "counter", "wait"}},
      {"intro", "", "Intro", {"page", "pageTimer", "pictureTimer"}},
      {"ending", "", "Ending", {"page", "pageTimer", "pictureTimer"}},
      {"gameover", "", "GameOver", {"selection", "menuLatch"}},
      {"results",
       "--set bankedScore=2500 --set playSeconds=61",
       "Results",
       {"shownScore", "shownSeconds", "phaseFrames"}},
  };
  ScratchData data;
  // One path serves every case; each run must leave exactly 25 lines in it.
  const std::string statePath = (data.root() / "state.jsonl").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // 25 frames: the transition, then a few of the scene's own.
    const std::string command = std::string(VARNEL_BINARY_DIR) + "/varnel-replay --root " + data.root().string() +
                                " --start " + c.start + " " + c.sets + " --frames 25 --state " + statePath +
                                " > /dev/null 2>&1";
    // std::system gives 0 only when the command succeeds; the binary's output is thrown away.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(statePath);
    std::string line, last;
    int lines = 0;
    while (std::getline(in, line)) {
      last = line;
      ++lines;
    }
    ASSERT_EQ(lines, 25);
    const nlohmann::json state = nlohmann::json::parse(last);
    EXPECT_EQ(state["scene"], c.scene);
    ASSERT_EQ(state["state"].size(), c.fields.size()) << state["state"].dump();
    for (const std::string& field : c.fields) EXPECT_TRUE(state["state"].contains(field)) << field;
  }
}

// The same settings as the results case, but every line is kept to follow the counting frame by
// frame.
TEST(FrontendHarness, ResultsCountFromTheHarnessSettings) {
  ScratchData data;
  const std::string statePath = (data.root() / "state.jsonl").string();
  const std::string command = std::string(VARNEL_BINARY_DIR) + "/varnel-replay --root " + data.root().string() +
                              " --start results --set bankedScore=2500 --set playSeconds=61 --frames 25 --state " +
                              statePath + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(statePath);
  std::string line;
  std::vector<nlohmann::json> states;
  while (std::getline(in, line)) states.push_back(nlohmann::json::parse(line)["state"]);
  ASSERT_EQ(states.size(), 25u);
  // Frames 1 to 20 are the transition; the results count from frame 21.
  EXPECT_EQ(states[20]["shownScore"], 1000);
  EXPECT_EQ(states[21]["shownScore"], 2000);
  EXPECT_EQ(states[22]["shownScore"], 2010);
  EXPECT_EQ(states[24]["shownSeconds"], 0) << "the time waits for the score's 60 frames";
}

}  // namespace
