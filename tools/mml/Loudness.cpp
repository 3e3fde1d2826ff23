/*
 * Measures loudness with libebur128. Each measurement opens a fresh two-channel meter at
 * kSampleRate through open(), feeds it frames and reads its figures, and the unique_ptr frees the
 * meter on return or on a throw. check turns any library error code into a runtime_error naming
 * the step that failed. measureStereo gives the integrated loudness and the louder channel's peaks
 * in dB; effectLevel copies a mono effect onto both channels and keeps its loudest short window.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "Song.h"

namespace mml {
namespace {

// ebur128_destroy takes the address of the pointer; unique_ptr calls this deleter only when the
// state is non-null.
struct StateDeleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

State open(int mode) {
  State state(ebur128_init(2, kSampleRate, mode));
  if (!state) throw std::runtime_error("the loudness meter (libebur128) could not start");
  return state;
}

void check(int error, const char* what) {
  if (error != EBUR128_SUCCESS) throw std::runtime_error(std::string("the loudness meter failed to ") + what);
}

}  // namespace

double Loudness::toDb(double gain) { return 20 * std::log10(gain); }
double Loudness::fromDb(double db) { return std::pow(10.0, db / 20); }

Loudness::Figures Loudness::measureStereo(const std::vector<float>& interleaved) {
  State state = open(EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK);
  // The library counts frames, not samples, so an odd trailing sample is left out.
  check(ebur128_add_frames_float(state.get(), interleaved.data(), interleaved.size() / 2), "read the audio");
  Figures f;
  check(ebur128_loudness_global(state.get(), &f.integrated), "measure the integrated loudness");
  double truePeak = 0, samplePeak = 0;
  // Each peak arrives as a linear gain and the larger channel is kept before conversion, so a
  // silent signal gives negative infinity dB.
  for (unsigned channel = 0; channel < 2; ++channel) {
    double p = 0;
    check(ebur128_true_peak(state.get(), channel, &p), "measure the true peak");
    truePeak = std::max(truePeak, p);
    check(ebur128_sample_peak(state.get(), channel, &p), "measure the sample peak");
    samplePeak = std::max(samplePeak, p);
  }
  f.truePeak = toDb(truePeak);
  f.samplePeak = toDb(samplePeak);
  return f;
}

double Loudness::effectLevel(const std::vector<float>& mono) {
  State state = open(EBUR128_MODE_M);
  // A 10 ms step is 441 frames. A 0.2 s effect (8820 samples) plus 4410 frames of silence makes
  // 13230 frames, which is 30 steps, and a 100 ms window is read after each one.
  constexpr size_t kStep = kSampleRate / 100;
  // Silence after the sound, so that its last windows are measured whole.
  const size_t total = mono.size() + kSampleRate * kEffectWindowMs / 1000;
  std::vector<float> both(2 * kStep);
  double loudest = -HUGE_VAL;
  for (size_t at = 0; at < total; at += kStep) {
    const size_t count = std::min(kStep, total - at);
    // Each mono sample goes to both the left and right slots; past the end of the effect, zeros
    // are fed.
    for (size_t i = 0; i < count; ++i) both[2 * i] = both[2 * i + 1] = at + i < mono.size() ? mono[at + i] : 0.0f;
    check(ebur128_add_frames_float(state.get(), both.data(), count), "read the audio");
    double level = 0;
    check(ebur128_loudness_window(state.get(), kEffectWindowMs, &level), "measure a window");
    loudest = std::max(loudest, level);
  }
  return loudest;
}

}  // namespace mml
