#include "Mastering.h"

#include <cmath>
#include <deque>

#include "OggDecoder.h"

namespace mml {

Audio Mastering::scaled(const Audio& audio, double gainDb) {
  Audio out = audio;
  const float gain = static_cast<float>(Loudness::fromDb(gainDb));
  for (float& s : out.samples) s *= gain;
  return out;
}

Audio Mastering::limited(const Audio& audio, double ceilingDb) {
  constexpr int64_t kLookahead = kSampleRate * 2 / 1000;  // the gain is down before the peak arrives
  const double release = 1 - std::exp(-1.0 / (0.08 * kSampleRate));
  const double ceiling = Loudness::fromDb(ceilingDb);
  const int64_t frames = audio.frames();
  const int64_t loopStart = audio.loopStart.value_or(frames);
  // The frames in the order they are heard: the track, then (for a loop) its
  // body once more and the look-ahead's worth of it again.
  std::vector<int64_t> heard(frames);
  for (int64_t i = 0; i < frames; ++i) heard[i] = i;
  if (audio.loopStart && loopStart < frames) {
    for (int64_t i = loopStart; i < frames; ++i) heard.push_back(i);
    for (int64_t i = 0; i < kLookahead; ++i) heard.push_back(loopStart + i % (frames - loopStart));
  }
  const int64_t n = static_cast<int64_t>(heard.size());
  std::vector<double> needed(n);
  for (int64_t k = 0; k < n; ++k) {
    const double peak = std::max(std::abs(audio.samples[2 * heard[k]]), std::abs(audio.samples[2 * heard[k] + 1]));
    needed[k] = peak > ceiling ? ceiling / peak : 1.0;
  }
  // The lowest gain needed within the look-ahead (a running minimum over a
  // window of frames, kept as a queue of rising values), with a slow
  // recovery after it.
  std::vector<double> held(n);
  std::deque<int64_t> lowest;
  double gain = 1;
  for (int64_t k = 0, next = 0; k < n; ++k) {
    for (; next < std::min(n, k + kLookahead + 1); ++next) {
      while (!lowest.empty() && needed[lowest.back()] >= needed[next]) lowest.pop_back();
      lowest.push_back(next);
    }
    while (lowest.front() < k) lowest.pop_front();
    gain = std::min(needed[lowest.front()], gain + (1 - gain) * release);
    held[k] = gain;
  }
  // Averaged over the look-ahead: smooth, and still low enough at every peak.
  std::vector<double> smooth(n);
  double sum = 0;
  for (int64_t k = 0; k < n; ++k) {
    sum += held[k];
    if (k > kLookahead) sum -= held[k - kLookahead - 1];
    smooth[k] = k >= kLookahead ? sum / (kLookahead + 1) : std::min(sum / (k + 1), held[k]);
  }
  Audio out = audio;
  for (int64_t i = 0; i < frames; ++i) {
    // The loop body takes its gain from its second time round, which follows the loop's end as every later pass does.
    const int64_t k = i >= loopStart && audio.loopStart && loopStart < frames ? frames + (i - loopStart) : i;
    out.samples[2 * i] = static_cast<float>(audio.samples[2 * i] * smooth[k]);
    out.samples[2 * i + 1] = static_cast<float>(audio.samples[2 * i + 1] * smooth[k]);
  }
  return out;
}

Mastering::Result Mastering::master(const Audio& raw, const OggEncoder::Options& options,
                                    const OggEncoder::Progress& progress) {
  const Loudness::Figures synthesized = Loudness::measureStereo(raw.samples);
  Result result;
  result.gainDb = targetOf(raw) - synthesized.integrated;
  // A few passes at most: the limiter takes a little of the loudness, and
  // the encoder moves the peaks by a fraction of a dB.
  const double target = targetOf(raw);
  for (int pass = 0; pass < 4; ++pass) {
    // Progress is shown for the first encoding, the one that takes the time people wait on.
    result.ogg = OggEncoder::encode(limited(scaled(raw, result.gainDb), kLimiterCeiling), options,
                                    pass == 0 ? progress : OggEncoder::Progress{});
    result.figures = Loudness::measureStereo(OggDecoder::decode(result.ogg, options.title).samples);
    const double excess = result.figures.truePeak - kTruePeakCeiling;
    if (excess > 0) {
      result.gainDb -= excess + 0.05;
    } else if (std::abs(result.figures.integrated - target) > 0.1) {
      result.gainDb += target - result.figures.integrated;
    } else {
      break;
    }
  }
  return result;
}

}  // namespace mml
