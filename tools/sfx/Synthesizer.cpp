#include "Synthesizer.h"

#include "Loudness.h"
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <numbers>

namespace {

using Voice = SoundDefinition::Voice;
using Wave = SoundDefinition::Wave;

// Oscillators run this many times faster than the output and are averaged
// down, which tames the aliasing of square and saw at high pitches.
constexpr int oversampling = 4;
// Noise holds this many random values per period, as sfxr does: low pitches
// give a dark rumble, high pitches a hiss.
constexpr int noiseStepsPerPeriod = 32;
// The DC blocker's pole: about 7 Hz, far below anything audible in the game.
constexpr double dcBlockPole = 0.999;
constexpr double maxFrequency = 20000;

constexpr double twoPi = 2 * std::numbers::pi;

// xorshift32: tiny, fast and the same on every platform.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double envelope(const Voice& voice, double sustain, double t) {
  if (t < voice.attack) return t / voice.attack;
  t -= voice.attack;
  if (t < sustain) return 1 + 2 * voice.punch * (1 - t / sustain);
  t -= sustain;
  if (voice.decay <= 0) return 0;
  return std::max(0.0, 1 - t / voice.decay);
}

// One-pole filter coefficient for a cutoff in hertz.
double onePole(double cutoff) {
  return 1 - std::exp(-twoPi * std::min(cutoff, maxFrequency) / Synthesizer::sampleRate);
}

// Renders one note of a voice and adds it into `out` from sample `first` on.
void renderNote(const Voice& voice, double baseFrequency, double sustain, std::uint32_t seed, std::vector<double>& out,
                int first) {
  const double length = voice.attack + sustain + voice.decay;
  const int count = std::min(Synthesizer::sampleCount(length), static_cast<int>(out.size()) - first);
  NoiseSource noise(seed);
  double phase = 0;
  int noiseStep = 0;
  double noiseValue = noise.next();
  double low1 = 0, low2 = 0, highState = 0;
  const double highCoefficient = voice.highpass > 0 ? onePole(voice.highpass) : 0;

  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / Synthesizer::sampleRate;
    double semitones = voice.slide * t + 0.5 * voice.slideAccel * t * t;
    if (voice.arpeggio != 0 && t >= voice.arpeggioDelay) semitones += voice.arpeggio;
    if (voice.vibratoDepth > 0) semitones += voice.vibratoDepth * std::sin(twoPi * voice.vibratoRate * t);
    const double frequency = std::clamp(baseFrequency * std::exp2(semitones / 12), voice.minFrequency, maxFrequency);
    const double step = frequency / (Synthesizer::sampleRate * oversampling);
    const double duty = std::clamp(voice.duty + voice.dutySweep * t, 0.05, 0.95);

    double sum = 0;
    for (int k = 0; k < oversampling; ++k) {
      phase += step;
      if (phase >= 1) phase -= std::floor(phase);
      switch (voice.wave) {
        case Wave::Square: sum += phase < duty ? 1 : -1; break;
        case Wave::Saw: sum += 2 * phase - 1; break;
        case Wave::Triangle: sum += 1 - 4 * std::abs(phase - 0.5); break;
        case Wave::Sine: sum += std::sin(twoPi * phase); break;
        case Wave::Noise: {
          const int index = static_cast<int>(phase * noiseStepsPerPeriod);
          if (index != noiseStep) {
            noiseStep = index;
            noiseValue = noise.next();
          }
          sum += noiseValue;
          break;
        }
      }
    }
    double sample = sum / oversampling;

    if (voice.lowpass > 0) {
      const double cutoff =
          voice.lowpassEnd > 0 ? voice.lowpass * std::pow(voice.lowpassEnd / voice.lowpass, t / length) : voice.lowpass;
      // Two poles: a gentle slope of 12 dB per octave.
      const double a = onePole(cutoff);
      low1 += a * (sample - low1);
      low2 += a * (low1 - low2);
      sample = low2;
    }
    if (voice.highpass > 0) {
      highState += highCoefficient * (sample - highState);
      sample -= highState;
    }
    out[first + i] += sample * envelope(voice, sustain, t) * voice.volume;
  }
}

}  // namespace

int Synthesizer::sampleCount(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

std::vector<double> Synthesizer::mix(const SoundDefinition& sound) {
  std::vector<double> out(sampleCount(sound.seconds()), 0.0);
  for (const Voice& voice : sound.voices) {
    if (voice.notes.empty()) {
      renderNote(voice, voice.frequency, voice.sustain, voice.seed, out, sampleCount(voice.start));
      continue;
    }
    double beat = 0;
    std::uint32_t seed = voice.seed;
    for (const SoundDefinition::Note& note : voice.notes) {
      if (note.frequency > 0) {
        const double sustain = voice.sustain + (note.beats - 1) * voice.noteStep;
        renderNote(voice, note.frequency, sustain, seed++, out, sampleCount(voice.start + beat * voice.noteStep));
      }
      beat += note.beats;
    }
  }
  return out;
}

std::vector<std::int16_t> Synthesizer::render(const SoundDefinition& sound) {
  std::vector<double> samples = mix(sound);

  // Square waves with an uneven duty carry a DC offset that the envelope
  // would turn into a thump; block it.
  double previousIn = 0, previousOut = 0;
  for (double& s : samples) {
    const double out = s - previousIn + dcBlockPole * previousOut;
    previousIn = s;
    previousOut = out;
    s = out;
  }

  const int fade = std::min(sampleCount(edgeFadeSeconds), static_cast<int>(samples.size()) / 2);
  const int n = static_cast<int>(samples.size());
  for (int i = 0; i < fade; ++i) {
    const double gain = static_cast<double>(i) / fade;
    samples[i] *= gain;
    samples[n - 1 - i] *= gain;
  }

  const double level = mml::Loudness::effectLevel(std::vector<float>(samples.begin(), samples.end()));
  const double scale =
      std::isfinite(level) ? mml::Loudness::fromDb(mml::Mastering::kMusicLoudness + sound.aboveMusic - level) : 0;
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  if (peak * scale > 1) {
    char message[160];
    std::snprintf(message, sizeof message, "at %+.1f dB above the music the sound would clip (its peak at %+.1f dBFS)",
                  sound.aboveMusic, mml::Loudness::toDb(peak * scale));
    throw std::runtime_error(message);
  }

  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * scale * 32767), -32767L, 32767L));
  return pcm;
}
