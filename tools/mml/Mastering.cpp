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
  const bool loops = audio.loopStart && *audio.loopStart < frames;
  const int64_t loopStart = loops ? *audio.loopStart : frames;
  const int64_t body = frames - loopStart;
  // The frames in the order they are heard: the track, then (for a loop) its
  // body once more and the look-ahead's worth of it again. The loop body
  // takes its gain from that second time round, which follows the loop's end
  // as every later pass does.
  const int64_t heard = loops ? frames + body + kLookahead : frames;
  auto needed = [&](int64_t k) {
    const int64_t i = k < frames ? k : loopStart + (k - frames) % body;
    const double peak = std::max(std::abs(audio.samples[2 * i]), std::abs(audio.samples[2 * i + 1]));
    return peak > ceiling ? ceiling / peak : 1.0;
  };
  Audio out = audio;
  // The lowest gain needed within the look-ahead (a running minimum, kept as
  // a queue of rising values) with a slow recovery after it, then averaged
  // over the look-ahead: smooth, and still low enough at every peak.
  std::deque<std::pair<int64_t, double>> lowest;
  std::vector<double> recent(kLookahead + 1);
  double gain = 1, sum = 0;
  for (int64_t k = 0, next = 0; k < heard; ++k) {
    for (; next < std::min(heard, k + kLookahead + 1); ++next) {
      const double g = needed(next);
      while (!lowest.empty() && lowest.back().second >= g) lowest.pop_back();
      lowest.emplace_back(next, g);
    }
    while (lowest.front().first < k) lowest.pop_front();
    gain = std::min(lowest.front().second, gain + (1 - gain) * release);
    double& slot = recent[k % (kLookahead + 1)];
    sum += gain - (k > kLookahead ? slot : 0.0);
    slot = gain;
    const double smooth = k >= kLookahead ? sum / (kLookahead + 1) : std::min(sum / (k + 1), gain);
    const int64_t i = k < loopStart ? k : k >= frames ? loopStart + (k - frames) : -1;
    if (i >= 0 && i < frames) {
      out.samples[2 * i] = static_cast<float>(audio.samples[2 * i] * smooth);
      out.samples[2 * i + 1] = static_cast<float>(audio.samples[2 * i + 1] * smooth);
    }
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
