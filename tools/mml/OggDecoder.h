#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"

namespace mml {

// Decodes an Ogg Vorbis track, as the game's mixer will hear it, with its
// loop tags: the tool measures what it wrote, and the tests what was built.
class OggDecoder {
 public:
  static Audio decode(const std::vector<uint8_t>& bytes, const std::string& name);
  static Audio readFile(const std::string& path);
};

}  // namespace mml
