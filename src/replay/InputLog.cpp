/*
 * Reads, queries and writes input logs stored as runs of identical frames. parse() turns each line
 * into a Run holding its first frame index and its repeat count. at() finds a frame's run by
 * binary search. append() and text() build and print a log while it is recorded.
 */
#include "replay/InputLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
// Longest run a single line may stand for: a day of play, far beyond any test.
constexpr int64_t MaxRepeat = 60LL * 60 * 60 * 24;
}  // namespace

bool InputLog::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the input log";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path, error);
}

bool InputLog::parse(const std::string& text, const std::string& name, std::string& error) {
  // Clearing first means a failed parse keeps only the runs read before the bad line.
  runs_.clear();
  total_ = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    // Only the first nine characters are columns; anything after them must be blanks or a repeat
    // count.
    if (line.size() < ButtonCount) return fail("expected nine columns UDLRFASTQ, each its letter or '.'");
    Buttons buttons{};
    for (int i = 0; i < ButtonCount; ++i) {
      const char c = line[i];
      if (c == Letters[i])
        buttons[i] = true;
      else if (c != '.')
        return fail(std::string("expected '") + Letters[i] + "' or '.' in column " + std::to_string(i + 1));
    }
    int64_t count = 1;
    std::string rest = line.substr(ButtonCount);
    const size_t start = rest.find_first_not_of(" \t");
    if (start != std::string::npos) {
      // Trims blanks on both sides, so "  *40 " becomes "*40".
      rest = rest.substr(start, rest.find_last_not_of(" \t") + 1 - start);
      if (rest[0] != '*' || rest.size() < 2 || !std::all_of(rest.begin() + 1, rest.end(), ::isdigit))
        return fail("expected nothing or '*N' (a repeat count) after the nine columns");
      // Twelve characters at most (eleven digits) keeps stoll from overflowing before the range
      // check below.
      if (rest.size() > 12) return fail("repeat count too large");
      count = std::stoll(rest.substr(1));
      if (count < 1 || count > MaxRepeat) return fail("repeat count must be 1 to " + std::to_string(MaxRepeat));
    }
    // first is the running total, so runs stay sorted by first frame, which at() relies on.
    runs_.push_back({buttons, total_, count});
    total_ += count;
  }
  return true;
}

InputLog::Buttons InputLog::at(int64_t index) const {
  if (index < 0 || index >= total_) return Buttons{};
  // upper_bound finds the first run that starts after index, and the run before it holds index;
  // with runs starting at 0 and 40, index 39 lands on the first run.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                             [](int64_t value, const Run& run) { return value < run.first; });
  return std::prev(it)->buttons;
}

std::string InputLog::format(const Buttons& buttons) {
  std::string line(ButtonCount, '.');
  for (int i = 0; i < ButtonCount; ++i)
    if (buttons[i]) line[i] = Letters[i];
  return line;
}

void InputLog::append(const Buttons& buttons) {
  // A run stops growing at MaxRepeat so that the "*N" which text() writes still parses.
  if (!runs_.empty() && runs_.back().buttons == buttons && runs_.back().count < MaxRepeat)
    ++runs_.back().count;
  else
    runs_.push_back({buttons, total_, 1});
  ++total_;
}

std::string InputLog::text(const std::string& header) const {
  std::string out = header;
  for (const Run& run : runs_) {
    out += format(run.buttons);
    if (run.count > 1) out += "*" + std::to_string(run.count);
    out += '\n';
  }
  return out;
}
