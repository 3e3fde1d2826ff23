#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Song.h"

namespace mml {

// Interleaved stereo samples at kSampleRate.
struct Audio {
  std::vector<float> samples;
  std::optional<int64_t> loopStart;  // frame the track repeats from
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// The chiptune synthesizer: band-limited pulses, a stepped triangle, LFSR
// noise and a small drum kit, each note with its own envelope.
class Synth {
 public:
  // The frame at which a tick falls, following the tempo changes. Notes are
  // placed by rounding their start and end ticks, so lengths never drift.
  static int64_t tickToFrame(const Song& song, int64_t tick);

  static double frequency(int key);

  // Renders the whole song. A looping song is rendered one bar into its
  // second pass, and its loop starts one bar into the first: the loop is as
  // long as the song's loop, and the notes ringing across its end sound
  // after it as they would if the track simply went on.
  // The level is the synthesizer's own: Mastering sets the track's loudness.
  static Audio render(const Song& song);

  // The song as heard through `passes` passes of its loop, without loop
  // points, cut at frame `cut` if given: what a looping track should sound
  // like played on, to compare its looped playback with.
  static Audio renderPasses(const Song& song, int passes, std::optional<int64_t> cut);
};

}  // namespace mml
