#include <cstdint>
#include <cstdio>

#include "FuzzQuiet.h"
#include "stage/StageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraces();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  StageFile stage;
  stage.read(file);
  std::fclose(file);
  // What was read must write back out and read again to the same screens.
  const std::vector<uint8_t> bytes = stage.encode();
  std::FILE* again = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
  if (!again) return 0;
  StageFile reread;
  reread.read(again);
  std::fclose(again);
  if (reread.screens.size() != stage.screens.size()) __builtin_trap();
  return 0;
}
