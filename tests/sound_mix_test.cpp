// The game's mix as a player hears it, computed from the built files: the
// music's loudness, the effects' levels against it, their sum as SDL_mixer
// adds them, and how far apart the effects sound.
//
// The game sets no volumes: SDL_mixer plays the music and every effect at
// full volume, converts a mono effect to stereo by copying it to both
// channels, and adds them into the 16-bit output, clamping what passes full
// scale. So the sum of the decoded music and an effect's samples is exactly
// what reaches the speakers, and any sum beyond 16 bits is a clipped sample.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mastering.h"
#include "OggDecoder.h"

namespace {

using mml::Loudness;

struct Track {
  const char* name;
  bool loops;
  bool stage;  // plays under the stage's combat sounds
};
// The game's music table, in MusicId order.
constexpr Track kTracks[] = {
    {"intro", true, false},     {"map", true, false},      {"instinct", true, true}, {"training2", true, true},
    {"training3", true, true},  {"escape", true, true},    {"copy", true, true},     {"test", true, true},
    {"gameover", false, false}, {"victory", false, false},
};

// The sounds a stage plays over its music; the others play where no music
// does (the title) or none but the results' own chimes.
const char* const kStageSounds[] = {"fire", "impact", "item", "enemy_hit", "enemy_critical", "player_hit"};

struct Music {
  std::vector<int16_t> samples;      // interleaved stereo, as the mixer's decoder gives them
  std::optional<int64_t> loopStart;  // from the LOOPSTART tag
  Loudness::Figures figures;
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

const Music& music(const Track& track) {
  static std::map<std::string, Music> cache;
  auto found = cache.find(track.name);
  if (found != cache.end()) return found->second;
  const mml::Audio audio =
      mml::OggDecoder::readFile(std::string(VARNEL_BINARY_DIR) + "/data/musics/" + track.name + ".ogg");
  Music& m = cache[track.name];
  m.figures = Loudness::measureStereo(audio.samples);
  m.loopStart = audio.loopStart;
  m.samples.reserve(audio.samples.size());
  for (float s : audio.samples)
    m.samples.push_back(static_cast<int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L)));
  return m;
}

const std::vector<int16_t>& effect(const std::string& name) {
  static std::map<std::string, std::vector<int16_t>> cache;
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  const std::string path = std::string(VARNEL_BINARY_DIR) + "/data/sounds/" + name + ".wav";
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 length = 0;
  std::vector<int16_t>& s = cache[name];
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return s;
  }
  EXPECT_EQ(wav.format, AUDIO_S16LSB);
  EXPECT_EQ(wav.channels, 1);
  s.resize(length / 2);
  std::memcpy(s.data(), data, s.size() * 2);
  SDL_FreeWAV(data);
  return s;
}

std::vector<float> asFloat(const std::vector<int16_t>& s) {
  std::vector<float> f(s.size());
  for (size_t i = 0; i < s.size(); ++i) f[i] = s[i] / 32768.0f;
  return f;
}

double effectLevel(const std::string& name) {
  static std::map<std::string, double> cache;
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  return cache[name] = Loudness::effectLevel(asFloat(effect(name)));
}

// ---- The music --------------------------------------------------------------

TEST(SoundMix, EveryTrackSitsAtTheGamesLoudnessUnderTheTruePeakCeiling) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    const Loudness::Figures& f = music(t).figures;
    if (t.loops) {
      EXPECT_NEAR(f.integrated, mml::Mastering::kMusicLoudness, 1.0);
    } else {
      // The jingles may stand up to 1 LU forward of the loops.
      EXPECT_GE(f.integrated, mml::Mastering::kMusicLoudness - 1.0);
      EXPECT_LE(f.integrated, mml::Mastering::kMusicLoudness + 1.0);
    }
    EXPECT_LE(f.truePeak, mml::Mastering::kTruePeakCeiling);
    EXPECT_EQ(music(t).loopStart.has_value(), t.loops);
  }
}

// ---- Effects against the music ---------------------------------------------

struct Clipping {
  int positions = 0;
  int clipped = 0;  // start positions at which some sample passes full scale
  int worst = 0;    // the largest magnitude the sum reached
};

// An effect started every 20 ms through the loop body, the music going on
// round its loop as the player hears it. Blocks of 49 frames (20 ms is 18 of
// them) whose extremes cannot reach full scale together are passed without
// adding their samples.
Clipping clippingOver(const Music& m, const std::vector<int16_t>& e) {
  constexpr int64_t kStep = mml::kSampleRate / 50;
  constexpr int64_t kBlock = 49;
  static_assert(kStep % kBlock == 0);
  const int64_t loopStart = m.loopStart.value_or(0);
  const int64_t body = m.frames() - loopStart;
  const int64_t length = static_cast<int64_t>(e.size());
  const int64_t extended = body + length + kBlock;
  // The loop body followed by its own beginning, so no index needs to wrap.
  std::vector<int16_t> ring(2 * extended);
  for (int64_t i = 0; i < extended; ++i) {
    const int64_t from = loopStart + i % body;
    ring[2 * i] = m.samples[2 * from];
    ring[2 * i + 1] = m.samples[2 * from + 1];
  }
  const int64_t blocks = extended / kBlock;
  std::vector<int> musicHigh(blocks, -32768), musicLow(blocks, 32767);
  for (int64_t i = 0; i < blocks * kBlock; ++i) {
    for (int c = 0; c < 2; ++c) {
      musicHigh[i / kBlock] = std::max<int>(musicHigh[i / kBlock], ring[2 * i + c]);
      musicLow[i / kBlock] = std::min<int>(musicLow[i / kBlock], ring[2 * i + c]);
    }
  }
  const int64_t effectBlocks = (length + kBlock - 1) / kBlock;
  std::vector<int> effectHigh(effectBlocks, -32768), effectLow(effectBlocks, 32767);
  for (int64_t i = 0; i < length; ++i) {
    effectHigh[i / kBlock] = std::max<int>(effectHigh[i / kBlock], e[i]);
    effectLow[i / kBlock] = std::min<int>(effectLow[i / kBlock], e[i]);
  }
  Clipping result;
  for (int64_t start = 0; start < body; start += kStep) {
    ++result.positions;
    bool clipped = false;
    for (int64_t b = 0; b < effectBlocks; ++b) {
      const int64_t mb = start / kBlock + b;
      if (musicHigh[mb] + effectHigh[b] <= 32767 && musicLow[mb] + effectLow[b] >= -32768) continue;
      for (int64_t i = b * kBlock; i < std::min(length, (b + 1) * kBlock); ++i) {
        for (int c = 0; c < 2; ++c) {
          const int sum = ring[2 * (start + i) + c] + e[i];
          result.worst = std::max(result.worst, std::abs(sum));
          clipped = clipped || sum > 32767 || sum < -32768;
        }
      }
    }
    result.clipped += clipped;
  }
  return result;
}

TEST(SoundMix, NoStageSoundOverAnyStageTrackPassesFullScale) {
  for (const Track& t : kTracks) {
    if (!t.stage) continue;
    for (const char* name : kStageSounds) {
      SCOPED_TRACE(std::string(name) + " over " + t.name);
      const Clipping c = clippingOver(music(t), effect(name));
      EXPECT_GT(c.positions, 45 * 50) << "a loop body of 45 s or more, every 20 ms";
      EXPECT_EQ(c.clipped, 0) << c.clipped << " of " << c.positions << " start positions clip, the sum reaching "
                              << 20 * std::log10(c.worst / 32768.0) << " dBFS";
    }
  }
}

// Effects are heard by their loudness against the music: the shots and hits
// that come many times a second just above it, never lost under it nor
// shouting over it; the pick-up chime and the player's pain no louder.
TEST(SoundMix, EffectsSitAtTheirLevelsAboveEveryStageTrack) {
  struct Case {
    const char* name;
    double atLeast, atMost;  // dB above the track's integrated loudness
  };
  const Case cases[] = {
      {"fire", 3, 6},           {"impact", 3, 6},  {"enemy_hit", 3, 6},
      {"enemy_critical", 3, 6}, {"item", -100, 6}, {"player_hit", -100, 6},
  };
  for (const Track& t : kTracks) {
    if (!t.stage) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " over " + t.name);
      const double above = effectLevel(c.name) - music(t).figures.integrated;
      EXPECT_GE(above, c.atLeast);
      EXPECT_LE(above, c.atMost);
    }
  }
}

// ---- Effects against each other ---------------------------------------------

// The spectral shape of a sound: its energy in third-octave bands from 50 Hz
// to 16 kHz, as a share of its whole energy, in dB (floored 60 dB down, where
// the ear hears nothing of a band beside the others).
std::vector<double> spectralShape(const std::vector<int16_t>& samples) {
  constexpr size_t kSize = 2048, kHop = 512;
  std::vector<double> power(kSize / 2 + 1, 0.0);
  std::vector<double> padded(std::max(samples.size(), kSize), 0.0);
  for (size_t i = 0; i < samples.size(); ++i) padded[i] = samples[i] / 32768.0;
  constexpr double kPi = 3.14159265358979323846;
  for (size_t at = 0; at + kSize <= padded.size(); at += kHop) {
    std::vector<std::complex<double>> x(kSize);
    for (size_t i = 0; i < kSize; ++i) x[i] = padded[at + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / kSize));
    // Radix-2 FFT, in place.
    for (size_t i = 1, j = 0; i < kSize; ++i) {
      size_t bit = kSize >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= kSize; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -2 * kPi / len);
      for (size_t i = 0; i < kSize; i += len) {
        std::complex<double> wk = 1;
        for (size_t k = 0; k < len / 2; ++k, wk *= w) {
          const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
          x[i + k] = u + v;
          x[i + k + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 0; k <= kSize / 2; ++k) power[k] += std::norm(x[k]);
  }
  std::vector<double> bands;
  double total = 0;
  for (double low = 50; low < 16000; low *= std::cbrt(2.0)) {
    double energy = 0;
    for (size_t k = 0; k <= kSize / 2; ++k) {
      const double hz = static_cast<double>(k) * mml::kSampleRate / kSize;
      if (hz >= low && hz < low * std::cbrt(2.0)) energy += power[k];
    }
    bands.push_back(energy);
    total += energy;
  }
  for (double& b : bands) b = std::max(10 * std::log10(b / total + 1e-30), -60.0);
  return bands;
}

// How far apart two sounds are in spectral shape: the root mean square of
// their bands' differences, in dB. Level plays no part.
double spectralDistance(const std::string& a, const std::string& b) {
  const std::vector<double> x = spectralShape(effect(a)), y = spectralShape(effect(b));
  double sum = 0;
  for (size_t i = 0; i < x.size(); ++i) sum += (x[i] - y[i]) * (x[i] - y[i]);
  return std::sqrt(sum / static_cast<double>(x.size()));
}

TEST(SoundMix, AShotSoundsUnlikeAHit) {
  for (const char* hit : {"enemy_hit", "enemy_critical"}) {
    SCOPED_TRACE(hit);
    EXPECT_GE(spectralDistance("fire", hit), 12.0);
  }
  EXPECT_LT(spectralDistance("fire", "fire"), 1e-9) << "the measure itself";
}

TEST(SoundMix, TheResultsCounterTicksUnderItsChimes) { EXPECT_LT(effectLevel("beep"), effectLevel("item") - 3); }

}  // namespace
