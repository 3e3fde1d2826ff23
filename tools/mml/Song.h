#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The score an MML source describes, in ticks: what the reader produces and
// the synthesizer plays. Plain data, so tests can build one by hand.
namespace mml {

// 48 ticks to the quarter note: every length down to a 64th, triplets and
// dotted notes land on whole ticks.
inline constexpr int64_t kTicksPerWhole = 192;
inline constexpr int kSampleRate = 44100;

enum class Wave : uint8_t {
  Pulse12,   // @0: thin, nasal lead
  Pulse25,   // @1: the classic lead
  Pulse50,   // @2: square, hollow
  Triangle,  // @3: bass
  Noise,     // @4: long-period noise, pitch sets its clock
  Metal,     // @5: short-period noise, tonal and metallic
  Drums,     // @6: a drum kit, one sound per note letter
};

// Times in seconds, sustain as a fraction of the note's volume.
struct Envelope {
  double attack = 0.004;
  double decay = 0.12;
  double sustain = 0.75;
  double release = 0.04;
};

// The note letters of the drum kit (@6).
enum class Drum : uint8_t { Kick, Snare, ClosedHat, OpenHat, LowTom, HighTom, Crash };

struct Note {
  int64_t startTick = 0;
  int64_t lengthTicks = 0;  // from one note to the next
  int64_t gateTicks = 0;    // how long the key is held (q shortens it)
  int key = 69;             // MIDI key; for drums, a Drum value
  int volume = 12;          // 0..15
  int pan = 4;              // 0 left .. 4 centre .. 8 right
  Wave wave = Wave::Pulse50;
  Envelope envelope;
  double vibratoCents = 0;  // depth of the vibrato, 0 for none
  double vibratoDelay = 0;  // seconds into the note before it starts
  int line = 0;             // source line, for messages
};

struct TempoChange {
  int64_t tick = 0;
  double bpm = 120;
};

struct Channel {
  std::string name;
  std::vector<Note> notes;
  int64_t endTick = 0;
};

struct Song {
  std::string title;
  std::vector<Channel> channels;
  std::vector<TempoChange> tempos;  // sorted by tick, the first at tick 0
  std::optional<int64_t> loopTick;  // where the track repeats from, if it loops
  int64_t endTick() const {
    int64_t end = 0;
    for (const Channel& c : channels) end = std::max(end, c.endTick);
    return end;
  }
};

}  // namespace mml
