#pragma once
// The least any frame can cost: fill the 256 x 240 screen and copy one
// full-screen picture onto it. Frame benchmarks report their time as a
// multiple of this, measured in the same run so the ratio holds on a busy
// machine.
#include <SDL.h>

class Floor {
 public:
  Floor();
  ~Floor();
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  // One floor frame.
  void run();
  // Nanoseconds of processor time of one floor frame, measured once per run:
  // the best of a few rounds, so that the ratios against it never flatter a
  // frame.
  static double nanoseconds();

 private:
  SDL_Surface* screen_ = nullptr;
  SDL_Surface* picture_ = nullptr;
};
