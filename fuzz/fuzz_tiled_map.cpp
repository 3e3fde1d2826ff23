/*
 * The Tiled map loader takes a path, so each input is first written to a file; any std::exception
 * it throws is swallowed.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps parallel fuzzing processes off each other's file.
  static const std::string path = "/tmp/varnel-fuzz-" + std::to_string(getpid()) + ".tmj";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  try {
    TiledMap::load(path);
  } catch (const std::exception&) {}
  return 0;
}
