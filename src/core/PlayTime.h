#pragma once
#include <cstdint>

#include "core/Progress.h"

// Play time runs on every 60th frame of the scenes in which a game is under
// way (a stage while not paused, the world map, the game over screen); the
// results screen reads it.
constexpr int32_t FramesPerPlaySecond = 60;

inline void countPlayTime(Progress& progress, int32_t frameCounter) {
  if (frameCounter % FramesPerPlaySecond == 0) progress.playSeconds += 1;
}
