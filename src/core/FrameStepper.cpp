#include "core/FrameStepper.h"

int FrameStepper::framesDue(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1;
  }
  double elapsed = now - last_;
  last_ = now;
  // A clock going backwards (it should not) owes nothing.
  if (!(elapsed > 0)) return 0;
  if (elapsed > MaxCatchUpMilliseconds) {
    carried_ = 0;
    return 1;
  }
  carried_ += elapsed;
  int due = 0;
  while (carried_ >= StepMilliseconds) {
    carried_ -= StepMilliseconds;
    ++due;
  }
  return due;
}
