// Whole stretches of play through the replay harness: walking off one screen
// onto the next, and a pause held down, released and pressed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "stage_fixtures.h"

namespace {

using namespace fixtures;

std::vector<nlohmann::json> replay(const ScratchData& data, const std::string& input, int frames) {
  const std::string log = (data.root() / "input.log").string();
  const std::string states = (data.root() / "states.jsonl").string();
  std::ofstream(log) << input;
  const std::string command = std::string(VARNEL_BINARY_DIR) + "/varnel-replay --root " + data.root().string() +
                              " --input " + log + " --frames " + std::to_string(frames) + " --start stage:1 --state " +
                              states + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<nlohmann::json> lines;
  std::ifstream in(states);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(StageReplay, WalkingRightCrossesToTheNextScreen) {
  ScratchData data;
  StageFile file = oneScreenStage(7, 6);
  file.screens.push_back(openScreen(1, 0));
  writeStage(data, 1, file);
  // 20 transition frames, then Right held: the box walks from x 115 to 246
  // in 131 frames and leaves in the frame it gets there.
  const auto lines = replay(data, ".........*20\n...R.....*140\n", 160);
  ASSERT_EQ(lines.size(), 160u);
  int arrived = 0;
  for (const auto& line : lines) {
    if (line["scene"] != "Stage") continue;
    const auto& state = line["state"];
    if (state["screen"] == 1 && arrived == 0) {
      arrived = line["frame"];
      EXPECT_EQ(state["player"]["box"][0], 6);
      EXPECT_EQ(state["player"]["box"][1], 100);
      EXPECT_EQ(state["player"]["direction"], Right);
    }
  }
  EXPECT_EQ(arrived, 20 + 131);
  EXPECT_EQ(lines.back()["state"]["player"]["box"][0], 6 + 9);
  EXPECT_EQ(lines.back()["music"], MusicEscape);
}

TEST(StageReplay, StartHeldPausesOnceAndASecondPressResumes) {
  ScratchData data;
  writeStage(data, 1, oneScreenStage());
  const auto lines = replay(data, ".........*21\n.......T.*10\n.........*5\n.......T.*3\n.........*3\n", 42);
  ASSERT_EQ(lines.size(), 42u);
  std::vector<int> pauseSounds;
  for (const auto& line : lines) {
    if (line["scene"] != "Stage") continue;
    const int frame = line["frame"];
    for (int sound : line["sounds"]) pauseSounds.push_back(frame * 100 + sound);
    // Frame 22 pauses, frame 37 resumes.
    EXPECT_EQ(line["state"]["paused"], frame >= 22 && frame < 37) << "frame " << frame;
  }
  EXPECT_EQ(pauseSounds, (std::vector<int>{22 * 100 + SoundItem, 37 * 100 + SoundItem}));
}

}  // namespace
