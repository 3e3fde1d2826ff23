#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What a recorded demo keeps of a replay: every 300th frame, every frame whose
// scene differs from the frame before, and the last frame, each reduced to the
// fields that show where the game stands (scene, progress, screen hash, stage,
// screen, the player's box, the map walker). The harness writes them when a
// demo is recorded; the demo test replays the log and compares its own.
class DemoCheckpoints {
 public:
  static constexpr int64_t Every = 300;

  // The checkpoint fields of one harness state line.
  static nlohmann::json reduce(const nlohmann::json& stateLine);

  // Offers one frame's state line, in frame order; keeps it if it is a checkpoint.
  void offer(const nlohmann::json& stateLine);
  // The checkpoints so far, with the last offered frame at the end.
  std::vector<nlohmann::json> finish() const;

  // Every field of `recorded` whose value differs in `now`, one per line,
  // recorded value first; empty when they agree.
  static std::string differences(const nlohmann::json& recorded, const nlohmann::json& now);

 private:
  std::vector<nlohmann::json> kept_;
  nlohmann::json last_;
  std::string previousScene_;
};
