// The ten music tracks as the game meets them, and the tool that builds them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Loudness.h"
#include "Mastering.h"
#include "MmlReader.h"
#include "Synth.h"

namespace {

namespace fs = std::filesystem;

struct Track {
  const char* name;
  bool loops;
  double minSeconds;
  double maxSeconds;
};
// The game's music table, in MusicId order.
constexpr Track kTracks[] = {
    {"intro", true, 45, 120},     {"map", true, 45, 120},     {"instinct", true, 45, 120}, {"training2", true, 45, 120},
    {"training3", true, 45, 120}, {"escape", true, 45, 120},  {"copy", true, 45, 120},     {"test", true, 45, 120},
    {"gameover", false, 2, 10},   {"victory", false, 3, 5.5},
};

std::string builtTrack(const Track& t) { return std::string(VARNEL_BINARY_DIR) + "/data/musics/" + t.name + ".ogg"; }
std::string sourceTrack(const Track& t) { return std::string(VARNEL_SOURCE_DIR) + "/assets/music/" + t.name + ".mml"; }
std::string mmlTool() { return std::string(VARNEL_BINARY_DIR) + "/tools/mml/mml"; }

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct MusicDevice : ::testing::Test {
  void SetUp() override {
    // No sound card on the build machines: the dummy driver mixes into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(MusicDevice, EveryTrackLoadsWithItsLengthAndLoop) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    Mix_Music* music = Mix_LoadMUS(builtTrack(t).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, t.minSeconds);
    EXPECT_LE(seconds, t.maxSeconds);
    double loopLength = Mix_GetMusicLoopLengthTime(music);
    if (t.loops) {
      // The loop runs to the very end, so nothing is cut off when it repeats.
      EXPECT_GT(loopLength, 0);
      EXPECT_NEAR(Mix_GetMusicLoopStartTime(music) + loopLength, seconds, 0.001);
    } else {
      EXPECT_LT(loopLength, 0) << "a one-shot track has no loop";
    }
    Mix_FreeMusic(music);
  }
}

TEST_F(MusicDevice, ALoopingTrackPlaysForever) {
  Mix_Music* music = Mix_LoadMUS(builtTrack(kTracks[1]).c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Mix_HaltMusic();
  Mix_FreeMusic(music);
}

TEST(MusicFiles, OgginfoAcceptsEveryTrack) {
  if (std::system("command -v ogginfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "ogginfo is not installed";
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    std::string command = "ogginfo -q '" + builtTrack(t) + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

// Every source renders centred, and a looping track played round its loop
// sounds as the song going on would: what rings across the loop's end, and
// the step from its last sample to its loop point, differ from that by less
// than -60 dBFS at the track's loudness.
TEST(MusicFiles, EverySourceRendersCleanly) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.name);
    mml::Song song = mml::MmlReader::readFile(sourceTrack(t));
    EXPECT_FALSE(song.title.empty());
    EXPECT_EQ(song.loopTick.has_value(), t.loops);
    mml::Audio audio = mml::Synth::render(song);
    const int64_t n = audio.frames();
    ASSERT_GT(n, 0);
    float peak = 0;
    double sum[2] = {0, 0};
    for (int64_t i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c) {
        float s = audio.samples[2 * i + c];
        peak = std::max(peak, std::abs(s));
        sum[c] += s;
      }
    }
    ASSERT_GT(peak, 0.0f);
    for (double s : sum) EXPECT_LT(std::abs(s / static_cast<double>(n)), 3e-3 * peak) << "DC offset";
    if (t.loops) {
      const double gain = mml::Loudness::fromDb(mml::Mastering::targetOf(audio) -
                                                mml::Loudness::measureStereo(audio.samples).integrated);
      const int64_t loopStart = *audio.loopStart;
      const int64_t bar = mml::Synth::tickToFrame(song, *song.loopTick + mml::kTicksPerWhole) -
                          mml::Synth::tickToFrame(song, *song.loopTick);
      EXPECT_EQ(loopStart, mml::Synth::tickToFrame(song, *song.loopTick) + bar);
      // Two bars past the seam: the file from its loop point, and the song going on.
      const int64_t span = 2 * bar;
      const mml::Audio goingOn = mml::Synth::renderPasses(song, 2, n + span);
      double leak = 0;
      for (int64_t i = 0; i < 2 * span; ++i)
        leak = std::max(leak,
                        std::abs(static_cast<double>(audio.samples[2 * loopStart + i]) - goingOn.samples[2 * n + i]));
      EXPECT_LT(20 * std::log10(leak * gain + 1e-12), -60.0) << "leak across the seam, dBFS";
    } else {
      EXPECT_NEAR(audio.samples[2 * (n - 1)] / peak, 0.0f, 1e-3) << "a one-shot track ends in silence";
    }
  }
}

// Each bar of a loop as the notes of all channels that start in it, placed
// from the bar's start: two bars sound alike exactly when these are equal.
std::vector<std::string> loopBars(const mml::Song& song) {
  const int64_t from = *song.loopTick;
  const int64_t count = (song.endTick() - from) / mml::kTicksPerWhole;
  std::vector<std::string> bars(count);
  for (size_t c = 0; c < song.channels.size(); ++c) {
    for (const mml::Note& n : song.channels[c].notes) {
      if (n.startTick < from || n.volume == 0) continue;
      const int64_t bar = (n.startTick - from) / mml::kTicksPerWhole;
      if (bar >= count) continue;
      char note[200];
      std::snprintf(note, sizeof note, "%zu:%lld:%lld:%lld:%d:%d:%d:%d:%g:%g:%g:%g:%g;", c,
                    static_cast<long long>(n.startTick - from - bar * mml::kTicksPerWhole),
                    static_cast<long long>(n.lengthTicks), static_cast<long long>(n.gateTicks), n.key, n.volume, n.pan,
                    static_cast<int>(n.wave), n.envelope.attack, n.envelope.decay, n.envelope.sustain,
                    n.envelope.release, n.vibratoCents);
      bars[bar] += note;
    }
  }
  return bars;
}

// A loop must not end on the section it restarts with (the listener would
// hear it twice at every seam), and must not be mostly literal repeats: at
// least a third of its bars sound like no other bar of it.
TEST(MusicSources, EveryLoopEndsAwayFromItsStartAndVaries) {
  for (const Track& t : kTracks) {
    if (!t.loops) continue;
    SCOPED_TRACE(t.name);
    const mml::Song song = mml::MmlReader::readFile(sourceTrack(t));
    EXPECT_EQ((song.endTick() - *song.loopTick) % mml::kTicksPerWhole, 0) << "a loop of whole bars";
    const std::vector<std::string> bars = loopBars(song);
    ASSERT_GE(bars.size(), 16u);
    const size_t n = bars.size();
    for (size_t k = 0; k < 8; ++k)
      EXPECT_TRUE(bars[n - 8 + k] != bars[k]) << "bar " << n - 8 + k + 1 << " of the loop repeats its bar " << k + 1;
    size_t unique = 0;
    for (const std::string& bar : bars) unique += std::count(bars.begin(), bars.end(), bar) == 1;
    EXPECT_GE(3 * unique, n) << unique << " of " << n << " bars sound like no other";
  }
}

struct MusicTool : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("varnel_music_test_" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  int run(const std::string& source, const fs::path& output) {
    std::string command = "'" + mmlTool() + "' --quiet '" + source + "' '" + output.string() + "' 2>/dev/null";
    return std::system(command.c_str());
  }
};

TEST_F(MusicTool, TheSameSourceGivesTheSameBytes) {
  std::string source = sourceTrack(kTracks[9]);
  ASSERT_EQ(run(source, dir / "a.ogg"), 0);
  ASSERT_EQ(run(source, dir / "b.ogg"), 0);
  std::string a = readBytes(dir / "a.ogg");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, readBytes(dir / "b.ogg"));
  EXPECT_EQ(a, readBytes(builtTrack(kTracks[9]))) << "the build made the same file";
}

TEST_F(MusicTool, ABadSourceFailsAndWritesNothing) {
  fs::path source = dir / "bad.mml";
  std::ofstream(source) << "A t120 o4 c d e\nB o3 c x\n";
  fs::path output = dir / "bad.ogg";
  std::string command = "'" + mmlTool() + "' '" + source.string() + "' '" + output.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string message;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) message += buffer;
  int status = pclose(pipe);
  EXPECT_NE(status, 0);
  EXPECT_EQ(message.rfind("mml: " + source.string() + ":2: expected", 0), 0u) << message;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    EXPECT_NE(entry.path().filename().string().rfind("bad.ogg", 0), 0u) << "left behind: " << entry.path();
}

}  // namespace
