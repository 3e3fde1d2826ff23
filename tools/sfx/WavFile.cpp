/*
 * Builds a whole mono 16-bit PCM WAVE file in memory. encode appends the RIFF header, the fmt
 * chunk and the data chunk in that order, using put16, put32 and putTag to add little-endian
 * integers and four-byte tags to one growing byte vector.
 */
#include "WavFile.h"

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavFile::encode(const std::vector<std::int16_t>& samples, int sampleRate) {
  constexpr std::uint32_t channels = 1;
  constexpr std::uint32_t bytesPerSample = 2;
  constexpr std::uint32_t formatChunkSize = 16;
  constexpr std::uint32_t pcmFormat = 1;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  putTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for "WAVE", 8+16 for the fmt chunk, and 8
  // plus the sample bytes. For 100 samples that is 4+24+208 = 236, in a 244-byte file.
  put32(out, 4 + (8 + formatChunkSize) + (8 + dataSize));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, formatChunkSize);
  put16(out, pcmFormat);
  put16(out, channels);
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * channels * bytesPerSample);
  put16(out, channels * bytesPerSample);
  put16(out, bytesPerSample * 8);
  putTag(out, "data");
  put32(out, dataSize);
  // The cast to uint16 keeps the two's-complement bits, so -1 is written as FF FF.
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}
