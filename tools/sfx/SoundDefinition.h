#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sound effect as its text source describes it: a level for the whole
// sound and one or more voices mixed together. Times are in seconds, pitches
// in hertz or semitones, levels in 0..1 unless noted.
struct SoundDefinition {
  enum class Wave { Square, Saw, Triangle, Sine, Noise };

  // A note of a voice's sequence: a pitch (or a rest) and how many steps it
  // lasts before the next one starts.
  struct Note {
    double frequency = 0;  // 0 for a rest
    double beats = 1;
  };

  struct Voice {
    Wave wave = Wave::Square;
    double volume = 1;       // weight of this voice in the mix
    double start = 0;        // delay before the voice begins
    std::uint32_t seed = 1;  // noise generator seed: the same seed, the same noise

    double attack = 0.01;
    double sustain = 0.1;
    double decay = 0.1;
    double punch = 0;  // extra level at the start of the sustain, fading out over it

    double frequency = 440;
    double slide = 0;          // semitones per second
    double slideAccel = 0;     // semitones per second, per second
    double minFrequency = 20;  // the slide stops here

    double vibratoDepth = 0;  // semitones
    double vibratoRate = 0;   // hertz

    double duty = 0.5;     // square only: share of the period spent high
    double dutySweep = 0;  // per second

    double arpeggio = 0;       // semitones the pitch jumps by ...
    double arpeggioDelay = 0;  // ... this long after the note starts

    double lowpass = 0;     // cutoff in hertz, 0 for none
    double lowpassEnd = 0;  // cutoff reached at the end of a note, 0 to keep it
    double highpass = 0;    // cutoff in hertz, 0 for none

    // A melody: each note is rendered with the envelope above, starting
    // noteStep * (the beats before it) after the voice starts; a note of
    // several beats holds its sustain that much longer. Empty: one note
    // at `frequency`.
    std::vector<Note> notes;
    double noteStep = 0.15;
  };

  // The sound's level against the music it plays over: its loudest 100 ms
  // (BS.1770 loudness, as the mixer plays it) this many dB above the music's
  // loudness. The game adds effects and music at full volume, so this is
  // the whole of the mix.
  double aboveMusic = 0;
  std::vector<Voice> voices;

  // Reads the `key = value` text. Throws std::runtime_error reading
  // "name:line: what was expected" on the first fault.
  static SoundDefinition parse(const std::string& text, const std::string& name);

  // Length of one voice / of the whole sound, in seconds.
  static double voiceSeconds(const Voice& voice);
  double seconds() const;
};
