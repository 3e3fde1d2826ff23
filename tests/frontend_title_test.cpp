// The title sequence: black pause, splash and jingle, the typed subtitle,
// the flash, then the title picture until Start.
#include <cstring>
#include <functional>
#include <map>

#include "frontend_fixture.h"
#include "scenes/StoryText.h"
#include "scenes/Title.h"

namespace {

using TitleScreen = Frontend;

// Sounds of the first `frames` frames of a fresh game, by frame (frame 1 is
// the title's first update).
std::map<int, std::vector<int>> soundsByFrame(Frontend& f, int frames, const std::function<void(int)>& perFrame) {
  std::map<int, std::vector<int>> sounds;
  for (int frame = 1; frame <= frames; ++frame) {
    f.game.runFrame();
    if (!f.trace.sounds.empty()) sounds[frame] = f.trace.sounds;
    perFrame(frame);
  }
  return sounds;
}

TEST_F(TitleScreen, TimelineWithNothingPressed) {
  std::map<int, int> phaseAt;
  std::map<int, bool> black, white;
  std::map<int, std::string> typed;
  const auto sounds = soundsByFrame(*this, 300, [&](int frame) {
    phaseAt[frame] = scene<Title>().phase();
    black[frame] = screenIs(Black);
    white[frame] = screenIs(White);
    for (const auto& t : trace.texts)
      if (t.cellX == 8 && t.cellY == 15) typed[frame] = t.text;
  });

  std::map<int, std::vector<int>> expected{{30, {SoundJingle}}, {260, {SoundExplosion}}};
  for (int frame = 184; frame <= 259; frame += 5) expected[frame] = {SoundLownoise};
  EXPECT_EQ(expected.size(), 18u) << "jingle, 16 ticks, one explosion";
  EXPECT_EQ(sounds, expected);

  struct Span {
    int from, to;
    int phase;
    bool black, white;
  };
  const Span spans[] = {
      {1, 29, Title::Splash, true, false},      // the first black pause
      {30, 149, Title::Splash, false, false},   // the splash
      {151, 179, Title::Typing, true, false},   // the second pause
      {180, 183, Title::Typing, true, false},   // no letter yet
      {184, 258, Title::Typing, false, false},  // typing
      {260, 279, Title::Flash, false, true},    // the flash
      {281, 300, Title::TitlePicture, false, false},
  };
  for (const Span& s : spans) {
    for (int frame = s.from; frame <= s.to; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(phaseAt[frame], s.phase);
      EXPECT_EQ(black[frame], s.black);
      EXPECT_EQ(white[frame], s.white);
    }
  }
  // The splash's last frame ends its phase; the flash's last frame too.
  EXPECT_EQ(phaseAt[150], Title::Typing);
  EXPECT_TRUE(white[280]);
  EXPECT_EQ(phaseAt[280], Title::TitlePicture);

  EXPECT_EQ(typed.count(183), 0u);
  EXPECT_EQ(typed[184], "t");
  EXPECT_EQ(typed[258], "the hollow embe");
  EXPECT_EQ(typed[259], "the hollow ember") << "the last letter shows on the typing's last frame only";
  EXPECT_EQ(phaseAt[259], Title::Flash);
}

TEST_F(TitleScreen, StartHeldFromStartUpSkipsOnlyTheSplash) {
  hold({Button::Start});
  int requestFrame = 0;
  const auto sounds = soundsByFrame(*this, 181, [&](int frame) {
    if (!requestFrame && game.pendingScene() != 0) requestFrame = frame;
  });
  // One splash frame with its jingle, then the pause, all 16 ticks and the
  // flash as usual, and the intro asked for on the first title frame.
  std::map<int, std::vector<int>> expected{{30, {SoundJingle}}, {140, {SoundExplosion}}, {161, {SoundExplosion}}};
  for (int frame = 64; frame <= 139; frame += 5) expected[frame] = {SoundLownoise};
  EXPECT_EQ(sounds, expected);
  EXPECT_EQ(requestFrame, 161);
  EXPECT_STREQ(sceneName(), "Intro") << "after the 20-frame transition";
}

TEST_F(TitleScreen, TitlePictureBlinksPushStartWithTheGameCounter) {
  for (int frame = 1; frame <= 280; ++frame) game.runFrame();
  ASSERT_EQ(scene<Title>().phase(), Title::TitlePicture);
  for (int i = 0; i < 120; ++i) {
    const int counter = game.frameCounter();
    game.runFrame();
    SCOPED_TRACE(counter);
    EXPECT_EQ(drew(11, 22, "PUSH START"), counter % 60 < 30);
    EXPECT_TRUE(drew(8, 15, "THE HOLLOW EMBER"));
    EXPECT_TRUE(drew(5, 29, story::TitleCredit));
    EXPECT_EQ(game.pendingScene(), 0) << "nothing leads on without Start";
  }
  EXPECT_LE(5 + std::strlen(story::TitleCredit), 32u) << "the credit line fits the bottom row";

  hold({Button::Start});
  game.runFrame();
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundExplosion});
  EXPECT_EQ(game.pendingScene(), static_cast<int>(SceneId::Intro));
}

TEST_F(TitleScreen, StartDuringTypingAndFlashChangesNothing) {
  // Two fresh titles, the second with Start held from its typing on: both
  // reach the title picture on the same frame with the same sounds.
  std::vector<std::vector<int>> sounds[2];
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    enter(SceneId::Title);
    hold({});
    int titleFrame = 0;
    for (int frame = 1; frame <= 300 && !titleFrame; ++frame) {
      if (press && scene<Title>().phase() >= Title::Typing) hold({Button::Start});
      game.runFrame();
      sounds[press].push_back(trace.sounds);
      if (scene<Title>().phase() == Title::TitlePicture) titleFrame = frame;
    }
    EXPECT_EQ(titleFrame, 280);
    EXPECT_EQ(game.pendingScene(), 0);
  }
  EXPECT_EQ(sounds[0], sounds[1]);
}

}  // namespace
