// The recorded demos: every entry of tests/demo/demos.json is replayed frame by
// frame and compared with its checkpoints, and fails at the first frame and
// field that left the recording. scripts/record-demo.sh re-records them after
// an intended change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "replay/DemoCheckpoints.h"
#include "replay/InputLog.h"
#include "replay/ReplayHarness.h"

namespace {

using nlohmann::json;

const std::string SourceDir = VARNEL_SOURCE_DIR;
// VARNEL_DEMO_MANIFEST names another manifest, so that a log recorded by hand
// (scripts/check-window-replay.sh) is held to this same test; its paths may
// be absolute.
const std::string ManifestPath =
    std::getenv("VARNEL_DEMO_MANIFEST") ? std::getenv("VARNEL_DEMO_MANIFEST") : SourceDir + "/tests/demo/demos.json";

std::string fromSource(const std::string& path) { return (std::filesystem::path(SourceDir) / path).string(); }

json readManifest() {
  std::ifstream in(ManifestPath);
  if (!in) return json::array();
  return json::parse(in, nullptr, false);
}

std::vector<std::string> demoNames() {
  std::vector<std::string> names;
  const json manifest = readManifest();
  if (manifest.is_array())
    for (const json& entry : manifest)
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) names.push_back(entry["name"]);
  if (names.empty()) names.push_back("manifest");  // so that a missing or broken manifest fails a test
  return names;
}

json entryNamed(const std::string& name) {
  for (const json& entry : readManifest())
    if (entry.value("name", "") == name) return entry;
  return json();
}

std::vector<json> readCheckpoints(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text))
    if (!text.empty()) out.push_back(json::parse(text));
  return out;
}

// Applies a manifest entry's harness arguments to a new game; the demos need
// only --start and --set, and anything else is a mistake in the manifest.
void applyArgs(Game& game, const json& args) {
  int sceneId = 0, stage = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i].get<std::string>();
    ASSERT_LT(i + 1, args.size()) << option << " needs a value";
    const std::string value = args[++i].get<std::string>();
    std::string error;
    if (option == "--start") {
      ASSERT_TRUE(ReplayHarness::parseStart(value, sceneId, stage)) << "--start " << value;
    } else if (option == "--set") {
      ASSERT_TRUE(ReplayHarness::applySet(game, value, error)) << error;
    } else {
      FAIL() << "the demo test replays only --start and --set, not " << option;
    }
  }
  if (sceneId != 0) game.requestScene(static_cast<SceneId>(sceneId), stage);
}

// The stages of the game: one Tiled file each in assets/stages.
std::set<int> stageNumbers() {
  std::set<int> stages;
  const std::regex stageFile("stage([0-9]+)\\.tmj");
  for (const auto& file : std::filesystem::directory_iterator(SourceDir + "/assets/stages")) {
    std::smatch m;
    const std::string leaf = file.path().filename().string();
    if (std::regex_match(leaf, m, stageFile)) stages.insert(std::stoi(m[1]));
  }
  return stages;
}

class Demo : public testing::TestWithParam<std::string> {};

TEST_P(Demo, ReplaysToEveryCheckpoint) {
  const json entry = entryNamed(GetParam());
  ASSERT_TRUE(entry.is_object()) << ManifestPath << " is missing, not a JSON array, or has no named demo";
  for (const char* field : {"log", "checkpoints"}) ASSERT_TRUE(entry[field].is_string()) << field;
  ASSERT_TRUE(entry["args"].is_array());
  ASSERT_TRUE(entry["clears"].is_null() || entry["clears"].is_number_integer());

  InputLog log;
  std::string error;
  ASSERT_TRUE(log.load(fromSource(entry["log"].get<std::string>()), error)) << error;
  const std::vector<json> checkpoints = readCheckpoints(fromSource(entry["checkpoints"].get<std::string>()));
  ASSERT_FALSE(checkpoints.empty()) << entry["checkpoints"] << " holds no checkpoint";

  auto game = std::make_unique<Game>();
  ASSERT_TRUE(game->started());
  ASSERT_NO_FATAL_FAILURE(applyArgs(*game, entry["args"]));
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
    const json now = DemoCheckpoints::reduce(json::parse(ReplayHarness::stateLine(*game, trace, frame)));
    const std::string diff = DemoCheckpoints::differences(checkpoints[next], now);
    ASSERT_TRUE(diff.empty()) << "the demo " << GetParam() << " left its recording at frame " << frame << ":" << diff
                              << "\nIf the change was intended, run scripts/record-demo.sh " << GetParam() << ".";
    ++next;
  }
  EXPECT_EQ(next, checkpoints.size()) << "the game stopped before the last checkpoint";

  // A demo that clears a stage ends with its flag set, on the way to the map or the ending.
  if (entry["clears"].is_number_integer()) {
    const int stage = entry["clears"];
    const json& end = checkpoints.back();
    ASSERT_TRUE(stage >= 0 && stage < 16);
    EXPECT_EQ(end["progress"]["stageCleared"].get<std::string>()[stage], '1') << "stage " << stage << " is not cleared";
    const std::set<std::string> after = {"Map", "Ending", "transition"};
    EXPECT_TRUE(after.count(end["scene"].get<std::string>())) << "the demo ends in " << end["scene"];
  }

  // The whole game: it plays every stage, clears every one and ends on the results.
  if (entry.value("wholeGame", false)) {
    std::set<int> played;
    for (const json& checkpoint : checkpoints)
      if (checkpoint["scene"] == "Stage") played.insert(checkpoint["stage"].get<int>());
    EXPECT_EQ(played, stageNumbers()) << "the stages the demo plays";
    const std::string cleared = checkpoints.back()["progress"]["stageCleared"].get<std::string>();
    for (int stage : stageNumbers()) EXPECT_EQ(cleared[stage], '1') << "stage " << stage << " is not cleared";
    EXPECT_EQ(checkpoints.back()["scene"], "Results");
  }
}

INSTANTIATE_TEST_SUITE_P(Manifest, Demo, testing::ValuesIn(demoNames()), [](const auto& info) {
  return std::regex_replace(info.param, std::regex("[^A-Za-z0-9]"), "_");
});

// Every stage of the game has a demo that clears it, and every demo's files are there.
TEST(DemoManifest, EveryStageHasAClearingDemo) {
  const json manifest = readManifest();
  ASSERT_TRUE(manifest.is_array()) << ManifestPath;
  std::set<int> cleared;
  std::set<std::string> names;
  for (const json& entry : manifest) {
    const std::string name = entry.value("name", "");
    EXPECT_TRUE(names.insert(name).second) << "two demos named " << name;
    for (const char* field : {"log", "checkpoints"})
      EXPECT_TRUE(std::filesystem::exists(fromSource(entry.value(field, std::string("?"))))) << name << ": " << field;
    if (entry["clears"].is_number_integer()) cleared.insert(entry["clears"].get<int>());
  }
  for (int stage : stageNumbers())
    EXPECT_TRUE(cleared.count(stage)) << "stage " << stage << " has no demo that clears it";
}

}  // namespace
