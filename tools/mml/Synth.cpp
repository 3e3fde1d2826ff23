#include "Synth.h"

#include <cmath>

namespace mml {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.002;   // shorter attacks click
constexpr double kMinRelease = 0.006;  // so do shorter releases
constexpr double kVibratoRate = 5.5;   // Hz
constexpr double kVibratoRampIn = 0.15;

struct WaveInfo {
  double gain;
  double duty;  // pulse waves only
};
// Indexed by Wave: rough loudness matching between the instruments.
constexpr WaveInfo kWaves[] = {
    {0.42, 0.125}, {0.42, 0.25}, {0.40, 0.5}, {0.70, 0}, {0.32, 0}, {0.26, 0}, {0.9, 0},
};

// A drum is a decaying body (a sine whose pitch falls) plus a decaying noise
// burst, optionally high-passed to make cymbals out of it.
struct DrumInfo {
  double length;     // seconds
  double bodyFrom;   // body pitch at the hit, Hz (0 = no body)
  double bodyTo;     // pitch it falls to
  double bodyFall;   // time constant of the fall, s
  double bodyDecay;  // time constant of the body's level, s
  double bodyLevel;
  double noiseDecay;  // time constant of the noise level, s
  double noiseLevel;
  bool highPass;  // cymbals: only the hiss
};
// Indexed by Drum.
constexpr DrumInfo kDrums[] = {
    {0.32, 160, 45, 0.030, 0.110, 1.00, 0.004, 0.35, false},   // kick
    {0.24, 200, 170, 0.050, 0.045, 0.45, 0.075, 0.65, false},  // snare
    {0.07, 0, 0, 1, 1, 0, 0.016, 0.55, true},                  // closed hat
    {0.34, 0, 0, 1, 1, 0, 0.110, 0.45, true},                  // open hat
    {0.40, 150, 95, 0.060, 0.140, 0.85, 0.010, 0.20, false},   // low tom
    {0.34, 230, 150, 0.050, 0.120, 0.80, 0.010, 0.20, false},  // high tom
    {1.40, 0, 0, 1, 1, 0, 0.450, 0.42, true},                  // crash
};

// The 15-bit noise register of the old consoles: the long mode hisses, the
// short mode (tap 6) repeats every 93 steps and rings like metal.
class Lfsr {
 public:
  explicit Lfsr(bool shortMode) : tap_(shortMode ? 6 : 1) {}
  double step() {
    unsigned feedback = (state_ ^ (state_ >> tap_)) & 1u;
    state_ = (state_ >> 1) | (feedback << 14);
    return (state_ & 1u) ? 1.0 : -1.0;
  }
  double value() const { return (state_ & 1u) ? 1.0 : -1.0; }

 private:
  unsigned state_ = 1;
  unsigned tap_;
};

double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double envelopeLevel(const Envelope& e, double t, double gate) {
  double attack = std::max(e.attack, kMinAttack);
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + e.decay) return 1.0 - (1.0 - e.sustain) * (u - attack) / e.decay;
    return e.sustain;
  };
  if (t < gate) return held(t);
  double release = std::max(e.release, kMinRelease);
  return held(gate) * std::max(0.0, 1.0 - (t - gate) / release);
}

struct Mix {
  std::vector<double> left, right;
  void add(int64_t frame, double value, double gainLeft, double gainRight) {
    left[frame] += value * gainLeft;
    right[frame] += value * gainRight;
  }
};

int64_t drumFrames(const Note& n) { return static_cast<int64_t>(kDrums[std::clamp(n.key, 0, 6)].length * kSampleRate); }

int64_t toneFrames(const Note& n, int64_t gateFrames) {
  const double release = std::max(n.envelope.release, kMinRelease);
  return gateFrames + static_cast<int64_t>(std::ceil(release * kSampleRate)) + 1;
}

void renderDrum(const Note& n, int64_t start, double gl, double gr, Mix& mix) {
  const DrumInfo& d = kDrums[std::clamp(n.key, 0, 6)];
  const int64_t frames = drumFrames(n);
  const double level = kWaves[static_cast<int>(Wave::Drums)].gain * n.volume / 15.0;
  // The exponential decays, stepped by one constant factor a sample.
  const double fallStep = std::exp(-1.0 / (d.bodyFall * kSampleRate));
  const double bodyStep = std::exp(-1.0 / (d.bodyDecay * kSampleRate));
  const double noiseStep = std::exp(-1.0 / (d.noiseDecay * kSampleRate));
  double fall = 1, body = d.bodyLevel, hissLevel = d.noiseLevel;
  Lfsr noise(false);
  double phase = 0, previous = 0;
  for (int64_t i = 0; i < frames; ++i) {
    double fade = 1.0 - static_cast<double>(i) / frames;  // reach silence exactly at the end
    double v = 0;
    if (d.bodyLevel > 0) {
      double f = d.bodyTo + (d.bodyFrom - d.bodyTo) * fall;
      phase += f / kSampleRate;
      phase -= std::floor(phase);
      v += std::sin(2 * kPi * phase) * body;
      fall *= fallStep;
      body *= bodyStep;
    }
    double hiss = noise.step();
    if (d.highPass) {
      double h = 0.5 * (hiss - previous);
      previous = hiss;
      hiss = h;
    }
    v += hiss * hissLevel;
    hissLevel *= noiseStep;
    mix.add(start + i, v * fade * level, gl, gr);
  }
}

void renderTone(const Note& n, int64_t start, int64_t gateFrames, double gl, double gr, Mix& mix) {
  const WaveInfo& w = kWaves[static_cast<int>(n.wave)];
  const double level = w.gain * n.volume / 15.0;
  const double gate = static_cast<double>(gateFrames) / kSampleRate;
  const int64_t frames = toneFrames(n, gateFrames);
  const double base = Synth::frequency(n.key);
  const bool isNoise = n.wave == Wave::Noise || n.wave == Wave::Metal;
  Lfsr noise(n.wave == Wave::Metal);
  double phase = 0;
  // The short noise cycle is not balanced between ones and zeros; a DC
  // blocker on the voice keeps the track centred.
  double blockIn = 0, blockOut = 0;
  for (int64_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double env = envelopeLevel(n.envelope, t, gate);
    double f = base;
    if (n.vibratoCents > 0 && t > n.vibratoDelay) {
      double ramp = std::min(1.0, (t - n.vibratoDelay) / kVibratoRampIn);
      double cents = n.vibratoCents * ramp * std::sin(2 * kPi * kVibratoRate * (t - n.vibratoDelay));
      f *= std::exp2(cents / 1200.0);
    }
    double v;
    if (isNoise) {
      // The note sets how fast the register is clocked: higher is brighter.
      phase += f * 8.0 / kSampleRate;
      v = noise.value();
      while (phase >= 1.0) {
        phase -= 1.0;
        v = noise.step();
      }
      blockOut = v - blockIn + 0.995 * blockOut;
      blockIn = v;
      v = blockOut;
    } else {
      double dt = f / kSampleRate;
      if (n.wave == Wave::Triangle) {
        // Sixteen steps a slope, like the old sound chips; the steps give it bite.
        double tri = 1.0 - 4.0 * std::abs(phase - 0.5);
        v = std::round(tri * 7.5 + 7.5) / 7.5 - 1.0;
      } else {
        double d = w.duty;
        v = (phase < d ? 1.0 : -1.0) - (2.0 * d - 1.0);  // zero mean: no DC offset
        v += polyBlep(phase, dt);
        v -= polyBlep(std::fmod(phase + 1.0 - d, 1.0), dt);
      }
      phase += dt;
      phase -= std::floor(phase);
    }
    mix.add(start + i, v * env * level, gl, gr);
  }
}

}  // namespace

double Synth::frequency(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

int64_t Synth::tickToFrame(const Song& song, int64_t tick) {
  double seconds = 0;
  int64_t at = 0;
  double bpm = song.tempos.empty() ? 120.0 : song.tempos.front().bpm;
  constexpr double ticksPerQuarter = kTicksPerWhole / 4.0;
  for (const TempoChange& change : song.tempos) {
    if (change.tick >= tick) break;
    seconds += (change.tick - at) * 60.0 / (bpm * ticksPerQuarter);
    at = change.tick;
    bpm = change.bpm;
  }
  seconds += (tick - at) * 60.0 / (bpm * ticksPerQuarter);
  return std::llround(seconds * kSampleRate);
}

Audio Synth::renderPasses(const Song& song, int passes, std::optional<int64_t> cut) {
  struct Placed {
    const Note* note;
    int64_t start, gate;
  };
  const int64_t loopStart = song.loopTick ? tickToFrame(song, *song.loopTick) : 0;
  const int64_t body = tickToFrame(song, song.endTick()) - loopStart;
  std::vector<Placed> placed;
  for (const Channel& channel : song.channels) {
    for (const Note& n : channel.notes) {
      if (n.volume == 0) continue;
      const int64_t start = tickToFrame(song, n.startTick);
      const int64_t gate = tickToFrame(song, n.startTick + n.gateTicks) - start;
      const bool looped = song.loopTick && n.startTick >= *song.loopTick;
      // Later passes of the loop are the first one moved by whole bodies of
      // frames, so every pass lands on the same samples.
      for (int pass = 0; pass < (looped ? passes : 1); ++pass) {
        // Notes past the cut are not heard; those sounding across it are cut off.
        if (!cut || start + pass * body < *cut) placed.push_back({&n, start + pass * body, gate});
      }
    }
  }
  int64_t last = cut ? *cut : tickToFrame(song, song.endTick()) + (passes - 1) * body;
  for (const Placed& p : placed)
    last = std::max(last, p.start + (p.note->wave == Wave::Drums ? drumFrames(*p.note) : toneFrames(*p.note, p.gate)));
  Mix mix;
  mix.left.assign(last, 0.0);
  mix.right.assign(last, 0.0);
  for (const Placed& p : placed) {
    // Equal-power pan, unity in the centre.
    double angle = std::clamp(p.note->pan, 0, 8) / 8.0 * kPi / 2;
    double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
    if (p.note->wave == Wave::Drums)
      renderDrum(*p.note, p.start, gl, gr, mix);
    else
      renderTone(*p.note, p.start, p.gate, gl, gr, mix);
  }
  Audio audio;
  const int64_t frames = cut ? std::min(*cut, last) : last;
  audio.samples.resize(2 * frames);
  for (int64_t i = 0; i < frames; ++i) {
    audio.samples[2 * i] = static_cast<float>(mix.left[i]);
    audio.samples[2 * i + 1] = static_cast<float>(mix.right[i]);
  }
  return audio;
}

Audio Synth::render(const Song& song) {
  if (!song.loopTick) return renderPasses(song, 1, std::nullopt);
  const int64_t loopStart = tickToFrame(song, *song.loopTick);
  const int64_t loopEnd = tickToFrame(song, song.endTick());
  // The track goes on a bar into its second pass, and repeats from a bar
  // into its first: what rings across the loop's end is heard where it
  // belongs, and the bar after the introduction keeps the introduction's
  // tails, heard once.
  const int64_t firstBar = tickToFrame(song, std::min(*song.loopTick + kTicksPerWhole, song.endTick())) - loopStart;
  Audio audio = renderPasses(song, 2, loopEnd + firstBar);
  audio.loopStart = loopStart + firstBar;
  return audio;
}

}  // namespace mml
