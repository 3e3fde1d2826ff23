#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace mml {

// Encodes rendered audio as Ogg Vorbis with fixed settings and a fixed stream
// serial number, so the same audio always gives the same bytes.
class OggEncoder {
 public:
  struct Options {
    float quality = 0.35f;  // libvorbis VBR quality, -0.1 .. 1
    std::string title;
  };
  // Called with the fraction done, now and then.
  using Progress = std::function<void(double)>;

  // A looping track carries LOOPSTART and LOOPLENGTH comments, which SDL_mixer
  // follows when it repeats the music, so an introduction plays only once.
  static std::vector<uint8_t> encode(const Audio& audio, const Options& options, const Progress& progress = {});

  static constexpr int kSerial = 0x564e4c31;  // "VNL1"
};

}  // namespace mml
