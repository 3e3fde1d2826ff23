#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "replay/InputLog.h"

class Game;
struct FrameTrace;

// Plays the real game headless, frame after frame as fast as it can, from an
// input log, and writes what each frame did as JSON lines.
class ReplayHarness {
 public:
  struct Options {
    std::string root = ".";
    std::string input;
    std::optional<int64_t> frames;
    std::string start;
    std::vector<std::string> sets;
    std::string statePath;
    int64_t every = 1;
    std::vector<std::string> shots;
    std::string checkpointsPath;  // a recorded demo's checkpoints, written after the run
    bool window = false;          // play in a real window at the game's own speed
  };

  // Returns the process exit status; messages go to standard error.
  int run(const Options& options);

  // Pure helpers, shared with the tests.
  static bool parseStart(const std::string& text, int& sceneId, int& stageNumber);
  static bool applySet(Game& game, const std::string& assignment, std::string& error);
  static uint64_t screenHash(const Game& game);
  static std::string stateLine(const Game& game, const FrameTrace& trace, int64_t frame);
};
