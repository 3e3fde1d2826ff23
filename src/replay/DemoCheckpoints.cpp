/*
 * Cuts a replay's per-frame state lines down to checkpoints and compares two checkpoints field by
 * field. offer() must see every frame in order, and it keeps a line on each multiple of Every and
 * on each change of scene. finish() then adds the last offered frame, unless that frame was
 * already kept.
 */
#include "replay/DemoCheckpoints.h"

using nlohmann::json;

json DemoCheckpoints::reduce(const json& line) {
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

void DemoCheckpoints::offer(const json& line) {
  const std::string scene = line["scene"].get<std::string>();
  if (line["frame"].get<int64_t>() % Every == 0 || scene != previousScene_) kept_.push_back(reduce(line));
  previousScene_ = scene;
  last_ = line;
}

std::vector<json> DemoCheckpoints::finish() const {
  std::vector<json> out = kept_;
  if (!last_.is_null() && (out.empty() || out.back()["frame"] != last_["frame"])) out.push_back(reduce(last_));
  return out;
}

std::string DemoCheckpoints::differences(const json& recorded, const json& now) {
  std::string out;
  for (auto it = recorded.begin(); it != recorded.end(); ++it) {
    // A key missing from `now` compares as null, so a null recorded value still matches.
    const json have = now.contains(it.key()) ? now[it.key()] : json();
    if (have != it.value()) out += "\n  " + it.key() + ": recorded " + it.value().dump() + ", now " + have.dump();
  }
  return out;
}
