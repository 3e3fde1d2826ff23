// The results screen: the score and the play time counting up, the rank,
// the medal and the reward by their tables, and Start for a new game.
#include "frontend_fixture.h"
#include "scenes/Results.h"

namespace {

// A fixture that drives the results scene from a chosen banked score and play time, and reads how
// far its count-up has got.
struct ResultsScreen : Frontend {
  Results& results() { return scene<Results>(); }

  // The score and seconds are set before entering, so the scene starts with these values already
  // in progress.
  void enterWith(int32_t score, int32_t seconds) {
    game.progress.bankedScore = score;
    game.progress.playSeconds = seconds;
    enter(SceneId::Results);
  }
  // Runs until the reward shows (the third chime); returns the frames run.
  int runToReward() {
    int frames = 0;
    // The 20000-frame cap stops a count that never finishes from hanging the test; the check below
    // then reports it.
    while (results().phaseFrames() <= 120 && frames < 20000) {
      game.runFrame();
      ++frames;
    }
    EXPECT_GT(results().phaseFrames(), 120);
    return frames;
  }
  // Frames, out of the next 60, that show the praise at a row.
  int praiseFrames(int row) {
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
      // The counter is read before runFrame, so it is the value the drawn frame used. Praise is on
      // while counter mod 60 is below 30: a counter of 125 gives 5 and shows it, 155 gives 35 and
      // hides it.
      const bool blinkOn = game.frameCounter() % 60 < 30;
      game.runFrame();
      const bool drawn = drew(8, row, "YOU'RE THE BEST!");
      EXPECT_TRUE(!drawn || blinkOn) << "shown only in the first half of each second";
      // Any 60 frames in a row hold exactly 30 with counter mod 60 below 30, so a praised row
      // counts 30 and an unpraised row counts 0.
      shown += drawn;
    }
    return shown;
  }
};

// The number is also drawn on its own at column 7, which falls inside the line starting at column
// 1, just after the six characters of "ENTER ".
const std::vector<FrameTrace::Text> CodeReward{{6, 21, "START A NEW GAME AND"},
                                               {1, 22, "ENTER 190316 IN THE APARTMENT"},
                                               {7, 22, "190316"},
                                               {7, 23, "TO FIND SECRETS..."}};
// Every reward test checks every line of all three tables, so each table's lines must sit at cells
// and texts the other tables never draw.
const std::vector<FrameTrace::Text> SettingsReward{
    {5, 21, "VARNEL.CFG:"}, {5, 22, "DEFAULTVIEW=2 TRAILS=2"}, {5, 23, "VIOLENCE=2"}};
const std::vector<FrameTrace::Text> NoReward{{11, 22, "NO REWARD"}};

// The cases cover each side of each rank boundary: S from 300000, A from 250000, B from 200000, C
// from 100000, D below that. S and A earn the code, B the settings, and C and D nothing.
TEST_F(ResultsScreen, RankAndRewardAtEachBoundaryScore) {
  struct Case {
    int32_t score;
    const char* rank;
    bool praise;
    const std::vector<FrameTrace::Text>* reward;
  };
  const Case cases[] = {
      {300000, "S RANK", true, &CodeReward},
      {299999, "A RANK", false, &CodeReward},
      {250000, "A RANK", false, &CodeReward},
      {249999, "B RANK", false, &SettingsReward},
      {200000, "B RANK", false, &SettingsReward},
      {199999, "C RANK", false, &NoReward},
      {100000, "C RANK", false, &NoReward},
      {99999, "D RANK", false, &NoReward},
      {0, "D RANK", false, &NoReward},
  };
  // All three tables are walked, so each case also proves that the other two rewards stay undrawn.
  const std::vector<FrameTrace::Text>* rewards[] = {&CodeReward, &SettingsReward, &NoReward};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // 400 seconds falls in the gold range of the medal test (300 to 479), so no platinum medal and
    // no medal praise can appear here.
    enterWith(c.score, 400);
    runToReward();
    char scoreText[16];
    // %06i zero-pads to six digits, so 12345 becomes "012345 PTS"; 16 bytes hold that plus the
    // terminator.
    std::snprintf(scoreText, sizeof scoreText, "%06i PTS", c.score);
    EXPECT_TRUE(drew(2, 12, scoreText));
    EXPECT_TRUE(drew(24, 12, c.rank));
    for (const auto* reward : rewards)
      for (const FrameTrace::Text& line : *reward)
        EXPECT_EQ(drew(line.cellX, line.cellY, line.text), reward == c.reward) << line.text;
    EXPECT_EQ(praiseFrames(13), c.praise ? 30 : 0);
    EXPECT_FALSE(drewAny("PLATINUM MEDAL"));
  }
}

// Each medal text is placed to end at column 29: "PLATINUM MEDAL" is 14 characters from column 16,
// "GOLD MEDAL" is 10 from column 20, and "NO MEDAL" is 8 from column 22.
TEST_F(ResultsScreen, MedalByPlayTimeEndsInColumnTwentyNine) {
  struct Case {
    int32_t seconds;
    const char* time;
    const char* medal;
    int column;
    bool praise;
  };
  // Platinum is below 300 seconds, gold is 300 to 479, silver starts at 480, bronze holds by 720
  // up to 1079, and there is no medal from 1080. For example, 3725 seconds is 62 minutes 5
  // seconds.
  const Case cases[] = {
      {0, "000 MIN 00 S", "PLATINUM MEDAL", 16, true},   {299, "004 MIN 59 S", "PLATINUM MEDAL", 16, true},
      {300, "005 MIN 00 S", "GOLD MEDAL", 20, false},    {479, "007 MIN 59 S", "GOLD MEDAL", 20, false},
      {480, "008 MIN 00 S", "SILVER MEDAL", 18, false},  {720, "012 MIN 00 S", "BRONZE MEDAL", 18, false},
      {1079, "017 MIN 59 S", "BRONZE MEDAL", 18, false}, {1080, "018 MIN 00 S", "NO MEDAL", 22, false},
      {3725, "062 MIN 05 S", "NO MEDAL", 22, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // 150000 is a C rank, so the reward check below is the same for every medal.
    enterWith(150000, c.seconds);
    runToReward();
    EXPECT_TRUE(drew(2, 15, c.time));
    EXPECT_TRUE(drew(c.column, 15, c.medal));
    EXPECT_TRUE(drew(11, 22, "NO REWARD")) << "the medal does not change the reward";
    EXPECT_EQ(praiseFrames(16), c.praise ? 30 : 0);
  }
}

TEST_F(ResultsScreen, ScoreOfZeroIsCompleteOnTheFirstFrame) {
  enterWith(0, 0);
  game.runFrame();
  EXPECT_TRUE(drew(2, 12, "000000 PTS"));
  EXPECT_TRUE(drew(24, 12, "D RANK"));
  // A score of zero has nothing to count, so the first frame already shows the final text and
  // plays only the finishing chime.
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundItem}) << "a chime, no beep";
}

TEST_F(ResultsScreen, CountingStepsBeepsAndChimes) {
  enterWith(12345, 100);
  std::vector<int> scores, seconds, chimes;
  int beeps = 0, expectedBeeps = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    // Beeps fall only on frames whose counter, read before the update, is a multiple of 5.
    const bool beepFrame = game.frameCounter() % 5 == 0;
    const int scoreBefore = results().shownScore();
    const int secondsBefore = results().shownSeconds();
    game.runFrame();
    scores.push_back(results().shownScore());
    seconds.push_back(results().shownSeconds());
    // A frame counts as counting if either shown value moved during it.
    const bool counting = results().shownScore() != scoreBefore || results().shownSeconds() != secondsBefore;
    expectedBeeps += counting && beepFrame;
    beeps += soundCount(SoundBeep);
    if (soundCount(SoundItem)) chimes.push_back(frame);
    EXPECT_EQ(soundCount(SoundBeep), counting && beepFrame ? 1 : 0) << "frame " << frame;
  }
  // 1000 a frame while more than 1000 are missing, then 10, then the rest.
  EXPECT_EQ(scores[0], 1000);
  // Twelve steps of 1000 reach 12000 at index 11, which is frame 12. The 345 left is not more than
  // 1000, so 34 steps of 10 reach 12340 at index 45, and the last 5 land at index 46.
  EXPECT_EQ(scores[11], 12000);
  EXPECT_EQ(scores[12], 12010);
  EXPECT_EQ(scores[45], 12340);
  EXPECT_EQ(scores[46], 12345);
  // The first chime on the frame after; the time starts once 60 frames of
  // the finished score have been counted, 15 seconds a frame.
  ASSERT_EQ(chimes.size(), 3u);
  // The score completes on frame 47, and the first chime follows on frame 48.
  EXPECT_EQ(chimes[0], 48);
  // timeStart is frame 107. seconds is indexed from frame 1, so index 105 is frame 106 (still 0)
  // and index 106 is frame 107 (the first 15).
  const int timeStart = chimes[0] + 59;
  EXPECT_EQ(seconds[timeStart - 2], 0);
  EXPECT_EQ(seconds[timeStart - 1], 15);
  // Frames 107 to 112 add 6 × 15 = 90, and frame 113 adds the remaining 10.
  EXPECT_EQ(seconds[timeStart + 5], 100) << "six steps of 15, then the rest";
  // The medal chime comes on frame 114, the frame after the time completes.
  EXPECT_EQ(chimes[1], timeStart + 7);
  EXPECT_EQ(chimes[2], chimes[1] + 59) << "the reward follows 59 frames after the medal";
  EXPECT_GT(beeps, 0);
  EXPECT_EQ(beeps, expectedBeeps);
}

TEST_F(ResultsScreen, StartBeginsANewGameEvenWhileCounting) {
  enterWith(250000, 900);
  // The stage flag is set so the test can show that Start also clears campaign progress, not just
  // the score and time.
  game.progress.stageCleared[12] = 1;
  for (int i = 0; i < 10; ++i) game.runFrame();
  // Ten frames of 1000 give 10000, so the count is still running when Start is pressed.
  ASSERT_LT(results().shownScore(), 250000);
  hold({Button::Start});
  game.runFrame();
  EXPECT_EQ(game.pendingScene(), static_cast<int>(SceneId::Title));
  // The progress is reset on the same frame that requests the title.
  EXPECT_EQ(game.progress.bankedScore, 0);
  EXPECT_EQ(game.progress.playSeconds, 0);
  EXPECT_EQ(game.progress.stageCleared[12], 0);
  // Twenty frames cover the scene transition before the title becomes current.
  for (int i = 0; i < 20; ++i) game.runFrame();
  EXPECT_STREQ(sceneName(), "Title");
}

}  // namespace
