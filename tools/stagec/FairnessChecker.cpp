#include "FairnessChecker.h"

#include "SpawnTable.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <functional>
#include <map>
#include <queue>
#include <set>

namespace {

using namespace screen_cells;

constexpr int LastFloor = tile_code::LastFloor;

// A step from one hiding cell onto another costs more than any route's length.
constexpr int RunCost = Cells;

std::string cellText(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

std::string list(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

bool isEnemy(int code) {
  const spawns::Kind kind = spawns::code(code).kind;
  return kind == spawns::Kind::Soldier || kind == spawns::Kind::Sentinel || kind == spawns::Kind::Cannon;
}

const tile_code::ArrowTile* arrowOf(int code) {
  for (const tile_code::ArrowTile& arrow : tile_code::ArrowTiles)
    if (arrow.code == code) return &arrow;
  return nullptr;
}

bool isWayMark(int code) {
  return std::find(std::begin(tile_code::WayMarkCodes), std::end(tile_code::WayMarkCodes), code) !=
         std::end(tile_code::WayMarkCodes);
}

const char* arrowWord(const tile_code::ArrowTile& arrow) {
  return arrow.dy < 0 ? "up" : arrow.dy > 0 ? "down" : arrow.dx < 0 ? "left" : "right";
}

std::string arrivalText(int from) {
  if (from == ScreenRoutes::ByPassage) return "arrives through the passage";
  return std::string("arrives from the ") + edgeName(from) + " edge";
}

}  // namespace

FairnessChecker::FairnessChecker(const CompiledStage& stage, const std::vector<ScreenRoutes>& routes)
    : stage_(stage), screens_(stage.file.screens), routes_(routes) {}

void FairnessChecker::run(Report& report) {
  for (int s = 0; s < static_cast<int>(screens_.size()) && s < static_cast<int>(routes_.size()); ++s) {
    const ScreenRoutes& routes = routes_[static_cast<std::size_t>(s)];
    const bool reached = s == 0 || !routes.arrivals.empty();
    if (!reached) continue;
    checkArrivals(s, report);
    checkHiddenEnemies(s, report);
    checkHiddenRoutes(s, report);
    checkConveyors(s, report);
    checkArrows(s, report);
    checkExitSigns(s, report);
  }
}

bool FairnessChecker::hides(int s, int column, int row) const {
  const int code = overlay(screen(s), column, row);
  if (code == 0) return false;
  // Without the tileset pictures (a built file) nothing can be judged hidden.
  const std::size_t tileset = screen(s).tileset;
  if (tileset >= stage_.overlayHides.size()) return false;
  return stage_.overlayHides[tileset][static_cast<std::size_t>(code)];
}

std::vector<FairnessChecker::Enemy> FairnessChecker::enemies(int s) const {
  std::vector<Enemy> found;
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const int code = spawn(screen(s), c, r);
      if (!isEnemy(code)) continue;
      Enemy enemy{{c, r}, code, {}};
      if (spawns::isSoldier(code)) {
        // The first path that starts on his cell is the one he walks; one
        // round of it, up to the first step the walls refuse.
        const int owner = Columns * r + c;
        for (const SoldierPath& path : screen(s).paths) {
          if (path.owner != owner) continue;
          int x = c, y = r;
          for (std::uint8_t step : path.steps) {
            if (step >= 4) continue;
            x += StepX[step];
            y += StepY[step];
            if (!inside(x, y) || base(screen(s), x, y) > LastFloor) break;
            enemy.patrol.push_back({x, y});
          }
          break;
        }
      }
      found.push_back(std::move(enemy));
    }
  return found;
}

std::string FairnessChecker::enemyName(const Enemy& enemy) const {
  return std::string(spawns::code(enemy.code).name) + " (spawn code " + std::to_string(enemy.code) + ")";
}

// An enemy within a few tiles of an arrival fires or walks into the player
// before the player has seen the screen. Distance runs over floor, around the
// walls, water and railings that stop shots and feet alike (a soldier behind
// a wall or across a canal three tiles away cannot reach the player at once),
// with diagonal steps counting one.
void FairnessChecker::checkArrivals(int s, Report& report) const {
  const std::vector<Enemy> all = enemies(s);
  if (all.empty()) return;
  struct Near {
    int distance = std::numeric_limits<int>::max();
    ScreenRoutes::Arrival arrival;
    Cell point;
    bool onPatrol = false;
  };
  std::vector<Near> nearest(all.size());
  for (const ScreenRoutes::Arrival& arrival : routes_[static_cast<std::size_t>(s)].arrivals) {
    std::array<int, Cells> distance;
    distance.fill(-1);
    std::deque<Cell> queue{{arrival.column, arrival.row}};
    distance[at(arrival.column, arrival.row)] = 0;
    while (!queue.empty()) {
      const Cell cell = queue.front();
      queue.pop_front();
      const int d = distance[at(cell.column, cell.row)];
      if (d == ArrivalDistance) continue;
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
          const int c = cell.column + dc, r = cell.row + dr;
          if (!inside(c, r) || distance[at(c, r)] >= 0 || base(screen(s), c, r) > LastFloor) continue;
          distance[at(c, r)] = d + 1;
          queue.push_back({c, r});
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      auto consider = [&](Cell point, bool onPatrol) {
        const int d = distance[at(point.column, point.row)];
        if (d >= 0 && d < nearest[i].distance) nearest[i] = {d, arrival, point, onPatrol};
      };
      consider(all[i].at, false);
      for (Cell point : all[i].patrol) consider(point, true);
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Near& n = nearest[i];
    if (n.distance > ArrivalDistance) continue;
    const Enemy& e = all[i];
    const std::string tiles = n.distance == 1 ? "1 tile" : std::to_string(n.distance) + " tiles";
    const std::string arrival = "cell " + cellText(n.arrival.column, n.arrival.row);
    std::string how;
    if (n.onPatrol && n.distance == 0)
      how = " patrols across " + arrival;
    else if (n.onPatrol)
      how = " patrols to cell " + cellText(n.point.column, n.point.row) + ", " + tiles + " from " + arrival;
    else
      how = (n.distance == 0 ? " stands on " : " stands " + tiles + " from ") + arrival;
    const std::string what = "the " + enemyName(e) + how + ", where the player " + arrivalText(n.arrival.from) +
                             "; it can hit the player before he has seen it (keep enemies more than " +
                             std::to_string(ArrivalDistance) + " tiles from arrivals)";
    report.warning(Report::Check::EnemyAtArrival, stage_.where(s, e.at.column, e.at.row), what, s, e.at.column,
                   e.at.row);
  }
}

void FairnessChecker::checkHiddenEnemies(int s, Report& report) const {
  for (const Enemy& e : enemies(s)) {
    const Cell* hidden = hides(s, e.at.column, e.at.row) ? &e.at : nullptr;
    for (const Cell& point : e.patrol)
      if (!hidden && hides(s, point.column, point.row)) hidden = &point;
    if (!hidden) continue;
    const int code = overlay(screen(s), hidden->column, hidden->row);
    const std::string where =
        hidden == &e.at ? std::string("its cell") : "cell " + cellText(hidden->column, hidden->row) + " of its patrol";
    report.warning(Report::Check::HiddenEnemy, stage_.where(s, e.at.column, e.at.row),
                   "the " + enemyName(e) + " is drawn under the overlay tile " + std::to_string(code) + " on " + where +
                       ": the player cannot see it until it fires",
                   s, e.at.column, e.at.row);
  }
}

std::vector<FairnessChecker::Portal> FairnessChecker::portals(int s) const {
  const ScreenRoutes& routes = routes_[static_cast<std::size_t>(s)];
  const StageScreen& here = screen(s);
  std::vector<Portal> found;
  for (int edge = LeftEdge; edge <= BottomEdge; ++edge) {
    const bool entered = std::any_of(routes.arrivals.begin(), routes.arrivals.end(),
                                     [edge](const ScreenRoutes::Arrival& a) { return a.from == edge; });
    if (!entered && !routes.leaves[static_cast<std::size_t>(edge)]) continue;
    Portal portal{std::string("the ") + edgeName(edge) + " edge", {}};
    for (int i = 0; i < edgeLength(edge); ++i) {
      const int c = edgeColumn(edge, i), r = edgeRow(edge, i);
      if (walkable(here, routes.flags, c, r)) portal.cells.push_back({c, r});
    }
    if (!portal.cells.empty()) found.push_back(std::move(portal));
  }
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const int code = spawn(here, c, r);
      const spawns::Code& meaning = spawns::code(code);
      const bool edgeExit =
          meaning.kind == spawns::Kind::Exit && (c == 0 || r == 0 || c == Columns - 1 || r == Rows - 1);
      const bool wanted = meaning.kind == spawns::Kind::Passage || (s == 0 && code == spawns::PlayerStartCode) ||
                          (meaning.kind == spawns::Kind::Exit && !edgeExit) || meaning.endsStage;
      if (!wanted) continue;
      // Wall-mounted things are worked from the cell below.
      const int wr = meaning.wallMounted ? r + 1 : r;
      if (wr >= Rows || !walkable(here, routes.flags, c, wr)) continue;
      found.push_back({"the " + std::string(meaning.name) + " at " + cellText(c, r), {{c, wr}}});
    }
  return found;
}

// Must a route cross under the overlay for more than one tile? For each two
// ways on and off the screen, find the route that steps from one hiding
// overlay cell straight onto another the fewest times (and of those the
// shortest, which names the place); when even that route does so, every
// route does, and the player vanishes on the way.
void FairnessChecker::checkHiddenRoutes(int s, Report& report) const {
  const std::vector<Portal> ways = portals(s);
  const int flags = routes_[static_cast<std::size_t>(s)].flags;
  const StageScreen& here = screen(s);
  std::set<std::size_t> reported;
  for (std::size_t a = 0; a < ways.size(); ++a)
    for (std::size_t b = a + 1; b < ways.size(); ++b) {
      std::array<int, Cells> cost;
      std::array<int, Cells> parent;
      cost.fill(std::numeric_limits<int>::max());
      parent.fill(-1);
      using Entry = std::pair<int, std::size_t>;  // cost, cell
      std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
      for (const Cell& cell : ways[a].cells) {
        cost[at(cell.column, cell.row)] = 0;
        queue.push({0, at(cell.column, cell.row)});
      }
      while (!queue.empty()) {
        const auto [reached, id] = queue.top();
        queue.pop();
        if (reached > cost[id]) continue;
        const int c = static_cast<int>(id) / Rows, r = static_cast<int>(id) % Rows;
        const bool covered = hides(s, c, r);
        for (int d = 0; d < 4; ++d) {
          const int nc = c + StepX[d], nr = r + StepY[d];
          if (!inside(nc, nr) || !walkable(here, flags, nc, nr)) continue;
          const int step = covered && hides(s, nc, nr) ? RunCost : 1;
          const std::size_t next = at(nc, nr);
          if (cost[id] + step >= cost[next]) continue;
          cost[next] = cost[id] + step;
          parent[next] = static_cast<int>(id);
          queue.push({cost[next], next});
        }
      }
      std::size_t end = Cells;
      for (const Cell& cell : ways[b].cells) {
        const std::size_t id = at(cell.column, cell.row);
        if (cost[id] != std::numeric_limits<int>::max() && (end == Cells || cost[id] < cost[end])) end = id;
      }
      if (end == Cells || cost[end] < RunCost) continue;
      // The first covered cell of the first run on that route names the place.
      std::vector<std::size_t> route{end};
      while (parent[route.back()] >= 0) route.push_back(static_cast<std::size_t>(parent[route.back()]));
      std::reverse(route.begin(), route.end());
      auto coveredAt = [&](std::size_t id) {
        return hides(s, static_cast<int>(id) / Rows, static_cast<int>(id) % Rows);
      };
      std::size_t first = route.front();
      for (std::size_t i = 0; i + 1 < route.size(); ++i)
        if (coveredAt(route[i]) && coveredAt(route[i + 1])) {
          first = route[i];
          break;
        }
      if (!reported.insert(first).second) continue;
      const int c = static_cast<int>(first) / Rows, r = static_cast<int>(first) % Rows;
      report.warning(Report::Check::HiddenRoute, stage_.where(s, c, r),
                     "every route between " + ways[a].name + " and " + ways[b].name +
                         " walks under the overlay for more than a tile (here under tile " +
                         std::to_string(overlay(here, c, r)) + "): the player vanishes on his way",
                     s, c, r);
    }
}

// A belt's push is added to the player's walk before the edge is tested. One
// pushing toward an exit edge can carry the step past the edge's last pixel,
// which the edge refuses, so holding toward the exit does nothing. One
// pushing along the edge only hurts where its run reaches the screen's
// corner: it holds the player there, touching two edges at once, which leads
// nowhere unless a screen lies diagonally beyond. (A belt pushing away from
// an edge is a one-way current, a design of its own.)
void FairnessChecker::checkConveyors(int s, Report& report) const {
  const StageScreen& here = screen(s);
  if (here.tileset != tile_code::IndoorTileset) return;
  auto pushAt = [&here](int column, int row) -> const tile_code::ConveyorRow* {
    const int code = base(here, column, row);
    if (!tile_code::isConveyor(code)) return nullptr;
    for (const tile_code::ConveyorRow& push : tile_code::ConveyorRows)
      if (code <= push.lastCode) return &push;
    return nullptr;
  };
  for (int edge = LeftEdge; edge <= BottomEdge; ++edge) {
    if (!routes_[static_cast<std::size_t>(s)].leaves[static_cast<std::size_t>(edge)]) continue;
    const bool side = edge == LeftEdge || edge == RightEdge;
    std::vector<int> toward, along;
    for (int i = 0; i < edgeLength(edge); ++i) {
      const tile_code::ConveyorRow* push = pushAt(edgeColumn(edge, i), edgeRow(edge, i));
      if (!push) continue;
      const int dot = push->dx * EdgeDx[edge] + push->dy * EdgeDy[edge];
      if (dot > 0) toward.push_back(i);
      if (dot != 0) continue;
      // Along the edge: does the run carry on, pushing the same way, into the corner?
      const int step = side ? push->dy : push->dx;
      int j = i;
      while (j >= 0 && j < edgeLength(edge) && pushAt(edgeColumn(edge, j), edgeRow(edge, j)) == push) j += step;
      if (j < 0 || j >= edgeLength(edge)) along.push_back(i);
    }
    if (toward.empty() && along.empty()) continue;
    const int first =
        std::min(toward.empty() ? edgeLength(edge) : toward.front(), along.empty() ? edgeLength(edge) : along.front());
    const int c = edgeColumn(edge, first), r = edgeRow(edge, first);
    const std::string cells = side ? "rows " : "columns ";
    std::string what = std::string("the ") + edgeName(edge) + " edge leads on, but ";
    if (!toward.empty())
      what += "conveyors on it (" + cells + list(toward) +
              ") push toward it: the push can carry the player's step past the edge, which refuses it, so holding "
              "toward the exit does nothing";
    if (!toward.empty() && !along.empty()) what += "; and ";
    if (!along.empty())
      what += "conveyors along it (" + cells + list(along) +
              ") carry the player into the screen's corner and hold him there, where no edge leads on";
    report.warning(Report::Check::ConveyorAtExit, stage_.where(s, c, r), what, s, c, r);
  }
}

// Arrows pointing the same way send the player the same way (often several
// tiles side by side across one gap, or one each side of it): each way the
// arrows point is one way on.
void FairnessChecker::checkArrows(int s, Report& report) const {
  if (stage_.arrowNotes.size() != screens_.size()) return;  // a built file keeps no notes
  if (!stage_.arrowNotes[static_cast<std::size_t>(s)].empty()) return;
  const StageScreen& here = screen(s);
  std::vector<std::pair<const tile_code::ArrowTile*, std::vector<Cell>>> ways;
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const tile_code::ArrowTile* arrow = arrowOf(base(here, c, r));
      if (!arrow) continue;
      auto way = std::find_if(ways.begin(), ways.end(), [arrow](const auto& w) { return w.first == arrow; });
      if (way == ways.end()) way = ways.insert(ways.end(), {arrow, {}});
      way->second.push_back({c, r});
    }
  if (ways.size() < 2) return;
  std::string shown;
  for (const auto& [arrow, cells] : ways) {
    shown += (shown.empty() ? "" : "; ") + std::string(arrowWord(*arrow)) + " at ";
    for (std::size_t i = 0; i < cells.size(); ++i) shown += (i ? " " : "") + cellText(cells[i].column, cells[i].row);
  }
  const Cell second = ways[1].second.front();
  report.warning(Report::Check::SeveralArrows, stage_.where(s, second.column, second.row),
                 "the screen's exit arrows point " + std::to_string(ways.size()) + " ways (" + shown +
                     ") and nothing says which is the way on; keep one, or give the screen a note whose "
                     "\"arrows\" property says why",
                 s, second.column, second.row);
}

// Every edge the player can leave by needs something drawn at it: an arrow
// pointing there, stairs, a hatch or a doorway, a gap in the wall along the
// edge that no overlay hides, or a path of its own floor leading to it.
void FairnessChecker::checkExitSigns(int s, Report& report) const {
  const StageScreen& here = screen(s);
  const ScreenRoutes& routes = routes_[static_cast<std::size_t>(s)];
  std::map<int, int> floorCount;
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r)
      if (base(here, c, r) <= LastFloor) ++floorCount[base(here, c, r)];
  int commonest = -1;
  for (const auto& [code, count] : floorCount)
    if (commonest < 0 || count > floorCount[commonest]) commonest = code;

  constexpr int Reach = 3;  // how far in from the edge a sign may stand
  for (int edge = LeftEdge; edge <= BottomEdge; ++edge) {
    if (!routes.leaves[static_cast<std::size_t>(edge)]) continue;
    std::vector<int> open;
    bool wall = false, visibleGap = false, path = false;
    for (int i = 0; i < edgeLength(edge); ++i) {
      const int c = edgeColumn(edge, i), r = edgeRow(edge, i);
      if (!walkable(here, routes.flags, c, r)) {
        // A corner wall alone makes no gap: a room open along a whole side
        // shows no opening, only more room.
        wall = wall || (i > 0 && i < edgeLength(edge) - 1);
        continue;
      }
      open.push_back(i);
      visibleGap = visibleGap || !hides(s, c, r);
      path = path || (base(here, c, r) <= LastFloor && base(here, c, r) != commonest);
    }
    if (open.empty()) continue;
    bool sign = false;
    for (int c = 0; c < Columns && !sign; ++c)
      for (int r = 0; r < Rows && !sign; ++r) {
        const int depth = edge == LeftEdge    ? c
                          : edge == RightEdge ? Columns - 1 - c
                          : edge == TopEdge   ? r
                                              : Rows - 1 - r;
        if (depth >= Reach) continue;
        const int along = edge == LeftEdge || edge == RightEdge ? r : c;
        if (along < open.front() - 1 || along > open.back() + 1) continue;
        const int code = base(here, c, r);
        const tile_code::ArrowTile* arrow = arrowOf(code);
        sign = isWayMark(code) || (arrow && arrow->dx == EdgeDx[edge] && arrow->dy == EdgeDy[edge]);
      }
    if (sign || (wall && visibleGap) || path) continue;
    const int c = edgeColumn(edge, open.front()), r = edgeRow(edge, open.front());
    const bool side = edge == LeftEdge || edge == RightEdge;
    report.warning(Report::Check::UnmarkedExit, stage_.where(s, c, r),
                   std::string("the ") + edgeName(edge) + " edge leads on (" + (side ? "rows " : "columns ") +
                       list(open) +
                       " open) but nothing is drawn at it: no arrow pointing there, no stairs, hatch or "
                       "doorway, no gap in a wall that no overlay hides, no path of its own floor",
                   s, c, r);
  }
}
