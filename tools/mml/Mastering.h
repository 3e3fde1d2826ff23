#pragma once

#include <cstdint>
#include <vector>

#include "Loudness.h"
#include "OggEncoder.h"
#include "Synth.h"

namespace mml {

// Brings a rendered track to the game's loudness and encodes it. Every
// track is set by its loudness, not its peak, so that moving from one scene
// to the next never jumps in level, and the sound effects (whose levels are
// chosen against kMusicLoudness) sit the same distance above each.
class Mastering {
 public:
  static constexpr double kMusicLoudness = -18.0;   // LUFS, every looping track
  static constexpr double kJingleLoudness = -17.5;  // the one-shot jingles, a touch forward
  static constexpr double kTolerance = 1.0;         // LU either side
  static constexpr double kTruePeakCeiling = -1.0;  // dBTP, measured on the encoded file
  // The music's own peaks are held here, so that any effect whose peak stays
  // below kEffectPeakRoom can sound over any moment of any track without the
  // sum passing full scale. At -18 LUFS only drum hits and the thin pulse
  // lead reach it, and only by a few dB.
  static constexpr double kLimiterCeiling = -5.5;  // dBFS, before encoding
  static constexpr double kEffectPeakRoom = -6.5;  // dBFS

  struct Result {
    std::vector<uint8_t> ogg;
    Loudness::Figures figures;  // of the encoded file, decoded again
    double gainDb = 0;          // applied to the synthesizer's level
  };

  static double targetOf(const Audio& audio) { return audio.loopStart ? kMusicLoudness : kJingleLoudness; }

  // Scales to the target, limits the peaks, encodes, and measures what was
  // written; when the encoded true peak passes the ceiling the gain comes
  // down by the excess and the track is encoded again.
  static Result master(const Audio& raw, const OggEncoder::Options& options, const OggEncoder::Progress& progress = {});

  static Audio scaled(const Audio& audio, double gainDb);

  // Look-ahead peak limiter: no sample above `ceilingDb`, the gain falling
  // smoothly just before a peak and recovering after it. A looping track is
  // limited as it is heard, round its loop, so the gain joins at the seam.
  static Audio limited(const Audio& audio, double ceilingDb);
};

}  // namespace mml
