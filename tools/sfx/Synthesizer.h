#pragma once

#include "SoundDefinition.h"

#include <cstdint>
#include <vector>

// A small retro sound synthesizer in the manner of sfxr: square, saw,
// triangle, sine and noise oscillators under an attack/sustain/decay
// envelope, with pitch slide, vibrato, duty sweep, arpeggio, filters and note
// sequences. Output is mono 16-bit samples at 44100 Hz, set to the sound's
// level against the music (by loudness, not peak) and faded in and out over
// a couple of milliseconds so it never clicks. Rendering is deterministic: noise comes from a seeded
// generator, so the same definition always gives the same samples.
class Synthesizer {
 public:
  static constexpr int sampleRate = 44100;
  static constexpr double edgeFadeSeconds = 0.002;

  // Throws std::runtime_error when the sound would clip at its level.
  static std::vector<std::int16_t> render(const SoundDefinition& sound);

  // The mix before fades, level and quantisation, for inspecting one voice.
  static std::vector<double> mix(const SoundDefinition& sound);

  static int sampleCount(double seconds);
};
