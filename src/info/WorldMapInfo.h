#pragma once
#include <array>
#include <cstdint>

#include "info/StageInfo.h"

// What the world map's codes mean to its walker: the game's map scene and
// the map checker and icon sheet of the stage tools read these rows.
namespace world_map {

// Base-layer tile codes.
constexpr uint8_t LastOpenTile = 31;  // 0..31 open ground, above solid
constexpr uint8_t LedgeTile = 30;     // open, but cannot be left upward
constexpr uint8_t EntranceTile = 39;  // solid; pushing up into it enters the stage

// Marker codes: the start, and 8..23 naming stages 0..15.
constexpr uint8_t StartMarker = 1;
constexpr uint8_t FirstStageMarker = 8;
constexpr uint8_t LastStageMarker = 23;
constexpr int32_t MarkerCount = 24;
constexpr int32_t StageCount = LastStageMarker - FirstStageMarker + 1;

constexpr bool isStageMarker(int32_t code) { return code >= FirstStageMarker && code <= LastStageMarker; }
constexpr int32_t stageOfMarker(int32_t code) { return isStageMarker(code) ? code - FirstStageMarker : -1; }

constexpr uint8_t markerOf(int32_t stage) { return static_cast<uint8_t>(FirstStageMarker + stage); }
static_assert(StageInfoCount <= StageCount);

// Paths held shut, as the stage table gives them: a move in direction
// (dx, dy) off a cell with this marker waits until the stage is cleared.
struct Gate {
  uint8_t marker;
  int32_t dx;
  int32_t dy;
  int32_t untilCleared;
};
constexpr std::size_t GateCount =
    static_cast<std::size_t>(stage_rows::count([](const StageInfo& s) { return s.gate.dx != 0 || s.gate.dy != 0; }));
constexpr std::array<Gate, GateCount> Gates = [] {
  std::array<Gate, GateCount> gates{};
  std::size_t next = 0;
  for (int32_t n = 0; n < StageInfoCount; ++n) {
    const StageGate& gate = Stages[n].gate;
    if (gate.dx != 0 || gate.dy != 0) gates[next++] = {markerOf(n), gate.dx, gate.dy, n};
  }
  return gates;
}();

// Clearing this stage opens the path at this cell for good.
struct Opening {
  int32_t afterStage;
  int32_t column;
  int32_t row;
  uint8_t tile;
};
constexpr Opening PathOpening = [] {
  for (int32_t n = 0; n < StageInfoCount; ++n) {
    const MapOpening& open = Stages[n].opening;
    if (open.column >= 0) return Opening{n, open.column, open.row, open.tile};
  }
  return Opening{-1, -1, -1, 0};
}();

}  // namespace world_map
