/*
 * Decodes an Ogg Vorbis stream held in memory into interleaved stereo floats with libvorbisfile,
 * through a read callback over the byte vector. Only 44100 Hz stereo is accepted. A LOOPSTART
 * comment, when present, becomes the loop start. readFile loads a file's bytes and passes them to
 * decode.
 */
#include "OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mml {
namespace {

// A read cursor over the bytes; the vector is held by reference and must outlive decoding.
struct Memory {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};

// This behaves like fread: it copies what remains, up to size * count bytes, and returns whole
// items. At the end it returns 0, which vorbisfile takes as end of stream.
size_t readMemory(void* into, size_t size, size_t count, void* source) {
  Memory& m = *static_cast<Memory*>(source);
  const size_t n = std::min(size * count, m.bytes.size() - m.at);
  std::memcpy(into, m.bytes.data() + m.at, n);
  m.at += n;
  return size ? n / size : 0;
}

std::optional<int64_t> comment(vorbis_comment* comments, const char* tag) {
  const char* value = vorbis_comment_query(comments, tag, 0);
  if (!value) return std::nullopt;
  // std::stoll throws if the tag's first value is not an integer.
  return std::stoll(value);
}

}  // namespace

Audio OggDecoder::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  Memory memory{bytes};
  // Only a read callback is given, so the stream is read forward only.
  ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
    throw std::runtime_error(name + ": not an Ogg Vorbis stream");
  Audio audio;
  const vorbis_info* info = ov_info(&file, -1);
  if (info->channels != 2 || info->rate != kSampleRate) {
    ov_clear(&file);
    throw std::runtime_error(name + ": expected stereo at 44100 Hz");
  }
  audio.loopStart = comment(ov_comment(&file, -1), "LOOPSTART");
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Up to 4096 frames arrive per call, as pcm[channel][frame]. A negative value is an error and
    // zero is the end.
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {
      ov_clear(&file);
      throw std::runtime_error(name + ": damaged Vorbis data");
    }
    if (frames == 0) break;
    // Left and right are interleaved, frame by frame.
    for (long i = 0; i < frames; ++i) {
      audio.samples.push_back(pcm[0][i]);
      audio.samples.push_back(pcm[1][i]);
    }
  }
  // Every path after a successful open, including both throws, calls ov_clear.
  ov_clear(&file);
  return audio;
}

Audio OggDecoder::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode(bytes, path);
}

}  // namespace mml
