#pragma once

#include "CompiledStage.h"
#include "Report.h"
#include "ScreenCells.h"

#include <array>
#include <string>
#include <vector>

// How the player comes onto and leaves one screen, as the stage checker's
// walk from the start finds it.
struct ScreenRoutes {
  static constexpr int ByPassage = 4;  // an arrival's `from` when it came through a passage
  struct Arrival {
    int column = 0;
    int row = 0;
    int from = 0;  // the Edge the player came in by, or ByPassage
    bool operator==(const Arrival&) const = default;
  };
  std::vector<Arrival> arrivals;
  std::array<bool, 4> leaves{};  // by Edge: the player walks off it to a neighbour or touches an exit strip on it
  int flags = 0;                 // every door and laser state the walk reached here
};

// Finds, as warnings, what first-time players stumbled on although the
// engine allows it: enemies where the player arrives, enemies and routes
// hidden under overlay tiles, conveyors that hold the player at an exit,
// several exit arrows with nothing to say which is the way on, and exits
// with nothing drawn at them. Only screens the walk from the start reached
// are judged, and only by the arrivals and exits it found there.
class FairnessChecker {
 public:
  // How close (in tiles over floor, diagonal steps counting one) an enemy
  // may stand to a cell where the player arrives.
  static constexpr int ArrivalDistance = 3;

  FairnessChecker(const CompiledStage& stage, const std::vector<ScreenRoutes>& routes);
  void run(Report& report);

 private:
  struct Cell {
    int column = 0;
    int row = 0;
  };
  // A soldier, sentinel or cannon, with the cells its patrol walks.
  struct Enemy {
    Cell at;
    int code = 0;
    std::vector<Cell> patrol;
  };
  // A way onto or off the screen: an edge's open cells, a passage, the
  // start, or what ends the stage.
  struct Portal {
    std::string name;
    std::vector<Cell> cells;
  };

  const StageScreen& screen(int s) const { return screens_[static_cast<std::size_t>(s)]; }
  bool hides(int s, int column, int row) const;
  std::vector<Enemy> enemies(int s) const;
  std::vector<Portal> portals(int s) const;
  std::string enemyName(const Enemy& enemy) const;

  void checkArrivals(int s, Report& report) const;
  void checkHiddenEnemies(int s, Report& report) const;
  void checkHiddenRoutes(int s, Report& report) const;
  void checkConveyors(int s, Report& report) const;
  void checkArrows(int s, Report& report) const;
  void checkExitSigns(int s, Report& report) const;

  const CompiledStage& stage_;
  const std::vector<StageScreen>& screens_;
  const std::vector<ScreenRoutes>& routes_;
};
