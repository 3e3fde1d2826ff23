/*
 * Decodes any bytes as a PNG; a std::runtime_error counts as a rejected file and is swallowed.
 */
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "IndexedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    IndexedImage::decodePng(std::vector<uint8_t>(data, data + size), "fuzz.png");
  } catch (const std::runtime_error&) {}
  return 0;
}
