/*
 * Reads any bytes as a map from memory; if the reader reports a player start, that start must lie
 * inside the 16 by 13 grid, or the run traps.
 */
#include <cstdint>
#include <cstdio>

#include "FuzzQuiet.h"
#include "stage/MapFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraces();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  MapFile map;
  map.read(file);
  std::fclose(file);
  int column = 0, row = 0;
  if (map.findStart(column, row) && (column < 0 || column >= 16 || row < 0 || row >= 13)) __builtin_trap();
  return 0;
}
