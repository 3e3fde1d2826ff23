// The recorded demo: from the first frame of the title through the story, over
// the world map and through stages 0, 1 and 2 back to the map. The input log
// and its checkpoints live in tests/demo; scripts/record-demo.sh re-records the
// checkpoints after an intended change.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "replay/InputLog.h"
#include "replay/ReplayHarness.h"

namespace {

using nlohmann::json;

const std::string DemoDir = std::string(VARNEL_SOURCE_DIR) + "/tests/demo";
constexpr size_t DemoStages = 3;  // the demo clears stages 0 .. DemoStages - 1

// The fields a checkpoint keeps of a harness state line (the same reduction
// as scripts/record-demo.sh makes).
json checkpointOf(const json& line) {
  json c;
  c["frame"] = line["frame"];
  c["scene"] = line["scene"];
  c["progress"] = line["progress"];
  c["hash"] = line["hash"];
  const json& s = line["state"];
  c["stage"] = s.contains("stageNumber") ? s["stageNumber"] : json();
  c["screen"] = s.contains("screen") ? s["screen"] : json();
  c["player"] = (s.contains("player") && s["player"].is_object()) ? s["player"]["box"] : json();
  c["walker"] = s.contains("walker") ? s["walker"] : json();
  return c;
}

std::vector<json> readCheckpoints(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text))
    if (!text.empty()) out.push_back(json::parse(text));
  return out;
}

// Names every field that differs, recorded value first.
std::string differences(const json& want, const json& got) {
  std::string out;
  for (auto it = want.begin(); it != want.end(); ++it) {
    const json have = got.contains(it.key()) ? got[it.key()] : json();
    if (have != it.value()) out += "\n  " + it.key() + ": recorded " + it.value().dump() + ", now " + have.dump();
  }
  return out;
}

TEST(Demo, ReplaysToEveryCheckpoint) {
  InputLog log;
  std::string error;
  ASSERT_TRUE(log.load(DemoDir + "/input.log", error)) << error;
  const std::vector<json> checkpoints = readCheckpoints(DemoDir + "/checkpoints.jsonl");
  ASSERT_FALSE(checkpoints.empty()) << DemoDir << "/checkpoints.jsonl holds no checkpoint";

  auto game = std::make_unique<Game>();
  ASSERT_TRUE(game->started());
  FrameTrace trace;
  game->setTrace(&trace);
  size_t next = 0;
  const int64_t last = checkpoints.back()["frame"].get<int64_t>();
  for (int64_t frame = 1; frame <= last && next < checkpoints.size(); ++frame) {
    const InputLog::Buttons buttons = log.at(frame - 1);
    game->pollInput();
    for (int i = 0; i < ButtonCount; ++i) game->setButton(static_cast<Button>(i), buttons[i]);
    game->runFrame();
    if (checkpoints[next]["frame"].get<int64_t>() != frame) continue;
    const json got = checkpointOf(json::parse(ReplayHarness::stateLine(*game, trace, frame)));
    const std::string diff = differences(checkpoints[next], got);
    ASSERT_TRUE(diff.empty()) << "the demo left its recording at frame " << frame << ":" << diff
                              << "\nIf the change was intended, run scripts/record-demo.sh.";
    ++next;
  }
  EXPECT_EQ(next, checkpoints.size()) << "the game stopped before the last checkpoint";

  // The demo's promise: its stages are cleared and the walker is back on the map.
  const json& end = checkpoints.back();
  EXPECT_EQ(end["scene"], "Map");
  EXPECT_EQ(end["progress"]["stageCleared"].get<std::string>().substr(0, DemoStages), std::string(DemoStages, '1'));
}

}  // namespace
