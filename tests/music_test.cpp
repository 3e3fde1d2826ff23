// The ten music tracks as the game meets them, and the tool that builds them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// Every source renders centred, and a looping track's last
// sample leads into its loop point with no larger step than the music itself
// takes anywhere else: no click at the seam.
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
    float largestStep = 0;
    for (int64_t i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c) {
        float s = audio.samples[2 * i + c];
        peak = std::max(peak, std::abs(s));
        sum[c] += s;
        if (i > 0) largestStep = std::max(largestStep, std::abs(s - audio.samples[2 * (i - 1) + c]));
      }
    }
    ASSERT_GT(peak, 0.0f);
    for (double s : sum) EXPECT_LT(std::abs(s / static_cast<double>(n)), 3e-3 * peak) << "DC offset";
    if (t.loops) {
      for (int c = 0; c < 2; ++c) {
        float seam = std::abs(audio.samples[2 * *audio.loopStart + c] - audio.samples[2 * (n - 1) + c]);
        EXPECT_LE(seam, largestStep) << "channel " << c;
      }
    } else {
      EXPECT_NEAR(audio.samples[2 * (n - 1)] / peak, 0.0f, 1e-3) << "a one-shot track ends in silence";
    }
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
