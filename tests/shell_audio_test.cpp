// The sound and music tables' id rules.
#include <gtest/gtest.h>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "support/ScratchData.h"

namespace {

// The Game is given the trace in SetUp and loses it in TearDown. Members are destroyed in reverse
// order, so trace goes before game, and the Game must not still point at it by then.
struct ShellAudio : ::testing::Test {
  ScratchData data;
  Game game;
  FrameTrace trace;
  void SetUp() override { game.setTrace(&trace); }
  void TearDown() override { game.setTrace(nullptr); }
};

TEST_F(ShellAudio, SoundsOutsideTheTableAreIgnored) {
  // Negative ids and ids from 10 up record nothing. The two known ids are then recorded once each,
  // in call order.
  for (int id : {-5, -1, 10, 1000}) game.playSound(id);
  EXPECT_TRUE(trace.sounds.empty());
  game.playSound(SoundItem);
  game.playSound(SoundExplosion);
  EXPECT_EQ(trace.sounds, (std::vector<int>{SoundItem, SoundExplosion}));
}

TEST_F(ShellAudio, MusicStartsOnceAndMinusOneSilences) {
  struct Step {
    int music;
    int currentAfter;
  };
  // Each step is the track asked for and the current track after it. Out-of-range ids keep what is
  // playing, and -1 silences even when nothing is playing.
  const Step steps[] = {
      {MusicMap, MusicMap},
      {MusicMap, MusicMap},
      {10, MusicMap},
      {-7, MusicMap},
      {-1, -1},
      {MusicIntro, MusicIntro},
      {-1, -1},
      {-1, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.music);
    game.playMusic(s.music, true);
    EXPECT_EQ(game.currentMusic(), s.currentAfter);
  }
}

TEST_F(ShellAudio, PauseHoldsUntilResumeNotUntilTheSameTrackIsAskedFor) {
  game.playMusic(MusicEscape, true);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  game.pauseMusic();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(game.currentMusic(), MusicEscape);
  game.playMusic(MusicEscape, true);
  EXPECT_EQ(Mix_PausedMusic(), 1) << "asking again for the current track does not resume it";
  game.resumeMusic();
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

// The transition leaves the mixer paused with no current track, and resuming afterwards leaves it
// paused.
TEST_F(ShellAudio, ResumeAfterATransitionDoesNothing) {
  game.playMusic(MusicMap, true);
  game.requestScene(SceneId::Results, -1);
  game.runFrame();
  EXPECT_EQ(game.currentMusic(), -1);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  game.resumeMusic();
  EXPECT_EQ(Mix_PausedMusic(), 1);
}

}  // namespace
