/*
 * Checks a compiled stage's screens for design mistakes and writes them to a Report. The
 * constructor first notes, for each screen and edge, whether an exit of either kind lies on that
 * border, and whether a clearing exit does. run then applies the start, duplicate, cell, path and
 * edge checks. Last comes a breadth-first walk over (screen, switch flags, cell) states, which
 * records in routes_ where the player arrives, which edges it leaves by and which flags occur.
 * FairnessChecker reads those routes only when that walk ran, and every grid lookup scans all
 * screens in turn.
 */
#include "StageChecker.h"

#include "SpawnTable.h"
#include "info/TileCodes.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>

namespace {

using namespace screen_cells;

constexpr int LastFloor = tile_code::LastFloor;

// Names a spawn code for messages as its table name followed by "(spawn code N)".
std::string codeName(int code) {
  return std::string(spawns::code(code).name) + " (spawn code " + std::to_string(code) + ")";
}

// Joins values with commas, e.g. {3, 4, 7} gives "3, 4, 7"; an empty vector gives an empty string.
std::string list(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

}  // namespace

StageChecker::StageChecker(const CompiledStage& stage) : stage_(stage), screens_(stage.file.screens) {
  exitStrip_.resize(screens_.size());
  clearingStrip_.resize(screens_.size());
  routes_.resize(screens_.size());
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s)
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r) {
        const int code = spawn(s, c, r);
        if (code != spawns::MapExitCode && code != spawns::ClearingExitCode) continue;
        // As the exit places its strip: the top or bottom row wins
        // over the side columns, so a corner gets the horizontal strip.
        int edge = -1;
        // A corner such as cell 0,0 is tested as a row first, so it marks the top edge, not the
        // left.
        if (r == 0)
          edge = TopEdge;
        else if (r == Rows - 1)
          edge = BottomEdge;
        else if (c == 0)
          edge = LeftEdge;
        else if (c == Columns - 1)
          edge = RightEdge;
        // An exit on no border marks no edge, so it leaves the neighbour crossings of its screen
        // as they are.
        if (edge < 0) continue;
        exitStrip_[static_cast<std::size_t>(s)][static_cast<std::size_t>(edge)] = true;
        if (code == spawns::ClearingExitCode)
          clearingStrip_[static_cast<std::size_t>(s)][static_cast<std::size_t>(edge)] = true;
      }
}

int StageChecker::base(int screen, int column, int row) const {
  return screen_cells::base(screens_[static_cast<std::size_t>(screen)], column, row);
}

int StageChecker::spawn(int screen, int column, int row) const {
  return screen_cells::spawn(screens_[static_cast<std::size_t>(screen)], column, row);
}

bool StageChecker::walkable(int screen, int flags, int column, int row) const {
  return screen_cells::walkable(screens_[static_cast<std::size_t>(screen)], flags, column, row);
}

// Returns the lowest-index screen at that grid position and layer other than except, or -1;
// passing a screen's own index as except finds another screen stacked on it.
int StageChecker::screenAt(int x, int y, int layer, int except) const {
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s) {
    const StageScreen& screen = screens_[static_cast<std::size_t>(s)];
    if (s != except && screen.gridX == x && screen.gridY == y && screen.gridLayer == layer) return s;
  }
  return -1;
}

// Any other layer at the same grid x and y counts; when there are several, the lowest-index one is
// the target.
int StageChecker::passageTarget(int screen) const {
  const StageScreen& from = screens_[static_cast<std::size_t>(screen)];
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s) {
    const StageScreen& to = screens_[static_cast<std::size_t>(s)];
    if (to.gridX == from.gridX && to.gridY == from.gridY && to.gridLayer != from.gridLayer) return s;
  }
  return -1;
}

// Edge indexes LeftEdge, RightEdge, TopEdge, BottomEdge; the grid's y grows up the page, so the
// top edge leads to gridY + 1, unlike EdgeDy in screen_cells, which counts down the page.
int StageChecker::neighbour(int screen, Edge edge) const {
  static constexpr int Dx[] = {-1, 1, 0, 0};
  static constexpr int Dy[] = {0, 0, 1, -1};  // up the page is +1
  const StageScreen& from = screens_[static_cast<std::size_t>(screen)];
  return screenAt(from.gridX + Dx[edge], from.gridY + Dy[edge], from.gridLayer, screen);
}

// The later checks all read screen 0, so an empty stage stops here with a single stage-wide error.
void StageChecker::run(Report& report) {
  if (screens_.empty()) {
    report.error(Report::Check::PlayerStart, {}, "the stage has no screens");
    return;
  }
  checkStart(report);
  checkDuplicates(report);
  checkCells(report);
  checkPaths(report);
  checkEdges(report);
  // Fairness needs the routes the walk fills in, so it runs only when checkReachability returned
  // true.
  if (checkReachability(report)) FairnessChecker(stage_, routes_).run(report);
}

void StageChecker::checkStart(Report& report) {
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s) {
    std::vector<std::pair<int, int>> starts;
    // Cells are scanned column by column, so starts[0] is the start with the lowest column, then
    // the lowest row; checkReachability picks the same one.
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r)
        if (spawn(s, c, r) == spawns::PlayerStartCode) starts.push_back({c, r});
    if (s == 0 && starts.empty())
      report.error(Report::Check::PlayerStart, stage_.where(0),
                   "the start screen has no player start (spawn code 1); the stage cannot be played", 0);
    if (s == 0 && starts.size() > 1)
      for (std::size_t i = 1; i < starts.size(); ++i)
        report.error(Report::Check::PlayerStart, stage_.where(0, starts[i].first, starts[i].second),
                     "a second player start on the start screen; the player starts at cell " +
                         std::to_string(starts[0].first) + "," + std::to_string(starts[0].second),
                     0, starts[i].first, starts[i].second);
    if (s > 0)
      for (const auto& [c, r] : starts)
        report.warning(Report::Check::PlayerStart, stage_.where(s, c, r),
                       "a player start off the start screen does nothing", s, c, r);
  }
}

void StageChecker::checkDuplicates(Report& report) {
  for (int j = 0; j < static_cast<int>(screens_.size()); ++j) {
    const StageScreen& b = screens_[static_cast<std::size_t>(j)];
    // screenAt gives the lowest-index other screen there, so when screens 2, 5 and 7 are stacked
    // together, 5 and 7 are each reported once against 2 and screen 2 is not reported.
    const int i = screenAt(b.gridX, b.gridY, b.gridLayer, j);
    if (i >= 0 && i < j)
      report.error(Report::Check::DuplicateScreen, stage_.where(j),
                   "lies at the same grid position and layer as screen " + std::to_string(i) +
                       ", which hides it from every edge and passage",
                   j);
  }
}

void StageChecker::checkCells(Report& report) {
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s)
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r) {
        const int code = spawn(s, c, r);
        // Spawn code 0 is an empty cell.
        if (code == 0) continue;
        const spawns::Code& meaning = spawns::code(code);
        if (meaning.kind == spawns::Kind::Nothing) {
          report.warning(Report::Check::UnusedCode, stage_.where(s, c, r),
                         "spawn code " + std::to_string(code) + " means nothing to the game", s, c, r);
          continue;
        }
        // Exits on the border rows or columns are exempt from the inside-wall error.
        const bool edgeExit =
            meaning.kind == spawns::Kind::Exit && (c == 0 || c == Columns - 1 || r == 0 || r == Rows - 1);
        if (spawns::needsFloor(code) && !edgeExit && base(s, c, r) > LastFloor)
          report.error(Report::Check::InsideWall, stage_.where(s, c, r),
                       "the " + codeName(code) + " is inside a wall (tile " + std::to_string(base(s, c, r)) + ")", s, c,
                       r);
        // A wall-mounted object on the bottom row has no cell below to be worked from; the r + 1
        // read happens only when r is above the bottom row.
        if (spawns::wallMounted(code) && (r == Rows - 1 || base(s, c, r + 1) > LastFloor))
          report.warning(Report::Check::Unworkable, stage_.where(s, c, r),
                         "the " + codeName(code) +
                             " cannot be worked: the player does it from the cell below, facing up, and "
                             "that cell is not floor",
                         s, c, r);
        if (meaning.kind == spawns::Kind::Passage && passageTarget(s) < 0)
          report.error(Report::Check::PassageNowhere, stage_.where(s, c, r),
                       "the passage leads nowhere: no screen of another layer lies at grid " +
                           std::to_string(screens_[static_cast<std::size_t>(s)].gridX) + "," +
                           std::to_string(screens_[static_cast<std::size_t>(s)].gridY),
                       s, c, r);
      }
}

void StageChecker::checkPaths(Report& report) {
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s) {
    std::set<int> owners;
    const std::vector<SoldierPath>& paths = screens_[static_cast<std::size_t>(s)].paths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const SoldierPath& path = paths[i];
      // owner is a cell id, row * Columns + column: id 2 * Columns + 3 gives column 3, row 2.
      const int column = path.owner % Columns;
      const int row = path.owner / Columns;
      // An id at or beyond Cells gives a row below the screen.
      if (row >= Rows) {
        report.error(Report::Check::PathOwner, stage_.where(s),
                     "path " + std::to_string(i) + " belongs to cell id " + std::to_string(path.owner) +
                         ", which lies below the screen",
                     s);
        continue;
      }
      const std::string where = stage_.where(s, column, row);
      const int code = spawn(s, column, row);
      if (!spawns::isSoldier(code)) {
        report.error(Report::Check::PathOwner, where,
                     "a soldier path starts here, but the cell holds no soldier" +
                         (code ? " (it holds the " + codeName(code) + ")" : std::string()),
                     s, column, row);
        continue;
      }
      // The first path listed for a soldier is kept; later ones only get this warning and are not
      // walked.
      if (!owners.insert(path.owner).second) {
        report.warning(Report::Check::DuplicatePath, where, "the soldier has a second path, which the game never uses",
                       s, column, row);
        continue;
      }
      // Walk the route as the soldier does, round after round: a route
      // that does not come back to its start drifts until it meets a wall.
      int x = column, y = row;
      int dx = 0, dy = 0;
      // Works out the net displacement of one round; step bytes 4 and above are not moves and are
      // skipped, both here and in the walk below.
      for (std::uint8_t step : path.steps)
        if (step < 4) {
          dx += StepX[step];
          dy += StepY[step];
        }
      // A closed route is walked once. A drifting one moves at least one tile in x or y each
      // round, so Columns + Rows rounds always carry it past the screen edge, and it is always
      // reported.
      const int rounds = (dx == 0 && dy == 0) ? 1 : Columns + Rows;
      bool blocked = false;
      for (int round = 0; round < rounds && !blocked; ++round)
        for (std::size_t k = 0; k < path.steps.size() && !blocked; ++k) {
          const std::uint8_t step = path.steps[k];
          if (step >= 4) continue;
          const int nx = x + StepX[step], ny = y + StepY[step];
          const bool outside = nx < 0 || ny < 0 || nx >= Columns || ny >= Rows;
          // The outside test comes first, so base is never read off the screen.
          if (outside || base(s, nx, ny) > LastFloor) {
            std::string what = "the soldier's path walks into " +
                               (outside ? std::string("the screen edge")
                                        : "a wall (tile " + std::to_string(base(s, nx, ny)) + ") at cell " +
                                              std::to_string(nx) + "," + std::to_string(ny)) +
                               " on step " + std::to_string(k);
            // round > 0 only happens for a drifting route, because a closed one is walked once, so
            // the message names the offset.
            if (round > 0)
              what += " of round " + std::to_string(round + 1) + ": the route ends " + std::to_string(dx) + "," +
                      std::to_string(dy) + " tiles from where it starts, so every round takes the soldier further";
            report.error(Report::Check::PathIntoWall, where, what, s, column, row);
            blocked = true;
          }
          x = nx;
          y = ny;
        }
    }
  }
}

void StageChecker::checkEdges(Report& report) {
  for (int s = 0; s < static_cast<int>(screens_.size()); ++s)
    for (int edge = LeftEdge; edge <= BottomEdge; ++edge) {
      // Edges with an exit strip, or with a neighbouring screen on the same layer, are not open
      // edges.
      if (exitStrip_[static_cast<std::size_t>(s)][static_cast<std::size_t>(edge)] ||
          neighbour(s, static_cast<Edge>(edge)) >= 0)
        continue;
      std::vector<int> open;
      const bool vertical = edge == LeftEdge || edge == RightEdge;
      const int count = vertical ? Rows : Columns;
      for (int i = 0; i < count; ++i) {
        const int c = vertical ? (edge == LeftEdge ? 0 : Columns - 1) : i;
        const int r = vertical ? i : (edge == TopEdge ? 0 : Rows - 1);
        if (base(s, c, r) <= LastFloor) open.push_back(i);
      }
      if (open.empty()) continue;
      // The finding points at the first open cell, e.g. a left edge open at rows 3 and 4 points at
      // 0,3.
      const int c = vertical ? (edge == LeftEdge ? 0 : Columns - 1) : open.front();
      const int r = vertical ? open.front() : (edge == TopEdge ? 0 : Rows - 1);
      report.warning(Report::Check::OpenEdge, stage_.where(s, c, r),
                     std::string("the ") + edgeName(edge) + " edge is open at " + (vertical ? "rows " : "columns ") +
                         list(open) + " but no screen lies beyond it; the player stops there",
                     s, c, r);
    }
}

bool StageChecker::checkReachability(Report& report) {
  int startColumn = -1, startRow = -1;
  // Uses the same column-major scan as checkStart, so the walk starts from the start that check
  // accepted.
  for (int c = 0; c < Columns && startColumn < 0; ++c)
    for (int r = 0; r < Rows && startColumn < 0; ++r)
      if (spawn(0, c, r) == spawns::PlayerStartCode) {
        startColumn = c;
        startRow = r;
      }
  // Without a start, or with the player stuck in a wall, the findings
  // above already say why; walking from there would only repeat them.
  if (startColumn < 0 || !walkable(0, 0, startColumn, startRow)) return false;

  const int count = static_cast<int>(screens_.size());
  // One id per screen, flag combination and cell: flags run from 0 to 3 (DoorsOpen | LasersOff),
  // so screen 2 with both flags at cell index k is (2 * 4 + 3) * Cells + k = 11 * Cells + k.
  auto stateOf = [](int screen, int flags, int column, int row) {
    return (static_cast<std::size_t>(screen) * FlagStates + static_cast<std::size_t>(flags)) * Cells +
           static_cast<std::size_t>(StageScreen::index(column, row));
  };
  struct State {
    int screen, flags, column, row;
  };
  std::vector<bool> seen(static_cast<std::size_t>(count) * FlagStates * Cells, false);
  std::vector<bool> screenReached(static_cast<std::size_t>(count), false);
  std::deque<State> queue;
  // Each state is queued once; OR-ing f into the routes_ flags records every switch state in which
  // the screen is reached.
  auto visit = [&](int s, int f, int c, int r) {
    const std::size_t id = stateOf(s, f, c, r);
    if (seen[id]) return;
    seen[id] = true;
    screenReached[static_cast<std::size_t>(s)] = true;
    routes_[static_cast<std::size_t>(s)].flags |= f;
    queue.push_back({s, f, c, r});
  };
  // Arrivals are stored without duplicates even when the state was already seen, so a cell reached
  // from two directions keeps both entries.
  auto arrive = [&](int s, int f, int c, int r, int from) {
    std::vector<ScreenRoutes::Arrival>& arrivals = routes_[static_cast<std::size_t>(s)].arrivals;
    const ScreenRoutes::Arrival arrival{c, r, from};
    if (std::find(arrivals.begin(), arrivals.end(), arrival) == arrivals.end()) arrivals.push_back(arrival);
    visit(s, f, c, r);
  };
  // The key joins screen, cell and message, so the same trap found from many states is reported
  // once.
  std::set<std::string> traps;
  auto trap = [&](int s, int c, int r, const std::string& what) {
    if (traps.insert(std::to_string(s) + ":" + std::to_string(c) + ":" + std::to_string(r) + what).second)
      report.error(Report::Check::ArrivalInWall, stage_.where(s, c, r), what, s, c, r);
  };

  // Scanners open doors only on stages listed in KeycardLocks.
  const bool scannersOpen = std::any_of(std::begin(KeycardLocks), std::end(KeycardLocks),
                                        [&](const KeycardLock& lock) { return lock.stage == stage_.number; });
  bool endReached = false;
  visit(0, 0, startColumn, startRow);
  while (!queue.empty()) {
    const State at = queue.front();
    queue.pop_front();
    const int s = at.screen, f = at.flags, c = at.column, r = at.row;
    const int code = spawn(s, c, r);

    // Things on a wall face are worked from the cell below them.
    if ((spawns::endsStage(code) && !spawns::wallMounted(code)) ||
        (r > 0 && spawns::endsStage(spawn(s, c, r - 1)) && spawns::wallMounted(spawn(s, c, r - 1))))
      endReached = true;
    const auto& clearing = clearingStrip_[static_cast<std::size_t>(s)];
    // Standing on any border cell of an edge whose strip came from a clearing exit also ends the
    // stage.
    if ((c == 0 && clearing[LeftEdge]) || (c == Columns - 1 && clearing[RightEdge]) || (r == 0 && clearing[TopEdge]) ||
        (r == Rows - 1 && clearing[BottomEdge]))
      endReached = true;

    for (int d = 0; d < 4; ++d) {
      const int nc = c + StepX[d], nr = r + StepY[d];
      // Steps keep the current flags; walkable refuses a step into a closed door or a live laser.
      if (nc >= 0 && nr >= 0 && nc < Columns && nr < Rows && walkable(s, f, nc, nr)) visit(s, f, nc, nr);
    }

    // Working a switch queues the same cell with new flags, so the walk then retries every cell
    // those flags opened.
    if (code == spawns::LaserSwitchCode) visit(s, f | DoorsOpen | LasersOff, c, r);
    // A scanner is worked from the cell below it; it opens doors but leaves lasers as they were.
    if (scannersOpen && r > 0 && spawn(s, c, r - 1) == spawns::ScannerCode) visit(s, f | DoorsOpen, c, r);

    if (code == spawns::PassageCode) {
      const int target = passageTarget(s);
      if (target >= 0) {
        // The player lands on the target's last passage in spawn
        // order, or stays where it stood when there is none.
        int ac = c, ar = r;
        // Cells are scanned column by column, so the last passage is the one with the highest
        // column, then the highest row.
        for (int tc = 0; tc < Columns; ++tc)
          for (int tr = 0; tr < Rows; ++tr)
            if (spawn(target, tc, tr) == spawns::PassageCode) {
              ac = tc;
              ar = tr;
            }
        // The arrival always carries DoorsOpen, whatever f was, and the landing cell is judged
        // with that flag.
        if (walkable(target, DoorsOpen, ac, ar))
          arrive(target, DoorsOpen, ac, ar, ScreenRoutes::ByPassage);
        else
          trap(s, c, r,
               "the passage puts the player inside a wall at cell " + std::to_string(ac) + "," + std::to_string(ar) +
                   " of screen " + std::to_string(target) + " (it has no passage of its own to land on)");
      }
    }

    const auto& strip = exitStrip_[static_cast<std::size_t>(s)];
    // Standing on an exit-strip edge cell marks that edge as one by which the screen can be left.
    for (int edge = LeftEdge; edge <= BottomEdge; ++edge)
      if (strip[static_cast<std::size_t>(edge)] && onEdge(edge, c, r))
        routes_[static_cast<std::size_t>(s)].leaves[static_cast<std::size_t>(edge)] = true;
    struct Crossing {
      bool on;
      Edge edge;
      int column, row;
    };
    // Indexed by Edge: leaving by the right arrives by the target's left edge, and the arrival
    // records that edge.
    static constexpr Edge OppositeEdge[] = {RightEdge, LeftEdge, BottomEdge, TopEdge};
    // A corner cell sets two of these, so it can cross in two directions.
    const Crossing crossings[] = {
        {c == 0, LeftEdge, Columns - 1, r},
        {c == Columns - 1, RightEdge, 0, r},
        {r == 0, TopEdge, c, Rows - 1},
        {r == Rows - 1, BottomEdge, c, 0},
    };
    for (const Crossing& x : crossings) {
      // An edge with an exit strip is an exit, not a way into the neighbour.
      if (!x.on || strip[static_cast<std::size_t>(x.edge)]) continue;
      const int target = neighbour(s, x.edge);
      if (target < 0) continue;
      // Crossing an edge drops the switch flags: the landing cell is checked and queued with flags
      // 0.
      if (walkable(target, 0, x.column, x.row)) {
        routes_[static_cast<std::size_t>(s)].leaves[static_cast<std::size_t>(x.edge)] = true;
        arrive(target, 0, x.column, x.row, OppositeEdge[x.edge]);
      } else
        trap(s, c, r,
             std::string("leaving by the ") + edgeName(x.edge) + " edge here puts the player inside a wall (tile " +
                 std::to_string(base(target, x.column, x.row)) + ") at cell " + std::to_string(x.column) + "," +
                 std::to_string(x.row) + " of screen " + std::to_string(target));
    }
  }

  for (int s = 0; s < count; ++s)
    if (!screenReached[static_cast<std::size_t>(s)])
      report.error(Report::Check::UnreachableScreen, stage_.where(s),
                   "the player cannot walk to this screen from the start", s);

  if (!endReached) {
    int ways = 0;
    // Counts every ending object on every screen, only to choose between the two messages.
    for (const StageScreen& screen : screens_)
      for (std::uint8_t code : screen.spawn) ways += spawns::endsStage(code) ? 1 : 0;
    report.error(Report::Check::NoWayToEnd, {},
                 ways == 0 ? "the stage has no way to end it: no clearing exit, max-health item, keycard or gate switch"
                           : "none of the stage's " + std::to_string(ways) +
                                 " ways to end it (clearing exit, max-health item, keycard, gate switch) can be "
                                 "reached from the start");
  }
  // True tells run that routes_ is filled, so fairness may use it.
  return true;
}
