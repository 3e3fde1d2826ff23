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
  std::string name;  // at most 16 bytes
  std::vector<StageScreen> screens;

  // Reads an open file up to FEND or its end, printing the trace lines.
  // Keeps only whole screen records.
  void read(std::FILE* file);
  // The bytes of a well-formed file: HEAD, DATA with every screen, FEND.
  std::vector<uint8_t> encode() const;
  // Writes encode() to `path` atomically; false with `error` set on failure.
  bool write(const std::string& path, std::string& error) const;
};
