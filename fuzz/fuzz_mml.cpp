/*
 * Parses any bytes as MML text; a std::runtime_error counts as an ordinary rejection and is
 * swallowed.
 */
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "MmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    mml::MmlReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mml");
  } catch (const std::runtime_error&) {}
  return 0;
}
