#pragma once
// The processor time of the calling thread. The machines we measure on are
// shared; time on the clock would count the other programs' turns as ours.
#include <time.h>

inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
