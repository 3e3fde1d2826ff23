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
// input log, and writes what each frame did as JSON lines. In a window it
// plays at the game's pace, a demo to watch or (live) the keyboard and the
// first controller read through the game's own input, recording what was
// played as an input log that replays the session frame for frame.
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
    bool play = false;            // a person plays, in the window, after whatever --input replays first
    std::string takeover;         // "N" or "stage:N": where the player takes over from --input
    std::string recordPath;       // write every frame's buttons, replayed and played, as an input log
  };

  // Where a takeover starts: after `frame` frames of the log, or (stage >= 0)
  // after the first frame that shows that stage.
  struct Takeover {
    int64_t frame = -1;
    int stage = -1;
  };

  // Returns the process exit status; messages go to standard error.
  int run(const Options& options);

  // Pure helpers, shared with the tests.
  static bool parseStart(const std::string& text, int& sceneId, int& stageNumber);
  static bool parseTakeover(const std::string& text, Takeover& takeover);
  // The comment lines a recorded log starts with: the command line that
  // replays it from the same start, and where the hand took over
  // (`handsOnFrame` frames came from --input; -1 when nobody played).
  static std::string recordHeader(const Options& options, int64_t handsOnFrame);
  static bool applySet(Game& game, const std::string& assignment, std::string& error);
  static uint64_t screenHash(const Game& game);
  static std::string stateLine(const Game& game, const FrameTrace& trace, int64_t frame);
};
