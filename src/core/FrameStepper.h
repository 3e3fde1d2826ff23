#pragma once

// Turns the times of a display's refreshes into the game's frames, for a host
// that calls the game once per refresh (the browser) instead of letting it
// wait for its own step as the desktop loop does. The game runs one frame per
// 16 ms of wall time whatever the refresh rate: at 60 Hz most refreshes run
// one frame and one in 24 runs two; at 144 Hz most run none.
//
// Refreshes a busy machine skipped are made up; a long gap (a stalled tab, a
// debugger, a hidden tab nobody announced) is a stall, not time owed: it runs
// one frame and the game goes on from there, as the desktop loop does after a
// stall, instead of catching up in a burst.
class FrameStepper {
 public:
  // The game's step, as the desktop loop's.
  static constexpr double StepMilliseconds = 16.0;
  // The longest gap between two refreshes that is caught up in full: a
  // quarter of a second, so a busy machine that skips refreshes, or a slow
  // display, still plays at full speed; a longer gap is a stall.
  static constexpr double MaxCatchUpMilliseconds = 250;

  // The number of frames due at a refresh at time `now` (milliseconds, on any
  // clock that only moves forward). The first refresh runs one frame.
  int framesDue(double now);

  // Forgets the time since the last refresh, after the host stopped calling
  // on purpose (the tab was hidden): the next refresh runs one frame, as the
  // first did.
  void restart() { *this = FrameStepper(); }

  // Time carried toward the next frame (milliseconds, below one step).
  double carried() const { return carried_; }

 private:
  bool started_ = false;
  double last_ = 0;
  double carried_ = 0;
};
