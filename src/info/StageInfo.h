#pragma once
#include <cstdint>
#include <iterator>

#include "info/AudioIds.h"

// The campaign, one row a stage number: what the stage plays and what
// clearing it changes. The stage scene, the scanner, the world map, the stage
// checker and the stage documentation all read these rows. A stage's map
// marker is the markers tileset's picture for its number
// (world_map::FirstStageMarker + the number), so it needs no column here.

// A path on the world map held shut until the stage is cleared: the move in
// direction (dx, dy) off the stage's own marker. (0, 0): no such path.
struct StageGate {
  int32_t dx = 0;
  int32_t dy = 0;
};

// A map cell that becomes another tile once the stage is cleared; column -1:
// none.
struct MapOpening {
  int32_t column = -1;
  int32_t row = -1;
  uint8_t tile = 0;
};

struct StageInfo {
  MusicId music = MusicNone;
  // Clearing it starts the ending instead of returning to the map.
  bool final = false;
  // The stage whose scanners its keycard opens, or -1: holding this stage's
  // keycard (the stage counts as cleared) is what those scanners check.
  int32_t keycardOpens = -1;
  StageGate gate{};
  MapOpening opening{};
};

// By stage number; later numbers are silent, open nothing and end nothing.
constexpr StageInfo Stages[] = {
    {MusicInstinct, false, -1, {0, -1}},           // 0
    {MusicEscape},                                 // 1
    {MusicTraining2, false, -1, {1, 0}},           // 2
    {MusicInstinct, false, -1, {-1, 0}},           // 3
    {MusicTest},                                   // 4
    {MusicCopy, false, 8},                         // 5: its keycard opens stage 8's scanners
    {MusicNone},                                   // 6
    {MusicNone},                                   // 7
    {MusicTraining2, false, -1, {}, {10, 5, 13}},  // 8: opens the path at column 10, row 5
    {MusicEscape, false, -1, {0, -1}},             // 9
    {MusicTest, false, 13},                        // 10: its keycard opens stage 13's scanners
    {MusicEscape},                                 // 11
    {MusicTraining3, true},                        // 12: the fortress; its clearing is the ending
    {MusicNone},                                   // 13
};
constexpr int32_t StageInfoCount = static_cast<int32_t>(std::size(Stages));

inline constexpr StageInfo NoStage{};
constexpr const StageInfo& stageInfo(int32_t stage) {
  return stage >= 0 && stage < StageInfoCount ? Stages[stage] : NoStage;
}

// The table's own promises: one final stage, one map opening, and a keycard
// opens only a stage that exists and is not its own.
namespace stage_rows {
constexpr int32_t count(bool (*has)(const StageInfo&)) {
  int32_t n = 0;
  for (const StageInfo& row : Stages) n += has(row) ? 1 : 0;
  return n;
}
constexpr bool keycardsValid() {
  for (int32_t n = 0; n < StageInfoCount; ++n) {
    const int32_t opens = Stages[n].keycardOpens;
    if (opens != -1 && (opens < 0 || opens >= StageInfoCount || opens == n)) return false;
  }
  return true;
}
}  // namespace stage_rows
static_assert(stage_rows::count([](const StageInfo& s) { return s.final; }) == 1);
static_assert(stage_rows::count([](const StageInfo& s) { return s.opening.column >= 0; }) == 1);
static_assert(stage_rows::keycardsValid());

// The stage whose clearing starts the ending.
constexpr int32_t finalStage() {
  for (int32_t n = 0; n < StageInfoCount; ++n)
    if (Stages[n].final) return n;
  return -1;
}
