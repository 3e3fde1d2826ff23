#include "replay/ReplayHarness.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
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
#include "core/PicturePng.h"
#include "replay/DemoCheckpoints.h"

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

// A word of a command line as a POSIX shell reads it back.
std::string shellWord(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                              "_-+=:,./@%") == std::string::npos)
    return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// How often a live session's log is saved while it is played (about ten
// seconds), so that a crash or a killed process loses little of it.
constexpr int64_t SaveEveryFrames = 600;

// While the log is replayed up to a takeover: the window shows one frame in
// this many, so the player sees where the game is going, and sound is muted.
constexpr int64_t FastForwardShowEvery = 60;

// Whether the frame just run shows stage `number`, rather than the way to it.
bool showsStage(const Game& game, int number) {
  const Scene* scene = game.currentScene();
  return game.pendingScene() == 0 && scene && std::string(scene->name()) == "Stage" && game.pendingStage() == number;
}

// The sound as it was before a fast replay muted it.
struct Volumes {
  int music = Mix_VolumeMusic(-1);
  int sounds = Mix_Volume(0, -1);
};

void mute() {
  Mix_VolumeMusic(0);
  Mix_Volume(-1, 0);
}

// The player's turn after a fast replay: every frame shown again, the sound
// back without what the fast frames left playing, and no button held (what
// the log held is not what the player holds).
void handOver(Game& game, const Volumes& volumes) {
  game.setPresenting(true);
  game.present();
  Mix_HaltChannel(-1);
  Mix_Volume(-1, volumes.sounds);
  Mix_VolumeMusic(volumes.music);
  for (int i = 0; i < ButtonCount; ++i) game.setButton(static_cast<Button>(i), false);
}

}  // namespace

bool ReplayHarness::parseTakeover(const std::string& text, Takeover& takeover) {
  takeover = Takeover{};
  if (text.rfind("stage:", 0) == 0) {
    int64_t number = 0;
    if (!parseInt(text.substr(6), number) || number < 0 || number > 255) return false;
    takeover.stage = static_cast<int>(number);
    return true;
  }
  int64_t frame = 0;
  if (!parseInt(text, frame) || frame < 0) return false;
  takeover.frame = frame;
  return true;
}

std::string ReplayHarness::recordHeader(const Options& options, int64_t handsOnFrame) {
  std::string command = "varnel-replay --root " + shellWord(options.root) + " --input " + shellWord(options.recordPath);
  if (!options.start.empty()) command += " --start " + shellWord(options.start);
  for (const std::string& set : options.sets) command += " --set " + shellWord(set);
  char when[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", &utc);
  std::string header = "# Input log for varnel-replay, " +
                       std::string(handsOnFrame >= 0 ? "played by hand in a window" : "replayed") + " on " + when +
                       "\n";
  header += "# Replay: " + command + "\n";
  if (handsOnFrame > 0)
    header += "# Frames 1 to " + std::to_string(handsOnFrame) + " replay " + options.input +
              "; the player took over after them\n";
  return header;
}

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
  // A person at the keys: after the log (all of it, or up to --takeover),
  // always in a window.
  const bool live = options.play || !options.takeover.empty();
  const bool window = options.window || live;
  Takeover takeover;
  if (!options.takeover.empty()) {
    if (options.input.empty()) {
      std::cerr << "varnel-replay: --takeover needs --input, the log to replay before the player takes over\n";
      return 2;
    }
    if (!parseTakeover(options.takeover, takeover)) {
      std::cerr << "varnel-replay: --takeover " << options.takeover
                << ": expected a frame number or stage:N (the first frame of stage N)\n";
      return 2;
    }
    if (takeover.frame > log.frameCount()) {
      std::cerr << "varnel-replay: --takeover " << takeover.frame << ": " << options.input << " holds only "
                << log.frameCount() << " frames\n";
      return 2;
    }
  } else if (live) {
    takeover.frame = log.frameCount();
  }
  // Frames to run: a live session runs until the player quits, unless bounded.
  const int64_t frames = options.frames.value_or(live ? INT64_MAX : log.frameCount());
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
  // A session's log is written at the end (and now and then while it is
  // played); a folder it cannot be written to is refused before anyone plays.
  const std::string recordPath =
      options.recordPath.empty() ? "" : std::filesystem::absolute(options.recordPath).string();
  if (!recordPath.empty()) {
    const std::filesystem::path folder = std::filesystem::path(recordPath).parent_path();
    if (access(folder.c_str(), W_OK) != 0) {
      std::cerr << "varnel-replay: --record " << options.recordPath << ": cannot write in " << folder.string() << "\n";
      return 2;
    }
  }

  // The game reads data/ relative to the working directory.
  if (chdir(options.root.c_str()) != 0) {
    std::cerr << "varnel-replay: cannot enter --root " << options.root << "\n";
    return 2;
  }
  // Headless unless someone wants to watch or play: then the game opens its
  // own window and sound device, exactly as the game binary does.
  if (!window) {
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

  // Before a takeover the log runs as fast as headless: most frames are not
  // shown and the sound is muted, until the player's first frame.
  const bool fastForward = live && (takeover.frame > 0 || takeover.stage >= 0);
  const Volumes volumes;
  if (fastForward) {
    game->setPresenting(false);
    mute();
    std::cerr << "varnel-replay: replaying " << options.input << " up to "
              << (takeover.stage >= 0 ? "stage " + std::to_string(takeover.stage)
                                      : "frame " + std::to_string(takeover.frame))
              << "\n";
  }

  FrameTrace trace;
  game->setTrace(&trace);
  DemoCheckpoints checkpoints;
  InputLog recorded;
  int64_t handsOnFrame = -1;  // the last frame replayed from the log, once the player has taken over
  auto saveRecording = [&]() {
    if (recordPath.empty()) return true;
    try {
      writeFileAtomically(recordPath, recorded.text(recordHeader(options, handsOnFrame)));
      return true;
    } catch (const std::runtime_error& e) {
      std::cerr << "varnel-replay: " << e.what() << "\n";
      return false;
    }
  };
  int status = 0;
  uint64_t due = SDL_GetTicks64();
  for (int64_t frame = 1; frame <= frames; ++frame) {
    if (live && handsOnFrame < 0 && takeover.frame >= 0 && frame > takeover.frame) {
      handsOnFrame = frame - 1;
      handOver(*game, volumes);
      if (fastForward) std::cerr << "varnel-replay: your turn, from frame " << frame << "\n";
      due = SDL_GetTicks64();
    }
    const bool handsOn = live && handsOnFrame >= 0;
    if (window && (!live || handsOn)) {
      // One frame per fixed step, as the game's own loop runs them; a live
      // session that fell behind (the window was dragged, the machine was
      // busy) drops the backlog as the game does, rather than rushing.
      due += Game::StepMilliseconds;
      const uint64_t now = SDL_GetTicks64();
      if (due > now)
        SDL_Delay(static_cast<uint32_t>(due - now));
      else if (live && now - due > static_cast<uint64_t>(Game::StepMilliseconds))
        due = now;
    }
    game->pollInput();
    InputLog::Buttons buttons{};
    if (handsOn) {
      // The window was closed (or the process told to stop): the session ends
      // before a frame that nobody played.
      if (!game->running()) break;
      for (int i = 0; i < ButtonCount; ++i) buttons[i] = game->button(i);
    } else {
      if (live && frame > log.frameCount()) {
        std::cerr << "varnel-replay: --takeover " << options.takeover << ": " << options.input
                  << " never reaches stage " << takeover.stage << " (it ends after " << log.frameCount()
                  << " frames)\n";
        status = 2;
        break;
      }
      buttons = log.at(frame - 1);
      for (int i = 0; i < ButtonCount; ++i) game->setButton(static_cast<Button>(i), buttons[i]);
    }
    recorded.append(buttons);
    game->runFrame();
    if (live && !handsOn && frame % FastForwardShowEvery == 0) game->present();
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
    // A stage takeover hands over after the first frame that shows the stage.
    if (live && !handsOn && takeover.stage >= 0 && takeover.frame < 0 && showsStage(*game, takeover.stage))
      takeover.frame = frame;
    if (handsOn && frame % SaveEveryFrames == 0) saveRecording();
    if (!game->running()) break;
  }
  std::fflush(stdout);
  if (!recordPath.empty() && status == 0) {
    if (live && handsOnFrame < 0) {
      // Closed before the player's turn: nothing was played, and a log cut
      // short would only lose the end of the one being taken over.
      std::cerr << "varnel-replay: nothing was played; " << options.recordPath << " is left as it was\n";
    } else {
      if (!saveRecording()) return 2;
      std::cerr << "varnel-replay: recorded " << recorded.frameCount() << " frames in " << options.recordPath << "\n";
    }
  }
  if (!checkpointPath.empty() && status == 0) {
    try {
      writeCheckpoints(checkpoints.finish(), checkpointPath);
    } catch (const std::runtime_error& e) {
      std::cerr << "varnel-replay: " << e.what() << "\n";
      return 2;
    }
  }
  return status;
}
