#include "Floor.h"

#include "ThreadClock.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int Rounds = 7;
constexpr int FramesPerRound = 2000;
}  // namespace

Floor::Floor() {
  // The same surfaces the game draws with: the screen's 32-bit default masks.
  screen_ = SDL_CreateRGBSurface(0, 256, 240, 32, 0, 0, 0, 0);
  picture_ = SDL_CreateRGBSurface(0, 256, 240, 32, 0, 0, 0, 0);
  // Something other than zeros, so no path can skip the work.
  auto* pixels = static_cast<uint32_t*>(picture_->pixels);
  for (int i = 0; i < picture_->w * picture_->h; ++i) pixels[i] = static_cast<uint32_t>(i) * 2654435761u;
}

Floor::~Floor() {
  SDL_FreeSurface(picture_);
  SDL_FreeSurface(screen_);
}

void Floor::run() {
  SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
  SDL_BlitSurface(picture_, nullptr, screen_, nullptr);
}

double Floor::nanoseconds() {
  static const double measured = [] {
    Floor floor;
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
      const double start = threadSeconds();
      for (int i = 0; i < FramesPerRound; ++i) floor.run();
      best = std::min(best, (threadSeconds() - start) * 1e9 / FramesPerRound);
    }
    return best;
  }();
  return measured;
}
