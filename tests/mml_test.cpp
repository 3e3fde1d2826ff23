// The music compiler: reading MML, synthesizing it, encoding it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Loudness.h"
#include "Mastering.h"
#include "MmlReader.h"
#include "OggDecoder.h"
#include "OggEncoder.h"
#include "Synth.h"

namespace {

using mml::MmlError;
using mml::MmlReader;
using mml::Song;
using mml::Synth;

Song parse(const std::string& text) { return MmlReader::parse(text, "test.mml"); }

std::vector<int> keys(const Song& song, size_t channel = 0) {
  std::vector<int> k;
  for (const mml::Note& n : song.channels.at(channel).notes) k.push_back(n.key);
  return k;
}

TEST(MmlTiming, TempoAndLengthsGiveTheExpectedSampleCounts) {
  struct Case {
    const char* source;
    int64_t frames;
  };
  const Case cases[] = {
      {"A t120 c4", 22050},            // a quarter at 120 is half a second
      {"A t60 c1", 176400},            // a whole at 60 is four seconds
      {"A t150 l8 c", 8820},           // default length
      {"A t120 c2 r2", 88200},         // rests count
      {"A t120 c4.", 33075},           // a dot adds half
      {"A t120 c4..", 38588},          // two dots add half and a quarter (rounded)
      {"A t120 l4. c", 33075},         // a dotted default length
      {"A t120 c4^8", 33075},          // tie by length
      {"A t120 c4&c8", 33075},         // tie by note
      {"A t120 l12 c c c", 22050},     // a triplet fills a quarter
      {"A t120 c4 t60 c4", 66150},     // a tempo change applies from where it is written
      {"A t120 c4\nB t90 c4", 29400},  // the tempo is the track's: the channel written last wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Song song = parse(c.source);
    EXPECT_EQ(Synth::tickToFrame(song, song.endTick()), c.frames);
  }
}

TEST(MmlTiming, NotesStartWhereThePreviousOnesEnd) {
  Song song = parse("A t120 l8 c d4 r e. f");
  const auto& notes = song.channels[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  const int64_t starts[] = {0, 24, 96, 132};  // ticks: 48 to a quarter
  for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].startTick, starts[i]) << i;
  EXPECT_EQ(song.endTick(), 156);
}

TEST(MmlTiming, GateShortensTheHeldPartOnly) {
  Song song = parse("A q4 c4 q8 c4");
  EXPECT_EQ(song.channels[0].notes[0].gateTicks, 24);
  EXPECT_EQ(song.channels[0].notes[0].lengthTicks, 48);
  EXPECT_EQ(song.channels[0].notes[1].gateTicks, 48);
}

TEST(MmlPitch, OctavesAccidentalsAndTransposition) {
  EXPECT_EQ(keys(parse("A o4 a > a < < a")), (std::vector<int>{69, 81, 57}));
  EXPECT_EQ(keys(parse("A o4 c+ c# d- e- d+ b+ c-")), (std::vector<int>{61, 61, 61, 63, 63, 72, 59}));
  EXPECT_EQ(keys(parse("A o4 c-8 c")), (std::vector<int>{59, 60})) << "a flat followed by a length";
  EXPECT_EQ(keys(parse("A k-2 o4 c k12 c")), (std::vector<int>{58, 72}));
  EXPECT_DOUBLE_EQ(Synth::frequency(69), 440.0);
  EXPECT_NEAR(Synth::frequency(60), 261.626, 0.001);
}

// Counts upward zero crossings of the left channel over whole seconds.
double measuredFrequency(const std::string& source) {
  mml::Audio audio = Synth::render(parse(source));
  int crossings = 0;
  const int64_t from = 4410, to = from + mml::kSampleRate;  // skip the attack
  for (int64_t i = from + 1; i < to; ++i) {
    if (audio.samples[2 * (i - 1)] < 0 && audio.samples[2 * i] >= 0) ++crossings;
  }
  return crossings;
}

TEST(MmlPitch, RenderedNotesSoundAtTheirFrequency) {
  struct Case {
    const char* source;
    double hz;
  };
  const Case cases[] = {
      {"A t60 @2 o4 a1", 440}, {"A t60 @2 o3 a1", 220}, {"A t60 @3 o4 a1", 440},
      {"A t60 @1 o5 a1", 880}, {"A t60 @3 o2 a1", 110}, {"A t60 @2 o4 >a1", 880},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(measuredFrequency(c.source), c.hz, 2);
  }
}

TEST(MmlStructure, RepeatsBreaksAndNesting) {
  struct Case {
    const char* source;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"A o4 [c d]3", {60, 62, 60, 62, 60, 62}},
      {"A o4 [c d | e]3", {60, 62, 64, 60, 62, 64, 60, 62}},
      {"A o4 [[c]2 d]2", {60, 60, 62, 60, 60, 62}},
      {"A o4 [c >]3 c", {60, 72, 84, 96}},  // state carries from one pass to the next
      {"A o4 [c]", {60, 60}},               // no count means twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(keys(parse(c.source)), c.keys);
  }
}

TEST(MmlStructure, ChannelsCommentsTitleAndLoopPoint) {
  Song song = parse(
      "#title Night Crossing\n"
      "; a comment line\n"
      "A o4 c4 L d4  ; the lead\n"
      "BC o3 e4 L\n"
      "B f4\n"
      "C g4\n");
  EXPECT_EQ(song.title, "Night Crossing");
  ASSERT_EQ(song.channels.size(), 3u);
  EXPECT_EQ(song.channels[0].name, "A");
  EXPECT_EQ(keys(song, 1), (std::vector<int>{52, 53}));
  EXPECT_EQ(keys(song, 2), (std::vector<int>{52, 55}));
  ASSERT_TRUE(song.loopTick.has_value());
  EXPECT_EQ(*song.loopTick, 48);
  EXPECT_FALSE(parse("A c d e").loopTick.has_value());
}

TEST(MmlStructure, InstrumentsEnvelopesAndDrums) {
  Song song = parse("A @3 v9 p2 @e10,100,5,200 m20,300 c @6 c d e f g a b");
  const auto& n = song.channels[0].notes;
  EXPECT_EQ(n[0].wave, mml::Wave::Triangle);
  EXPECT_EQ(n[0].volume, 9);
  EXPECT_EQ(n[0].pan, 2);
  EXPECT_DOUBLE_EQ(n[0].envelope.attack, 0.010);
  EXPECT_DOUBLE_EQ(n[0].envelope.sustain, 5 / 15.0);
  EXPECT_DOUBLE_EQ(n[0].envelope.release, 0.200);
  EXPECT_DOUBLE_EQ(n[0].vibratoCents, 20);
  EXPECT_EQ(n[1].wave, mml::Wave::Drums);
  std::vector<int> kit;
  for (size_t i = 1; i < n.size(); ++i) kit.push_back(n[i].key);
  EXPECT_EQ(kit, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(MmlErrors, ABadLineIsNamedWithWhatWasExpected) {
  struct Case {
    const char* source;
    int line;
    const char* expected;
  };
  const Case cases[] = {
      {"A c d\nA c x", 2, "expected an MML command"},
      {"A c\n\nA v16 c", 3, "expected a volume from 0 to 15"},
      {"A c5", 1, "divides a whole note"},
      {"A c\nA [c d\nA e", 2, "expected ']'"},
      {"A c ]", 1, "without a '['"},
      {"A c | d", 1, "outside a repeat"},
      {"A o8 c > c", 1, "within o0 to o8"},
      {"A c4&d4", 1, "the same note after '&'"},
      {"A t10 c", 1, "a tempo from 20 to 400"},
      {"A @9 c", 1, "an instrument number"},
      {"A @e1,2 c", 1, "expected ','"},
      {"A c\nlowercase c", 2, "channel letters"},
      {"#tempo 120\nA c", 1, "expected #title"},
      {"A c [L d]2", 1, "only one loop point"},
      {"A c L d\nB c c L d", 2, "same time as channel A"},
      {"A c L", 1, "after the loop point"},
      {"; nothing\n", 1, "at least one channel"},
      {"A [[[[[[c]99]99]99]99]99]99", 1, "fewer notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      parse(c.source);
      ADD_FAILURE() << "no error";
    } catch (const MmlError& e) {
      EXPECT_EQ(e.line(), c.line);
      std::string what = e.what();
      EXPECT_EQ(what.rfind("test.mml:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

TEST(MmlErrors, AMissingFileIsNamed) {
  try {
    MmlReader::readFile("no/such/track.mml");
    ADD_FAILURE() << "no error";
  } catch (const MmlError& e) {
    EXPECT_NE(std::string(e.what()).find("no/such/track.mml"), std::string::npos);
  }
}

TEST(MmlSynth, OneShotTracksRingOutToSilence) {
  mml::Audio audio = Synth::render(parse("A t120 @e2,50,10,100 c4"));
  // The note, then its 100 ms release.
  EXPECT_GE(audio.frames(), 22050 + 4410);
  EXPECT_LE(audio.frames(), 22050 + 4410 + 2);
  EXPECT_FALSE(audio.loopStart.has_value());
  EXPECT_NEAR(audio.samples.front(), 0.0f, 1e-3);
  EXPECT_NEAR(audio.samples.back(), 0.0f, 1e-3);
}

TEST(MmlSynth, EveryInstrumentIsCentredWithoutDc) {
  for (const char* source : {"A @0 o3 c1", "A @3 o2 c1", "A @5 o6 c1", "A @6 c4 d4 b2"}) {
    SCOPED_TRACE(source);
    mml::Audio audio = Synth::render(parse(source));
    float peak = 0;
    double sum = 0;
    for (float s : audio.samples) {
      peak = std::max(peak, std::abs(s));
      sum += s;
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(std::abs(sum / static_cast<double>(audio.samples.size())), 0.01 * peak);
  }
}

// Mastering sets a track by its loudness, holding its rare peaks down with
// the limiter, and measures the file it wrote.
TEST(MmlMastering, LoudnessTargetUnderThePeakCeilings) {
  const char* const sources[] = {
      "A t120 L @2 v8 o4 l4 c e g e c e g e",  // a steady tone
      "A t120 @2 v8 o4 l1 c",                  // a one-shot sits at the jingles' level
      // One loud kick over a faint pad: at -18 LUFS the kick would stand near full scale.
      "A t120 L @6 v15 c4 r2. r1 r1 r1\nB @3 v1 o3 l1 c c c c",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    const mml::Audio raw = Synth::render(parse(source));
    const mml::Mastering::Result result = mml::Mastering::master(raw, {});
    EXPECT_NEAR(result.figures.integrated, mml::Mastering::targetOf(raw), 0.15);
    EXPECT_LE(result.figures.truePeak, mml::Mastering::kTruePeakCeiling);
    EXPECT_LE(result.figures.truePeak, mml::Mastering::kLimiterCeiling + 1.5) << "the encoder's overshoot only";
    // What was measured is what the file holds.
    const mml::Audio decoded = mml::OggDecoder::decode(result.ogg, "test.ogg");
    EXPECT_NEAR(mml::Loudness::measureStereo(decoded.samples).integrated, result.figures.integrated, 1e-9);
    EXPECT_EQ(decoded.loopStart, raw.loopStart);
  }
  EXPECT_EQ(mml::Mastering::targetOf(Synth::render(parse("A L c"))), mml::Mastering::kMusicLoudness);
  EXPECT_EQ(mml::Mastering::targetOf(Synth::render(parse("A c"))), mml::Mastering::kJingleLoudness);
}

// The limiter keeps every sample under its ceiling, and limits a loop as it
// is heard: a peak just after the loop point brings the gain down at the end
// of the loop too, so the level joins at the seam.
TEST(MmlMastering, TheLimiterHoldsPeaksAndJoinsRoundTheLoop) {
  mml::Audio audio;
  const int64_t frames = 4410;
  for (int64_t i = 0; i < frames; ++i) {
    const float v = (i % 20 < 10 ? 0.3f : -0.3f) * (i >= 1000 && i < 1010 ? 3.0f : 1.0f);
    audio.samples.push_back(v);
    audio.samples.push_back(-v);
  }
  audio.loopStart = 1000 - 20;  // the burst 20 frames into the loop
  const mml::Audio out = mml::Mastering::limited(audio, mml::Loudness::toDb(0.5));
  float peak = 0;
  for (float s : out.samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 0.5f + 1e-6f);
  EXPECT_GT(peak, 0.45f) << "no more cut than needed";
  EXPECT_LT(std::abs(out.samples[2 * (frames - 1)]), 0.3f * 0.99f) << "down before the seam, as before the peak";
  EXPECT_NEAR(std::abs(out.samples[2 * 100]), 0.3f, 1e-6f) << "untouched far from any peak";
}

TEST(MmlSynth, PanPlacesTheVoice) {
  mml::Audio left = Synth::render(parse("A p0 c1"));
  mml::Audio centre = Synth::render(parse("A p4 c1"));
  double l = 0, r = 0, cl = 0, cr = 0;
  for (int64_t i = 0; i < left.frames(); ++i) {
    l += std::abs(left.samples[2 * i]);
    r += std::abs(left.samples[2 * i + 1]);
    cl += std::abs(centre.samples[2 * i]);
    cr += std::abs(centre.samples[2 * i + 1]);
  }
  EXPECT_LT(r, l * 1e-6);
  EXPECT_NEAR(cl, cr, cl * 1e-9);
}

// A looping track is rendered a bar into its second pass and repeats from a
// bar into its first: playing the file round its loop gives the samples of
// the song simply going on, tails across the loop's end included.
TEST(MmlSynth, ALoopPlaysOnAsIfTheTrackWentOn) {
  Song song = parse("A t120 L @3 @e2,50,10,300 o3 c2 e2 g2 >c2");
  mml::Audio file = Synth::render(song);
  const int64_t bar = 88200;  // a whole note at 120
  const int64_t body = Synth::tickToFrame(song, song.endTick());
  ASSERT_EQ(file.loopStart, bar);
  ASSERT_EQ(file.frames(), body + bar) << "the loop is as long as the song's";
  std::vector<float> played = file.samples;
  played.insert(played.end(), file.samples.begin() + 2 * *file.loopStart, file.samples.end());
  mml::Audio goingOn = Synth::renderPasses(song, 3, static_cast<int64_t>(played.size() / 2));
  ASSERT_EQ(goingOn.samples.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_NEAR(played[i], goingOn.samples[i], 1e-6) << "sample " << i;
}

// The one thing a bar of grace cannot carry: a note at the loop's end ringing
// more than a bar into the next pass. The seam then differs from the song
// going on, which is what the tracks' own test measures.
TEST(MmlSynth, ATailLongerThanABarIsWhatTheSeamLoses) {
  Song song = parse("A t240 r1 L @3 @e2,50,15,1500 r1 r1 c1");  // a bar is a second; the release 1.5 s
  mml::Audio file = Synth::render(song);
  const int64_t played = file.frames() + (file.frames() - *file.loopStart);
  mml::Audio goingOn = Synth::renderPasses(song, 3, played);
  float leak = 0;
  for (int64_t i = file.frames(); i < played; ++i)
    leak = std::max(leak, std::abs(file.samples[2 * (*file.loopStart + i - file.frames())] - goingOn.samples[2 * i]));
  EXPECT_GT(leak, 0.01f);
}

TEST(MmlSynth, ALoopAfterAnIntroductionStartsABarAfterItsTick) {
  struct Case {
    const char* source;
    int64_t loopStart, frames;
  };
  const Case cases[] = {
      {"A t120 c4 L d1 e1", 22050 + 88200, 22050 + 2 * 88200 + 88200},
      {"A t120 c4 L d4 e4", 22050 + 44100, 22050 + 44100 + 44100},  // a loop shorter than a bar: its whole length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    mml::Audio audio = Synth::render(parse(c.source));
    EXPECT_EQ(audio.loopStart, c.loopStart);
    EXPECT_EQ(audio.frames(), c.frames);
  }
}

TEST(MmlOgg, SameSongSameBytesAndLoopTags) {
  Song song = parse("#title Tiny\nA t140 L @1 l8 o5 c e g >c\nB @6 c d c d");
  mml::Audio audio = Synth::render(song);
  mml::OggEncoder::Options options;
  options.title = song.title;
  int calls = 0;
  auto first = mml::OggEncoder::encode(audio, options, [&](double f) {
    EXPECT_GT(f, 0.0);
    EXPECT_LE(f, 1.0);
    ++calls;
  });
  auto second = mml::OggEncoder::encode(Synth::render(song), options);
  EXPECT_GT(calls, 0);
  ASSERT_GT(first.size(), 100u);
  EXPECT_EQ(first, second);
  std::string bytes(first.begin(), first.end());
  EXPECT_EQ(bytes.rfind("OggS", 0), 0u);
  EXPECT_NE(bytes.find("TITLE=Tiny"), std::string::npos);
  ASSERT_TRUE(audio.loopStart.has_value());
  EXPECT_NE(bytes.find("LOOPSTART=" + std::to_string(*audio.loopStart)), std::string::npos);
  EXPECT_NE(bytes.find("LOOPLENGTH=" + std::to_string(audio.frames() - *audio.loopStart)), std::string::npos);
}

}  // namespace
