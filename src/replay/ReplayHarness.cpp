#include "replay/ReplayHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "core/AtomicFile.h"
#include "core/FrameTrace.h"
#include "core/Game.h"
#include "core/Picture.h"
#include "replay/DemoCheckpoints.h"
#include "core/PicturePng.h"

namespace {

// One checkpoint per line, all or nothing. Throws std::runtime_error naming the file.
void writeCheckpoints(const std::vector<nlohmann::json>& checkpoints, const std::string& path) {
  std::string text;
  for (const nlohmann::json& c : checkpoints) text += c.dump() + '\n';
  writeFileAtomically(path, text);
}

struct SceneName {
  const char* name;
  int id;
};
constexpr SceneName SceneNames[] = {
    {"title", 1}, {"intro", 2}, {"map", 3}, {"gameover", 5}, {"ending", 6}, {"results", 7},
};

// Progress fields the harness can read and set by name.
struct ProgressField {
  const char* name;
  int32_t Progress::*field;
};
constexpr ProgressField ProgressFields[] = {
    {"health", &Progress::health},
    {"maxHealth", &Progress::maxHealth},
    {"lives", &Progress::lives},
    {"stageScore", &Progress::stageScore},
    {"bankedScore", &Progress::bankedScore},
    {"playSeconds", &Progress::playSeconds},
    {"ammo", &Progress::ammo},
    {"weaponAmmo", &Progress::weaponAmmo},
    {"weaponKind", &Progress::weaponKind},
};

std::string stageClearedString(const Progress& progress) {
  std::string flags;
  for (uint8_t flag : progress.stageCleared) flags += flag ? '1' : '0';
  return flags;
}

bool parseInt(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

}  // namespace

bool ReplayHarness::parseStart(const std::string& text, int& sceneId, int& stageNumber) {
  stageNumber = -1;
  for (const SceneName& scene : SceneNames) {
    if (text == scene.name) {
      sceneId = scene.id;
      return true;
    }
  }
  if (text.rfind("stage:", 0) == 0) {
    int64_t number = 0;
    if (!parseInt(text.substr(6), number) || number < 0 || number > 255) return false;
    sceneId = 4;
    stageNumber = static_cast<int>(number);
    return true;
  }
  return false;
}

bool ReplayHarness::applySet(Game& game, const std::string& assignment, std::string& error) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) {
    error = "--set " + assignment + ": expected FIELD=VALUE";
    return false;
  }
  const std::string name = assignment.substr(0, eq);
  const std::string value = assignment.substr(eq + 1);
  if (name == "stageCleared") {
    if (value.size() != 16 || value.find_first_not_of("01") != std::string::npos) {
      error = "--set stageCleared: expected 16 characters of 0 and 1, stage 0 first";
      return false;
    }
    for (int i = 0; i < 16; ++i) game.progress.stageCleared[i] = value[i] == '1';
    return true;
  }
  for (const ProgressField& field : ProgressFields) {
    if (name != field.name) continue;
    int64_t number = 0;
    if (!parseInt(value, number) || number < INT32_MIN || number > INT32_MAX) {
      error = "--set " + name + ": expected a whole number, got '" + value + "'";
      return false;
    }
    game.progress.*field.field = static_cast<int32_t>(number);
    return true;
  }
  error = "--set " + name + ": no such progress field";
  return false;
}

uint64_t ReplayHarness::screenHash(const Game& game) {
  const SDL_Surface* screen = game.screen();
  uint64_t hash = 1469598103934665603ULL;
  if (!screen) return hash;
  for (int y = 0; y < screen->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch;
    for (int x = 0; x < screen->w * 4; ++x) {
      hash ^= row[x];
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

std::string ReplayHarness::stateLine(const Game& game, const FrameTrace& trace, int64_t frame) {
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["counter"] = game.frameCounter();
  const Scene* scene = game.currentScene();
  line["scene"] = game.pendingScene() != 0 ? "transition" : (scene ? scene->name() : "none");
  line["music"] = game.currentMusic();
  line["sounds"] = trace.sounds;
  auto texts = nlohmann::ordered_json::array();
  for (const FrameTrace::Text& text : trace.texts) texts.push_back({text.cellX, text.cellY, text.text});
  line["texts"] = std::move(texts);
  nlohmann::ordered_json progress;
  for (const ProgressField& field : ProgressFields) progress[field.name] = game.progress.*field.field;
  progress["stageCleared"] = stageClearedString(game.progress);
  line["progress"] = std::move(progress);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(screenHash(game)));
  line["hash"] = hash;
  nlohmann::json state = nlohmann::json::object();
  if (scene) scene->describe(state);
  line["state"] = std::move(state);
  // Traced texts may hold any byte the game drew; keep the line valid JSON.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int ReplayHarness::run(const Options& options) {
  InputLog log;
  std::string error;
  if (!options.input.empty() && !log.load(options.input, error)) {
    std::cerr << "varnel-replay: " << error << "\n";
    return 2;
  }
  const int64_t frames = options.frames.value_or(log.frameCount());
  if (options.every < 1) {
    std::cerr << "varnel-replay: --every must be at least 1\n";
    return 2;
  }
  int startScene = 0;
  int startStage = -1;
  if (!options.start.empty() && !parseStart(options.start, startScene, startStage)) {
    std::cerr << "varnel-replay: --start " << options.start
              << ": expected title, intro, map, stage:N, gameover, ending or results\n";
    return 2;
  }
  struct Shot {
    int64_t frame;
    std::string path;
  };
  std::vector<Shot> shots;
  for (const std::string& shot : options.shots) {
    const size_t colon = shot.find(':');
    int64_t frame = 0;
    if (colon == std::string::npos || !parseInt(shot.substr(0, colon), frame) || colon + 1 == shot.size()) {
      std::cerr << "varnel-replay: --shot " << shot << ": expected N:FILE.png\n";
      return 2;
    }
    shots.push_back({frame, std::filesystem::absolute(shot.substr(colon + 1)).string()});
  }
  std::ofstream state;
  if (!options.statePath.empty()) {
    state.open(std::filesystem::absolute(options.statePath), std::ios::binary | std::ios::trunc);
    if (!state) {
      std::cerr << "varnel-replay: cannot write " << options.statePath << "\n";
      return 2;
    }
  }

  // Checkpoints are written after the run, whole, so a failed run leaves none behind.
  const std::string checkpointPath =
      options.checkpointsPath.empty() ? "" : std::filesystem::absolute(options.checkpointsPath).string();

  // The game reads data/ relative to the working directory.
  if (chdir(options.root.c_str()) != 0) {
    std::cerr << "varnel-replay: cannot enter --root " << options.root << "\n";
    return 2;
  }
  // Headless unless someone wants to watch: then the game opens its own window
  // and sound device, exactly as the game binary does.
  if (!options.window) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  auto game = std::make_unique<Game>();
  if (!game->started()) return 1;
  for (const std::string& assignment : options.sets) {
    if (!applySet(*game, assignment, error)) {
      std::cerr << "varnel-replay: " << error << "\n";
      return 2;
    }
  }
  if (startScene != 0) game->requestScene(static_cast<SceneId>(startScene), startStage);

  FrameTrace trace;
  game->setTrace(&trace);
  DemoCheckpoints checkpoints;
  uint64_t due = SDL_GetTicks64();
  for (int64_t frame = 1; frame <= frames; ++frame) {
    if (options.window) {
      // One frame per fixed step, as the game's own loop runs them.
      due += Game::StepMilliseconds;
      const uint64_t now = SDL_GetTicks64();
      if (due > now) SDL_Delay(static_cast<uint32_t>(due - now));
    }
    const InputLog::Buttons buttons = log.at(frame - 1);
    game->pollInput();
    for (int i = 0; i < ButtonCount; ++i) game->setButton(static_cast<Button>(i), buttons[i]);
    game->runFrame();
    const bool sampled = state.is_open() && frame % options.every == 0;
    if (sampled || !checkpointPath.empty()) {
      const std::string line = stateLine(*game, trace, frame);
      if (sampled) state << line << '\n';
      if (!checkpointPath.empty()) checkpoints.offer(nlohmann::json::parse(line));
    }
    for (const Shot& shot : shots) {
      if (shot.frame != frame) continue;
      try {
        savePicturePng(game->screen(), shot.path);
      } catch (const std::runtime_error& e) {
        std::cerr << "varnel-replay: " << e.what() << "\n";
      }
    }
    if (!game->running()) break;
  }
  std::fflush(stdout);
  if (!checkpointPath.empty()) {
    try {
      writeCheckpoints(checkpoints.finish(), checkpointPath);
    } catch (const std::runtime_error& e) {
      std::cerr << "varnel-replay: " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}
