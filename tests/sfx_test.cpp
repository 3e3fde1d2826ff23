// The sound effect synthesizer and the ten sounds it builds for the game.

#include "SoundDefinition.h"
#include "Synthesizer.h"
#include "Loudness.h"
#include "Mastering.h"
#include "WavFile.h"
#include "info/SoundInfo.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Parsing is done under the name "test.sfx", which every parse error is expected to begin with.
SoundDefinition parse(const std::string& text) { return SoundDefinition::parse(text, "test.sfx"); }

std::vector<std::int16_t> render(const std::string& text) { return Synthesizer::render(parse(text)); }

// Sign changes per second over [from, to) seconds, halved: the pitch of a
// plain wave.
double pitchBetween(const std::vector<std::int16_t>& s, double from, double to) {
  // A plain wave crosses zero twice per cycle. For 1000 Hz over 0.1 to 0.4 s there are about 600
  // sign changes, and 600 / 2 / 0.3 gives 1000.
  const int a = Synthesizer::sampleCount(from);
  const int b = Synthesizer::sampleCount(to);
  int crossings = 0;
  // A change counts only when exactly one of two neighbours is negative; zero counts as
  // non-negative.
  for (int i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings / 2.0 / (to - from);
}

// The root mean square of the samples in [from, to), using the same seconds-to-index conversion as
// pitchBetween.
double rms(const std::vector<std::int16_t>& s, double from, double to) {
  double sum = 0;
  const int a = Synthesizer::sampleCount(from);
  const int b = Synthesizer::sampleCount(to);
  for (int i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / (b - a));
}

int peakOf(const std::vector<std::int16_t>& s) {
  int peak = 0;
  // The cast to int before abs lets -32768 give 32768 without overflowing a 16-bit value.
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

}  // namespace

// The length is the longest voice's start plus attack, sustain and decay, or, for a melody, the
// steps before the last note plus that note's length. The rendered sample count must be seconds ×
// 44100, rounded: 0.5 s gives 22050 samples.
TEST(Synthesizer, LengthIsTheEnvelopeOrTheLastNote) {
  struct Case {
    const char* name;
    const char* text;
    double seconds;
  };
  const Case cases[] = {
      {"attack + sustain + decay", "attack = 0.1\nsustain = 0.2\ndecay = 0.2\n", 0.5},
      {"a delayed voice", "attack = 0\nsustain = 0.1\ndecay = 0.1\nstart = 0.25\n", 0.45},
      {"the longer of two voices",
       "sustain = 0.1\ndecay = 0.1\nattack = 0\n[voice]\nsustain = 0.3\nattack = 0\ndecay = 0\n", 0.3},
      // Three steps of 0.1 s before the last note, which holds one step more.
      {"a melody with a long last note",
       "attack = 0\nsustain = 0.05\ndecay = 0.05\nnote_step = 0.1\nnotes = C4 - E4 G4:2\n", 0.3 + 0.1 + 0.1},
      // A rest at the end adds no length.
      {"a melody ending in a rest", "attack = 0\nsustain = 0.05\ndecay = 0\nnote_step = 0.1\nnotes = C4 -:4\n", 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(parse(c.text).seconds(), c.seconds);
    EXPECT_EQ(render(c.text).size(), static_cast<std::size_t>(std::lround(c.seconds * 44100)));
  }
}

TEST(Synthesizer, StartsAndEndsInSilenceWithoutClicks) {
  // A loud square with no attack or decay would click at both ends; the
  // edge fades must bring it to zero anyway.
  for (const char* wave : {"square", "saw", "noise", "sine"}) {
    SCOPED_TRACE(wave);
    // A level 6 dB above the music makes the wave loud enough that only the edge fades can bring
    // its ends to zero.
    const auto s = render(std::string("above_music = 6\nwave = ") + wave + "\nattack = 0\nsustain = 0.2\ndecay = 0\n");
    ASSERT_GT(s.size(), 100u);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    // Within the fade the level ramps: the first samples stay small.
    for (int i = 0; i < 10; ++i) EXPECT_LE(std::abs(s[i]), 32767 * (i + 1) / 88 + 1) << "sample " << i;
    EXPECT_GT(rms(s, 0.05, 0.15), 2000) << "full level after the fade";
  }
}

// Attack ends at 0.05 s and sustain at 0.15 s, and decay runs to 0.45 s. The window 0.29 to 0.31 s
// sits halfway down the decay, so it should hold about half the sustained level.
TEST(Synthesizer, EnvelopeDecaysToSilence) {
  const auto s = render("wave = sine\nfrequency = 440\nattack = 0.05\nsustain = 0.1\ndecay = 0.3\n");
  const double full = rms(s, 0.06, 0.14);
  EXPECT_NEAR(rms(s, 0.15 + 0.14, 0.15 + 0.16) / full, 0.5, 0.05);  // halfway down the decay
  // The last hundredth of a second is nearly silent.
  EXPECT_LT(rms(s, 0.44, 0.45) / full, 0.03);
  EXPECT_LT(rms(s, 0.0, 0.01) / full, 0.2);  // still rising in the attack
}

// A sound is set by its loudness against the music, whatever its shape; one
// that would clip at its level is refused rather than distorted.
TEST(Synthesizer, SitsAtItsLevelAboveTheMusicOrRefusesToClip) {
  // Two unlike shapes: a saw with punch mixed with a noise voice, and a short low sine.
  const std::string shapes[] = {
      "wave = saw\npunch = 1\nsustain = 0.1\n[voice]\nwave = noise\nvolume = 1\nsustain = 0.1\n",
      "wave = sine\nfrequency = 150\nattack = 0\nsustain = 0.05\ndecay = 0.02\n",
  };
  for (const std::string& shape : shapes) {
    for (double above : {-6.0, 0.0, 4.5}) {
      SCOPED_TRACE(shape + " at " + std::to_string(above));
      const auto s = render("above_music = " + std::to_string(above) + "\n" + shape);
      // Samples are scaled into [-1, 1) by dividing by 32768 before loudness is measured. The
      // measured level must equal the music's loudness plus above_music to within 0.05, and the
      // peak must stay below full scale.
      std::vector<float> f(s.begin(), s.end());
      for (float& v : f) v /= 32768.0f;
      EXPECT_NEAR(mml::Loudness::effectLevel(f), mml::Mastering::kMusicLoudness + above, 0.05);
      EXPECT_LT(peakOf(s), 32767);
    }
  }
  // A 4 ms noise click at 12 dB above the music must throw runtime_error mentioning "would clip"
  // instead of returning samples.
  try {
    render("above_music = 12\nwave = noise\nattack = 0\nsustain = 0.002\ndecay = 0.002\n");
    ADD_FAILURE() << "a click 30 dB above the music fits in no 16-bit sample";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("would clip"), std::string::npos) << e.what();
  }
}

TEST(Synthesizer, PitchFollowsFrequencySlideArpeggioAndNotes) {
  const auto plain = render("wave = square\nfrequency = 1000\nattack = 0\nsustain = 0.5\ndecay = 0\n");
  EXPECT_NEAR(pitchBetween(plain, 0.1, 0.4), 1000, 10);

  // 24 semitones a second: one octave up after half a second.
  const auto slide = render("wave = sine\nfrequency = 300\nslide = 24\nattack = 0\nsustain = 0.6\ndecay = 0\n");
  // Sliding 24 semitones a second, the window centred at 0.025 s is 0.6 semitones up, which is
  // 0.05 octave, so the pitch is 300 × 2^0.05. At 0.5 s it is 12 semitones up, giving 600 Hz.
  EXPECT_NEAR(pitchBetween(slide, 0.0, 0.05), 300 * std::exp2(0.025 * 2), 15);
  EXPECT_NEAR(pitchBetween(slide, 0.475, 0.525), 600, 20);

  const auto arpeggio =
      render("wave = sine\nfrequency = 400\narpeggio = 12\narpeggio_delay = 0.2\nattack = 0\nsustain = 0.4\n");
  EXPECT_NEAR(pitchBetween(arpeggio, 0.02, 0.18), 400, 10);
  EXPECT_NEAR(pitchBetween(arpeggio, 0.22, 0.38), 800, 15);

  // Each note lasts one 0.2 s step: A4 at 440 Hz, then A5 an octave up.
  const auto melody = render("wave = sine\nattack = 0\nsustain = 0.2\ndecay = 0\nnote_step = 0.2\nnotes = A4 A5\n");
  EXPECT_NEAR(pitchBetween(melody, 0.02, 0.18), 440, 10);
  EXPECT_NEAR(pitchBetween(melody, 0.22, 0.38), 880, 15);
}

TEST(Synthesizer, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* note;
    double hertz;
  };
  // The cases cover sharps, flats written as "b", a note below A4 and a lower-case letter.
  const Case cases[] = {{"A4", 440}, {"C5", 523.251}, {"F#4", 369.994}, {"Bb3", 233.082}, {"c4", 261.626}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const SoundDefinition sound = parse(std::string("notes = ") + c.note + "\n");
    ASSERT_EQ(sound.voices[0].notes.size(), 1u);
    EXPECT_NEAR(sound.voices[0].notes[0].frequency, c.hertz, 0.001);
  }
}

// Rendering is deterministic for a given definition, and only the seed changes the noise.
TEST(Synthesizer, SameDefinitionSameSamplesAndTheSeedChangesTheNoise) {
  const std::string noise = "wave = noise\nfrequency = 3000\nsustain = 0.1\nseed = ";
  EXPECT_EQ(render(noise + "5\n"), render(noise + "5\n"));
  EXPECT_NE(render(noise + "5\n"), render(noise + "6\n"));
}

// Keys before the first [voice] belong to voice 0. '#' starts a comment only after a space, since
// F#4 keeps its sharp. A rest "-" has frequency 0, and ":N" sets a note's beats.
TEST(SoundDefinition, ReadsVoicesKeysAndComments) {
  const SoundDefinition sound = parse(
      "# a comment line\n"
      "above_music = -6\n"
      "wave = noise   # a comment after a value\n"
      "frequency = 1200\n"
      "\n"
      "[voice]\n"
      "wave = triangle\n"
      "notes = F#4 -:2 Bb3:0.5   # sharps are not comments\n"
      "volume = 0.25\n");
  EXPECT_DOUBLE_EQ(sound.aboveMusic, -6);
  ASSERT_EQ(sound.voices.size(), 2u);
  EXPECT_EQ(sound.voices[0].wave, SoundDefinition::Wave::Noise);
  EXPECT_DOUBLE_EQ(sound.voices[0].frequency, 1200);
  EXPECT_EQ(sound.voices[1].wave, SoundDefinition::Wave::Triangle);
  EXPECT_DOUBLE_EQ(sound.voices[1].volume, 0.25);
  ASSERT_EQ(sound.voices[1].notes.size(), 3u);
  EXPECT_DOUBLE_EQ(sound.voices[1].notes[1].frequency, 0);
  EXPECT_DOUBLE_EQ(sound.voices[1].notes[1].beats, 2);
  EXPECT_DOUBLE_EQ(sound.voices[1].notes[2].beats, 0.5);
}

// Every error begins "test.sfx:LINE: ". Structural errors point at the line responsible: an empty
// [voice] points at its header line, a repeated key at its second use, and an overlong sound at
// its decay line.
TEST(SoundDefinition, ErrorsNameTheFileLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    const char* expected;
  };
  const Case cases[] = {
      {"wave = square\nfrequncy = 440\n", 2, "unknown key \"frequncy\""},
      {"\n\nsustain = long\n", 3, "expected a number, found \"long\""},
      {"sustain = 0.1s\n", 1, "expected a number"},
      {"duty = 1.5\n", 1, "expected a number from 0.05 to 0.95"},
      {"wave = pulse\n", 1, "expected a wave"},
      {"seed = 2.5\n", 1, "expected a whole number"},
      {"sustain = 0.1\nnotes = C4 H4\n", 2, "expected a note such as C5"},
      {"notes = C4:0\n", 1, "expected a number from 0.125"},
      {"sustain = 0.1\nsustain = 0.2\n", 2, "\"sustain\" is given twice"},
      {"sustain 0.1\n", 1, "expected \"key = value\""},
      {"sustain = 0.1\n[sound]\n", 2, "expected \"[voice]\""},
      {"sustain = 0.1\n[voice]\n# nothing here\n", 2, "expected keys after \"[voice]\""},
      {"sustain = 0.1\n[voice]\n[voice]\nsustain = 1\n", 2, "expected keys after \"[voice]\""},
      {"# only a comment\n", 1, "found none"},
      {"[voice]\nattack = 0\nsustain = 0\ndecay = 0\n", 1, "lasts no time"},
      {"sustain = 9\ndecay = 9\n", 2, "longer than 10 seconds"},
      {"peak = -3\n", 1, "level is \"above_music\""},
      {"above_music = 20\n", 1, "expected a number from -40 to 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      const std::string where = "test.sfx:" + std::to_string(c.line) + ": ";
      EXPECT_EQ(message.rfind(where, 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(WavFile, WritesA16BitMonoPcmHeader) {
  // The result is a 44-byte header plus two bytes per sample, which is 50 bytes for three samples.
  const auto bytes = WavFile::encode({0, 1000, -1000}, 44100);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  // These read little-endian fields; the top byte is cast to uint32 so the shift by 24 happens in
  // unsigned arithmetic.
  const auto u32 = [&](int at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  };
  const auto u16 = [&](int at) { return bytes[at] | bytes[at + 1] << 8; };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size counts everything after its own eight bytes.
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  // 44100 samples a second × 2 bytes per sample.
  EXPECT_EQ(u32(28), 88200u);  // bytes per second
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32(40), 6u);
  // The samples start at offset 44, so 1000 is at 46 and -1000 at 48.
  EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 1000);
  EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -1000);
}

namespace {

// The fixture opens the mixer as the game does, so sounds are converted the way the game would
// convert them.
class GameSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless by default; an audio driver chosen by the environment wins.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // As the game opens its device: 44100 Hz, 16-bit, stereo.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    // This is set only once both assertions have passed, because a failed ASSERT returns from
    // SetUp early; TearDown then skips closing a mixer that never opened.
    opened = true;
  }
  void TearDown() override {
    if (opened) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool opened = false;
};

}  // namespace

// Files are opened by a path relative to the working directory. A freesrc of 1 makes the loader
// close the file handle itself.
TEST_F(GameSounds, EveryOneLoadsAsTheGameLoadsIt) {
  for (const char* name : SoundNames) {
    SCOPED_TRACE(name);
    const std::string path = std::string("data/sounds/") + name + ".wav";
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // Converted to 16-bit stereo: four bytes a frame.
    const double seconds = chunk->alen / 4.0 / 44100;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.5);
    Mix_FreeChunk(chunk);
  }
}

// SDL_LoadWAV keeps the file's own format, so each sound must be stored as 44100 Hz mono 16-bit
// little-endian.
TEST(SoundData, LevelsAndLengthsFitTheirUse) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  // Ticks repeat quickly, so they must be short; the jingle is the logo's
  // two seconds; the explosion a long boom.
  const Case cases[] = {{"beep", 0.02, 0.08},
                        {"lownoise", 0.01, 0.06},
                        {"jingle", 1.6, 2.4},
                        {"explosion", 0.8, 1.6},
                        {"fire", 0.08, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("data/sounds/") + c.name + ".wav";
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length), nullptr) << SDL_GetError();
    const bool monoPcm16 = wavFormat.freq == 44100 && wavFormat.format == AUDIO_S16LSB && wavFormat.channels == 1;
    // length is in bytes, and two bytes make a sample.
    std::vector<std::int16_t> s(length / 2);
    std::memcpy(s.data(), data, s.size() * 2);
    SDL_FreeWAV(data);
    // The check comes after SDL_FreeWAV, so a failing format does not leak the buffer.
    ASSERT_TRUE(monoPcm16) << wavFormat.freq << " Hz, format " << wavFormat.format << ", " << int(wavFormat.channels)
                           << " channels";
    const double seconds = static_cast<double>(s.size()) / 44100;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_LT(peakOf(s), 32767) << "clips";
    // The samples are copied to the buffer before it is freed, so every sound is checked to start
    // and end at zero, which is silence.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
  }
}
