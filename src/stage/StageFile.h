#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stage/StageScreen.h"

// The chunked stage file: "HEAD" (16 name bytes, screen count), "DATA" (the
// screen records), "FEND". Reading prints the loader's trace lines; writing
// is used by the tools and by tests to build fixtures in code.
class StageFile {
 public:
  static constexpr int NameBytes = 16;
  // Most screens, paths per screen and steps per path one count byte can hold.
  static constexpr int MaxCount = 255;

  std::string name;  // at most 16 bytes
  std::vector<StageScreen> screens;

  // Reads an open file up to FEND or its end, printing the trace lines.
  // Keeps only whole screen records.
  void read(std::FILE* file);
  // The bytes of a well-formed file: HEAD, DATA with every screen, FEND.
  // More than 255 screens are written as several HEAD and DATA pairs, which
  // the reader appends one after the other. Call check() first: a name,
  // path list or step list too long for the format is cut to fit.
  std::vector<uint8_t> encode() const;
  // Writes encode() to `path` atomically; false with `error` set on failure.
  bool write(const std::string& path, std::string& error) const;
  // Whether everything fits the format; `error` names the first thing that
  // does not.
  bool check(std::string& error) const;

  // Pieces of the format, for tests that build unusual files (stray tags,
  // repeated chunks, truncation) from the same code as the writer.
  static void appendTag(std::vector<uint8_t>& out, const char* tag);
  static void appendHead(std::vector<uint8_t>& out, const std::string& name, int count);
  static void appendScreen(std::vector<uint8_t>& out, const StageScreen& screen);
};
