#pragma once

#include "CompiledStage.h"
#include "FairnessChecker.h"
#include "Report.h"

#include <array>
#include <cstdint>
#include <vector>

// Finds the mistakes a designer makes in a stage before a player does: a
// missing or doubled player start, screens on top of each other, screens
// and endings the player cannot walk to, objects in walls, patrols into
// walls, passages and edges that lead nowhere or into a wall.
//
// Reachability follows the player's own rules: floor is codes 0-31; edges
// lead to the neighbour on the same grid layer, arriving on the matching
// cell of the opposite edge; a passage leads to the first screen of another
// layer at the same grid position, onto that screen's last passage (or the
// same cell) with its doors opened; a laser switch on a screen turns its
// lasers off and opens its doors; a scanner opens them on the stages where
// it can (8 and 13, assuming their keycards were taken). What the walk
// learns of arrivals and ways out goes on to the FairnessChecker.
class StageChecker {
 public:
  explicit StageChecker(const CompiledStage& stage);
  void run(Report& report);

 private:
  using Edge = screen_cells::Edge;

  int base(int screen, int column, int row) const;
  int spawn(int screen, int column, int row) const;
  bool walkable(int screen, int flags, int column, int row) const;
  // The first screen in file order at a grid position and layer, other than `except`.
  int screenAt(int x, int y, int layer, int except) const;
  int passageTarget(int screen) const;
  // The screen an edge leads to, or -1.
  int neighbour(int screen, Edge edge) const;

  void checkStart(Report& report);
  void checkDuplicates(Report& report);
  void checkCells(Report& report);
  void checkPaths(Report& report);
  void checkEdges(Report& report);
  // Returns false when there is no start to walk from.
  bool checkReachability(Report& report);

  const CompiledStage& stage_;
  const std::vector<StageScreen>& screens_;
  // Edges covered by an exit's trigger strip, which the player touches
  // before the edge, and whether that exit clears the stage.
  std::vector<std::array<bool, 4>> exitStrip_;
  std::vector<std::array<bool, 4>> clearingStrip_;
  std::vector<ScreenRoutes> routes_;
};
