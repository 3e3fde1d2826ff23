#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Button.h"

// A recorded input, read from a file or recorded as it is played: one line per frame, nine columns UDLRFASTQ with the
// button's letter where it is held and '.' where it is not. '#' starts a
// comment line; "*N" at the end of a line repeats it for N frames.
class InputLog {
 public:
  using Buttons = std::array<bool, ButtonCount>;

  // Reads a log; on failure returns false and sets `error` to
  // "file:line: what was expected".
  bool load(const std::string& path, std::string& error);
  bool parse(const std::string& text, const std::string& name, std::string& error);

  int64_t frameCount() const { return total_; }
  // Buttons held in frame `index` (from 0); nothing past the end of the log.
  Buttons at(int64_t index) const;

  // Adds one frame at the end: the last line grows by a frame when it holds
  // the same buttons, so a recorded session reads as runs.
  void append(const Buttons& buttons);
  // The log as text: `header` (comment lines, each starting with '#'), then
  // one line per run, "*N" after it when it lasts N > 1 frames.
  std::string text(const std::string& header) const;

  static constexpr const char* Letters = "UDLRFASTQ";
  static std::string format(const Buttons& buttons);

 private:
  struct Run {
    Buttons buttons;
    int64_t first;
    int64_t count;
  };
  std::vector<Run> runs_;
  int64_t total_ = 0;
};
