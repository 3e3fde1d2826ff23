// The browser's pace: refresh times of displays at common rates, with the
// jitter a browser's callbacks have, turned into the game's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/FrameStepper.h"

namespace {

struct Count {
  int frames = 0;      // frames due at refreshes inside the window
  int mostAtOnce = 0;  // the most frames any one refresh ran
};

// Refreshes every `periodMs`, each late or early by up to `jitterMs`; counts
// the frames due at the refreshes between `fromMs` and `toMs` (after a
// warm-up, so the first frame is not counted).
Count runDisplay(FrameStepper& stepper, double startMs, double periodMs, double jitterMs, double fromMs, double toMs,
                 unsigned seed = 1) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-jitterMs, jitterMs);
  Count count;
  for (int k = 0;; ++k) {
    const double now = startMs + k * periodMs + (jitterMs > 0 ? jitter(random) : 0.0);
    if (now > toMs) return count;
    const int due = stepper.framesDue(now);
    if (now > fromMs) {
      count.frames += due;
      count.mostAtOnce = std::max(count.mostAtOnce, due);
    }
  }
}

TEST(FrameStepper, SixtyTwoAndAHalfFramesASecondAtEveryRefreshRate) {
  struct Case {
    double hertz;
    double jitterMs;
    int mostAtOnce;  // refreshes slower than a step run more than one frame
  };
  const Case cases[] = {
      {60, 0, 2},  {60, 3, 2},  {59.94, 0, 2}, {59.94, 3, 2}, {75, 2, 2}, {120, 2, 1},
      {144, 2, 1}, {240, 1, 1}, {30, 3, 3},    {20, 3, 4},    {8, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hertz << " Hz, jitter " << c.jitterMs << " ms");
    FrameStepper stepper;
    // A clock far from 0, as performance.now() is after a while on a page.
    const Count count = runDisplay(stepper, 123456.7, 1000.0 / c.hertz, c.jitterMs, 125000, 135000);
    EXPECT_NEAR(count.frames, 625, 1);
    EXPECT_LE(count.mostAtOnce, c.mostAtOnce);
    EXPECT_GE(stepper.carried(), 0);
    EXPECT_LT(stepper.carried(), FrameStepper::StepMilliseconds);
  }
}

TEST(FrameStepper, FirstRefreshRunsOneFrame) {
  FrameStepper stepper;
  EXPECT_EQ(stepper.framesDue(5000), 1);
  EXPECT_EQ(stepper.framesDue(5015.9), 0);
  EXPECT_EQ(stepper.framesDue(5016), 1);
  EXPECT_EQ(stepper.framesDue(5048), 2);
}

TEST(FrameStepper, LongGapResumesWithoutABurst) {
  struct Case {
    double gapMs;
    int framesAfter;  // at the first refresh after the gap
  };
  const Case cases[] = {
      {64, 4},           // refreshes missed on a busy machine: made up
      {250, 15},         // the most that is made up
      {251, 1},          // a stall: one frame, as the desktop runs
      {5 * 60000.0, 1},  // a tab hidden for five minutes, unannounced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a gap of " << c.gapMs << " ms");
    FrameStepper stepper;
    EXPECT_EQ(stepper.framesDue(1000), 1);
    const double back = 1000 + c.gapMs;
    EXPECT_EQ(stepper.framesDue(back), c.framesAfter);
    // Then on at the usual pace, no refresh running more than two frames.
    const Count after = runDisplay(stepper, back + 1000.0 / 60, 1000.0 / 60, 2, back, back + 10000, 7);
    EXPECT_NEAR(after.frames, 625, 1);
    EXPECT_LE(after.mostAtOnce, 2);
  }
}

TEST(FrameStepper, RestartForgetsTheTimeAway) {
  FrameStepper stepper;
  runDisplay(stepper, 0, 1000.0 / 60, 0, 0, 1000);
  stepper.restart();
  // Shown again after 200 ms, which would be caught up in full otherwise.
  EXPECT_EQ(stepper.framesDue(1200), 1);
  EXPECT_EQ(stepper.carried(), 0);
  EXPECT_EQ(stepper.framesDue(1216), 1);
}

TEST(FrameStepper, ClockGoingBackwardsOwesNothing) {
  FrameStepper stepper;
  stepper.framesDue(1000);
  EXPECT_EQ(stepper.framesDue(1010), 0);
  EXPECT_EQ(stepper.framesDue(900), 0);
  EXPECT_EQ(stepper.framesDue(900), 0);
  // The clock's new reading is the base: the 10 ms gathered before still count.
  EXPECT_EQ(stepper.framesDue(906), 1);
}

}  // namespace
