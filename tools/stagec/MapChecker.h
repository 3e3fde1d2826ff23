#pragma once

#include "Report.h"
#include "stage/StageScreen.h"

#include <array>
#include <vector>

// Checks the world map the way the walker will meet it: one start, every
// entrance tied to a stage marker, and every marker reachable from the start
// once the gates before it have opened (a gate opens when its stage is
// cleared, and every stage the walker can reach is taken as cleared).
class MapChecker {
 public:
  explicit MapChecker(const StageScreen& map);
  void run(Report& report);

 private:
  static constexpr int Stages = 16;
  using Cleared = std::array<bool, Stages>;

  int tile(int column, int row, const Cleared& cleared) const;
  int marker(int column, int row) const;
  // Cells the walker can stand on from the start with these stages cleared.
  std::vector<bool> walk(int startColumn, int startRow, const Cleared& cleared) const;
  // Whether the walker reaches the marker at a cell: standing on it, or
  // pushing up against its entrance from the cell below.
  bool markerReached(int column, int row, const std::vector<bool>& standable) const;

  const StageScreen& map_;
};
