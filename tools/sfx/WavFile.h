#pragma once

#include <cstdint>
#include <vector>

// A RIFF WAVE file of 16-bit signed little-endian PCM, mono.
class WavFile {
 public:
  static std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples, int sampleRate);
};
