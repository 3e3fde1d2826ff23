/*
 * Checks the world-map screen the walker uses: it finds the start, warns about marker codes that
 * mean nothing, flags entrances without a stage marker, and reports stage markers the walker can
 * never reach. run() drives it, flooding the map from the start with walk(), marking as cleared
 * every stage whose marker markerReached() confirms, and repeating until no new stage clears,
 * since clearing a stage opens its gates and the path cell. tile() and walk() read the cleared set
 * but never change it. The map is held by reference and must outlive the checker.
 */
#include "MapChecker.h"

#include "SpawnTable.h"
#include "core/Geometry.h"

#include <deque>
#include <string>

namespace {

constexpr int Columns = StageScreen::Columns;
constexpr int Rows = StageScreen::Rows;

// Moves by Direction code: Down, Left, Right, Up.
constexpr int Dc[] = {0, -1, 1, 0};
constexpr int Dr[] = {1, 0, 0, -1};

std::string cell(int column, int row) { return "cell " + std::to_string(column) + "," + std::to_string(row); }

}  // namespace

MapChecker::MapChecker(const StageScreen& map) : map_(map) {}

int MapChecker::tile(int column, int row, const Cleared& cleared) const {
  using namespace spawns::maptile;
  // The path cell reads as PathTile once PathStage is cleared, so clearing that stage can open a
  // way the plain map blocks.
  if (column == PathColumn && row == PathRow && cleared[PathStage]) return PathTile;
  return map_.base[static_cast<std::size_t>(StageScreen::index(column, row))];
}

int MapChecker::marker(int column, int row) const {
  return map_.spawn[static_cast<std::size_t>(StageScreen::index(column, row))];
}

std::vector<bool> MapChecker::walk(int startColumn, int startRow, const Cleared& cleared) const {
  // Breadth-first flood from the start cell; the start is marked seen without testing its tile,
  // which run() checks before calling.
  std::vector<bool> seen(StageScreen::Cells, false);
  std::deque<std::pair<int, int>> queue{{startColumn, startRow}};
  seen[static_cast<std::size_t>(StageScreen::index(startColumn, startRow))] = true;
  while (!queue.empty()) {
    const auto [c, r] = queue.front();
    queue.pop_front();
    // d indexes Dc and Dr and is compared with Up and with a gate's direction, so all three must
    // use the same direction codes.
    for (int d = 0; d < 4; ++d) {
      const int nc = c + Dc[d], nr = r + Dr[d];
      if (nc < 0 || nr < 0 || nc >= Columns || nr >= Rows) continue;
      if (tile(nc, nr, cleared) > spawns::maptile::LastOpen) continue;
      // The walker never moves up out of a ledge tile, though other moves out of it are allowed.
      if (d == Up && tile(c, r, cleared) == spawns::maptile::Ledge) continue;
      bool gated = false;
      // A gate blocks only the move out of its marker's cell in its own direction, and only while
      // its untilCleared stage is not cleared.
      for (const world_map::Gate& gate : world_map::Gates)
        gated = gated || (gate.marker == marker(c, r) && spawns::marker::direction(gate) == d &&
                          !cleared[static_cast<std::size_t>(gate.untilCleared)]);
      if (gated) continue;
      const std::size_t id = static_cast<std::size_t>(StageScreen::index(nc, nr));
      if (!seen[id]) {
        seen[id] = true;
        queue.push_back({nc, nr});
      }
    }
  }
  return seen;
}

bool MapChecker::markerReached(int column, int row, const std::vector<bool>& standable) const {
  if (standable[static_cast<std::size_t>(StageScreen::index(column, row))]) return true;
  // The row + 1 < Rows test keeps an entrance on the bottom row from reading past the grid.
  return map_.base[static_cast<std::size_t>(StageScreen::index(column, row))] == spawns::maptile::Entrance &&
         row + 1 < Rows && standable[static_cast<std::size_t>(StageScreen::index(column, row + 1))];
}

void MapChecker::run(Report& report) {
  // The walker's start: the first start marker of each column from the
  // top; the rightmost such column wins.
  int startColumn = -1, startRow = -1, starts = 0;
  // For example, start markers at 2,5, 2,7 and 9,1: column 2 picks 2,5, column 9 then replaces it
  // with 9,1, and starts ends at 3.
  for (int c = 0; c < Columns; ++c) {
    bool firstInColumn = true;
    for (int r = 0; r < Rows; ++r) {
      const int code = marker(c, r);
      if (code == spawns::marker::Start) {
        ++starts;
        if (firstInColumn) {
          startColumn = c;
          startRow = r;
          firstInColumn = false;
        }
      } else if (code != 0 && !spawns::marker::isStage(code)) {
        report.warning(Report::Check::UnusedCode, cell(c, r),
                       "marker code " + std::to_string(code) + " means nothing to the map", -1, c, r);
      }
      if (map_.base[static_cast<std::size_t>(StageScreen::index(c, r))] == spawns::maptile::Entrance &&
          !spawns::marker::isStage(code))
        report.error(Report::Check::EntranceWithoutMarker, cell(c, r),
                     "the entrance (tile 39) has no stage marker (codes 8 to 23) on it, so it leads nowhere", -1, c, r);
    }
  }
  if (starts == 0) {
    report.error(Report::Check::MapStart, {}, "the map has no start marker (code 1)");
    return;
  }
  if (starts > 1)
    report.warning(Report::Check::MapStart, cell(startColumn, startRow),
                   "the map has " + std::to_string(starts) + " start markers; the walker starts on this one", -1,
                   startColumn, startRow);
  const Cleared none{};
  if (tile(startColumn, startRow, none) > spawns::maptile::LastOpen) {
    report.error(Report::Check::MapStart, cell(startColumn, startRow),
                 "the walker starts on a solid tile and cannot move", -1, startColumn, startRow);
    return;
  }

  // Play it out: every stage the walker reaches is cleared, which opens
  // its gates, until nothing new can be reached.
  Cleared cleared{};
  std::vector<bool> standable;
  // Each round only turns flags from false to true, so with Stages flags the loop ends after at
  // most Stages + 1 walks; the last round changes nothing, so standable matches the final cleared
  // set.
  for (bool grew = true; grew;) {
    grew = false;
    standable = walk(startColumn, startRow, cleared);
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r) {
        const int code = marker(c, r);
        if (!spawns::marker::isStage(code) || !markerReached(c, r, standable)) continue;
        // stageOf must give an index below Stages, as must each gate's untilCleared in walk().
        bool& flag = cleared[static_cast<std::size_t>(spawns::marker::stageOf(code))];
        grew = grew || !flag;
        flag = true;
      }
  }
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const int code = marker(c, r);
      if (spawns::marker::isStage(code) && !markerReached(c, r, standable))
        report.error(Report::Check::MarkerUnreachable, cell(c, r),
                     "the walker cannot reach the marker of stage " + std::to_string(spawns::marker::stageOf(code)) +
                         ", even with every reachable stage cleared",
                     -1, c, r);
    }
}
