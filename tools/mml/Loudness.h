#pragma once

#include <cstdint>
#include <vector>

namespace mml {

// Loudness as ITU-R BS.1770 / EBU R 128 measure it (K-weighting, gating,
// true peak), by libebur128. All the game's audio is 44100 Hz; the music is
// interleaved stereo and a sound effect is mono, which the mixer plays on
// both channels at once, so it is measured that way.
class Loudness {
 public:
  struct Figures {
    double integrated = 0;  // LUFS, gated over the whole signal
    double truePeak = 0;    // dBTP, the peak between the samples too
    double samplePeak = 0;  // dBFS
  };

  // The length of window an effect's level is taken over: shorter than the
  // standard's 400 ms momentary window, because most effects last 100 to
  // 300 ms and the ear hears a short sound at the level of its loud part.
  static constexpr int kEffectWindowMs = 100;

  static Figures measureStereo(const std::vector<float>& interleaved);

  // The loudest kEffectWindowMs of a mono effect played on both channels,
  // in LUFS, stepped every 10 ms.
  static double effectLevel(const std::vector<float>& mono);

  static double toDb(double gain);
  static double fromDb(double db);
};

}  // namespace mml
