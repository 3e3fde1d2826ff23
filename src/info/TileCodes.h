#pragma once
#include <array>
#include <cstdint>

#include "info/StageInfo.h"

// What the stage's base-layer tile codes mean to movement, sight and the
// switches, in every tileset; the game's tile grid and the stage checker
// read these rows.
namespace tile_code {

// Floors never block; 32 (water, railings) blocks feet and shots but not
// eyes; everything above blocks all three.
constexpr uint8_t LastFloor = 31;
constexpr uint8_t LastSeeThrough = 32;

// The tileset whose conveyors (code mod 8 of 6 or 7) push, and in which
// doors never open (its tile 7 is a conveyor).
constexpr int32_t IndoorTileset = 1;

// Door and laser codes and what the edits turn them into.
struct TileEdit {
  uint8_t from;
  uint8_t to;
};
constexpr TileEdit DoorEdits[] = {{73, 65}, {81, 7}};
constexpr TileEdit LaserEdits[] = {{86, 1}, {94, 1}};

// Lasers show their lit picture (code + 1) in the first half of every 8 frames.
constexpr uint8_t LaserCodes[] = {86, 94};

// Indoor conveyors: codes with code mod 8 of 6 (slow) or 7 (fast), the row
// saying where they push.
struct ConveyorRow {
  uint8_t lastCode;
  int8_t dx;
  int8_t dy;
};
constexpr ConveyorRow ConveyorRows[] = {{7, 0, 1}, {15, -1, 0}, {23, 1, 0}, {31, 0, -1}};
constexpr int32_t SlowPush = 6;
constexpr int32_t FastPush = 20;
constexpr bool isConveyor(int32_t code) { return code <= LastFloor && (code % 8 == 6 || code % 8 == 7); }

// Floor tiles every stage tileset paints as signs of a way on: the exit
// arrows, each pointing one way, and the stairs, hatch and doorway that
// mark a passage or an exit. The stage checker looks for them at exits.
struct ArrowTile {
  uint8_t code;
  int8_t dx;
  int8_t dy;
};
constexpr ArrowTile ArrowTiles[] = {{24, 0, -1}, {25, 0, 1}, {26, -1, 0}, {27, 1, 0}};
constexpr uint8_t WayMarkCodes[] = {20, 21, 28, 29};  // stairs down, stairs up, hatch, doorway

}  // namespace tile_code

// The stages with a working scanner, and the stage whose keycard opens it,
// as the stage table gives them.
struct KeycardLock {
  int32_t stage;
  int32_t keycardStage;
};
constexpr std::size_t KeycardLockCount =
    static_cast<std::size_t>(stage_rows::count([](const StageInfo& s) { return s.keycardOpens >= 0; }));
constexpr std::array<KeycardLock, KeycardLockCount> KeycardLocks = [] {
  std::array<KeycardLock, KeycardLockCount> locks{};
  std::size_t next = 0;
  for (int32_t n = 0; n < StageInfoCount; ++n)
    if (Stages[n].keycardOpens >= 0) locks[next++] = {Stages[n].keycardOpens, n};
  return locks;
}();
