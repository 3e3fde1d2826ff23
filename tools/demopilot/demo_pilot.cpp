// varnel-demo-pilot: plays the real game from the first frame of the title by
// following a route file, reading the game's own state every frame, and writes
// the buttons it pressed as an input log for varnel-replay. Because it steers by
// the state (where the player stands, which soldiers live), a route keeps working
// when a stage's details change; only the waypoints have to be right.
#include <SDL.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ToolMain.h"
#include "core/AtomicFile.h"
#include "core/Button.h"
#include "core/Game.h"
#include "core/Scene.h"
#include "replay/ReplayHarness.h"
#include "info/StageInfo.h"
#include "stage/Stage.h"

namespace {

using nlohmann::json;

constexpr int StuckFrames = 240;  // a command that moves nothing for this long has failed
constexpr int HuntFrames = 3000;  // a hunt that has not won by then has failed
constexpr int GoFrames = 3000;    // a walk that has not arrived by then never will
constexpr int AlignSlack = 3;     // pixels off a soldier's line that still make a hit

struct Command {
  std::string file;
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

struct Buttons {
  bool up = false, down = false, left = false, right = false, fire = false, start = false;
};

// Reads a route file into commands; `include FILE` reads another route file
// (relative to the including one) in its place, so the whole-game demo is the
// stages' own routes in a row.
bool readRoute(const std::filesystem::path& path, std::vector<Command>& out, std::string& error, int depth = 0) {
  std::ifstream in(path);
  if (!in) {
    error = path.string() + ": cannot be read";
    return false;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Command c;
    c.file = path.string();
    c.line = line;
    if (!(words >> c.verb)) continue;
    std::string w;
    while (words >> w) c.args.push_back(w);
    static const char* const verbs[] = {"title", "map", "go",   "goy",    "edge", "face",   "fire",
                                        "wait",  "at",  "hunt", "finish", "stop", "include"};
    bool known = false;
    for (const char* v : verbs) known = known || c.verb == v;
    const std::string where = path.string() + ":" + std::to_string(line) + ": ";
    if (!known) {
      error =
          where +
          "expected a command (title, map, go, goy, edge, face, fire, wait, at, hunt, finish, stop, include), found '" +
          c.verb + "'";
      return false;
    }
    if (c.verb == "stop") return true;  // the rest of the file is a route still being worked on
    if (c.verb == "include") {
      if (c.args.size() != 1) {
        error = where + "include takes one route file";
        return false;
      }
      if (depth >= 8) {
        error = where + "includes nested too deep (a file including itself?)";
        return false;
      }
      if (!readRoute(path.parent_path() / c.args[0], out, error, depth + 1)) return false;
      continue;
    }
    out.push_back(std::move(c));
  }
  return true;
}

class Pilot {
 public:
  explicit Pilot(Game& game) : game_(game) {}

  // Runs one command to its end; false with a message when it cannot.
  bool run(const Command& c, std::string& error) {
    const std::string where = "line " + std::to_string(c.line) + " (" + c.verb + "): ";
    auto number = [&](size_t i, int fallback) { return i < c.args.size() ? std::atoi(c.args[i].c_str()) : fallback; };
    if (c.verb == "title") return title(where, error);
    if (c.verb == "map") return mapWalk(c.args.empty() ? "" : c.args[0], where, error);
    // Every other command plays in a stage: wait out the map's scene change first.
    if (c.verb != "finish" && c.verb != "wait" && !waitScene("Stage", 600, where, error)) return false;
    if (c.verb == "go" || c.verb == "goy") return go(number(0, 0), number(1, 0), c.verb == "goy", where, error);
    if (c.verb == "edge") return edge(c.args.empty() ? ' ' : c.args[0][0], where, error);
    if (c.verb == "face") return face(c.args.empty() ? ' ' : c.args[0][0], where, error);
    if (c.verb == "fire") return fire(number(0, 1), where, error);
    if (c.verb == "wait") {
      for (int i = number(0, 1); i > 0; --i) step({});
      return true;
    }
    if (c.verb == "at") return at(number(0, 0), where, error);
    if (c.verb == "hunt") {
      if (!c.args.empty() && c.args[0] != "all") {
        error = where + "expected nothing (soldiers) or 'all' (soldiers, sentinels, cannons and targets)";
        return false;
      }
      return hunt(!c.args.empty(), where, error);
    }
    if (c.verb == "finish") return finish(where, error);
    error = where + "unknown command";
    return false;
  }

  // Where the game stands, for the progress lines.
  std::string where() const {
    const json s = state();
    std::string out = scene();
    int x = 0, y = 0;
    if (s.contains("screen")) out += " screen " + s["screen"].dump();
    if (playerCentre(s, x, y)) out += " player " + std::to_string(x) + "," + std::to_string(y);
    if (s.contains("walker")) out += " walker " + s["walker"].dump();
    return out;
  }

  const std::vector<Buttons>& log() const { return log_; }
  int64_t frames() const { return static_cast<int64_t>(log_.size()); }

 private:
  json state() const {
    json out = json::object();
    if (game_.currentScene()) game_.currentScene()->describe(out);
    return out;
  }
  std::string scene() const { return game_.currentScene() ? game_.currentScene()->name() : ""; }

  void step(const Buttons& b) {
    game_.pollInput();
    game_.setButton(Button::Up, b.up);
    game_.setButton(Button::Down, b.down);
    game_.setButton(Button::Left, b.left);
    game_.setButton(Button::Right, b.right);
    game_.setButton(Button::Fire, b.fire);
    game_.setButton(Button::Start, b.start);
    game_.runFrame();
    log_.push_back(b);
    const int screen = game_.currentScene() && scene() == "Stage" ? state().value("screen", -1) : -1;
    if (screen != screen_) {
      screen_ = screen;
      screenEnteredAt_ = frames();
    }
  }

  static Buttons toward(char d) {
    Buttons b;
    b.up = d == 'U';
    b.down = d == 'D';
    b.left = d == 'L';
    b.right = d == 'R';
    return b;
  }

  // Waits (no buttons) until the named scene runs, at most `limit` frames.
  bool waitScene(const std::string& name, int limit, const std::string& where, std::string& error) {
    for (int i = 0; i < limit; ++i) {
      if (scene() == name) return true;
      step({});
    }
    error = where + "the scene " + name + " did not come (still " + scene() + ")";
    return false;
  }

  // From the splash through the title and the story to the map: Start where the
  // title asks for it, Fire to turn the story's pages.
  bool title(const std::string& where, std::string& error) {
    for (int i = 0; i < 6000; ++i) {
      const std::string s = scene();
      if (s == "Map") return true;
      Buttons b;
      if (s == "Title") b.start = (i / 10) % 2 == 0;
      if (s == "Intro") b.fire = true;
      step(b);
    }
    error = where + "the map never came";
    return false;
  }

  // Walks the world map one cell per letter; a letter that enters a stage ends
  // the walk there, in the stage.
  bool mapWalk(const std::string& moves, const std::string& where, std::string& error) {
    if (!waitScene("Map", 600, where, error)) return false;
    for (char d : moves) {
      const json before = state();
      bool started = false;
      for (int i = 0; i < 200; ++i) {
        if (scene() != "Map") return waitScene("Stage", 600, where, error);
        const json s = state();
        const int timer = s.value("stepTimer", 0);
        if (started && timer == 0) break;
        if (timer > 0) started = true;
        step(started ? Buttons{} : toward(d));
      }
      if (!started) {
        error = where + "the walker cannot move " + std::string(1, d) + " from " + before["walker"].dump();
        return false;
      }
    }
    for (int i = 0; i < 4 && scene() == "Map"; ++i) step({});
    if (scene() != "Map") return waitScene("Stage", 600, where, error);
    return true;
  }

  static bool playerCentre(const json& s, int& x, int& y) {
    if (!s.contains("player") || s["player"].is_null()) return false;
    const json& box = s["player"]["box"];
    x = box[0].get<int>() + box[2].get<int>() / 2;
    y = box[1].get<int>() + box[3].get<int>() / 2;
    return true;
  }

  bool stageRunning() const {
    if (scene() != "Stage") return false;
    const json s = state();
    return s.value("endState", 0) == 0;
  }

  // Walks the player's foot-box centre to (x, y): x first (or y first for goy).
  bool go(int tx, int ty, bool yFirst, const std::string& where, std::string& error) {
    int lastX = -1, lastY = -1, still = 0, detour = 0;
    for (int i = 0;; ++i) {
      if (!stageRunning()) return true;
      if (i == GoFrames) {
        error = where + "not there after " + std::to_string(GoFrames) +
                " frames (a belt or a push keeps moving the player?)";
        return false;
      }
      const json s = state();
      int x = 0, y = 0;
      if (!playerCentre(s, x, y)) {
        step({});
        continue;
      }
      if (x == tx && y == ty) return true;
      still = (x == lastX && y == lastY) ? still + 1 : 0;
      if (still > StuckFrames) {
        error = where + "stuck at " + std::to_string(x) + "," + std::to_string(y) + " on screen " + s["screen"].dump() +
                " going to " + std::to_string(tx) + "," + std::to_string(ty);
        return false;
      }
      // Blocked on the chosen axis: side-step on the other one for a while.
      if (still > 1 && detour == 0) detour = 16;
      lastX = x;
      lastY = y;
      bool moveX = yFirst ? (y == ty) : (x != tx);
      if (detour > 0) {
        --detour;
        if (moveX && y != ty)
          moveX = false;
        else if (!moveX && x != tx)
          moveX = true;
      }
      if (moveX)
        step(toward(x < tx ? 'R' : 'L'));
      else
        step(toward(y < ty ? 'D' : 'U'));
    }
  }

  // Walks in one direction until the screen (or the grid layer) changes.
  bool edge(char d, const std::string& where, std::string& error) {
    const int screen = state().value("screen", -1);
    for (int i = 0; i < 600; ++i) {
      if (!stageRunning() || state().value("screen", -1) != screen) {
        step({});
        return true;
      }
      step(toward(d));
    }
    error = where + "no screen change walking " + std::string(1, d);
    return false;
  }

  bool face(char d, const std::string& where, std::string& error) {
    if (d != 'U' && d != 'D' && d != 'L' && d != 'R') {
      error = where + "expected U, D, L or R";
      return false;
    }
    step(toward(d));
    return true;
  }

  // Fires n shots in the facing direction, each after the gun is ready again.
  bool fire(int n, const std::string&, std::string&) {
    for (int shot = 0; shot < n && stageRunning(); ++shot) {
      Buttons b;
      b.fire = true;
      step(b);
      while (stageRunning() && state()["player"].value("cooldown", 0) > 0) step({});
    }
    return true;
  }

  // What a hunt shoots at: soldiers, or with `hunt all` everything that can be shot down.
  static bool quarry(const json& e, bool all) {
    const std::string type = e.value("type", "");
    const bool kind = type == "Soldier" || (all && (type == "Sentinel" || type == "Cannon" || type == "Target"));
    return kind && e.value("health", 0) > 0 && !e.value("finished", false);
  }
  static int centreX(const json& e) { return e["box"][0].get<int>() + e["box"][2].get<int>() / 2; }
  static int centreY(const json& e) { return e["box"][1].get<int>() + e["box"][3].get<int>() / 2; }

  // Stands still until N frames have passed since the current screen was
  // entered: patrols and cannons keep time from the entry, so a wait counted
  // from there holds however long the walk before it took.
  bool at(int n, const std::string& where, std::string& error) {
    if (frames() - screenEnteredAt_ > n) {
      error = where + "already " + std::to_string(frames() - screenEnteredAt_) + " frames on this screen";
      return false;
    }
    while (stageRunning() && frames() - screenEnteredAt_ < n) step({});
    return true;
  }

  // Shoots every soldier on the screen (with `all`, every sentinel, cannon and
  // target too): lines up with the nearest on one axis, faces it and fires;
  // walks only to line up.
  bool hunt(bool all, const std::string& where, std::string& error) {
    int lastX = -1, lastY = -1, blocked = 0, detour = 0;
    bool moved = false;
    char avoid = ' ';  // the line found walled: 'h' the row, 'v' the column
    char detourDir = ' ';
    int idle = 0, turn = 0;
    for (int i = 0; i < HuntFrames; ++i) {
      if (!stageRunning()) return true;
      const json s = state();
      int px = 0, py = 0;
      if (!playerCentre(s, px, py)) {
        step({});
        continue;
      }
      const json* target = nullptr;
      int best = 1 << 30;
      for (const json& e : s["entities"]) {
        if (!quarry(e, all)) continue;
        const int ex = centreX(e), ey = centreY(e);
        const int d = std::abs(ex - px) + std::abs(ey - py);
        if (d < best) {
          best = d;
          target = &e;
        }
      }
      if (!target) return true;
      const int ex = centreX(*target);
      const int ey = centreY(*target);
      const json& player = s["player"];
      const int facing = player.value("direction", 0);  // 0 down, 1 left, 2 right, 3 up
      const bool ready = player.value("cooldown", 0) == 0;
      const int dx = ex - px, dy = ey - py;
      // A shot only counts when no wall stands between the muzzle and the soldier.
      const Stage* stage = dynamic_cast<const Stage*>(game_.currentScene());
      const bool rowClear = stage && !stage->rectHitsWall(std::min(px, ex), py - 9, std::abs(dx), 1);
      const bool columnClear = stage && !stage->rectHitsWall(px, std::min(py, ey) - 8, 1, std::abs(dy));
      if (std::abs(dy) <= AlignSlack && !rowClear) avoid = 'h';
      if (std::abs(dx) <= AlignSlack && !columnClear) avoid = 'v';
      Buttons b;
      if (std::abs(dy) <= AlignSlack && std::abs(dx) > 12 && rowClear) {
        const int want = dx < 0 ? 1 : 2;
        if (facing != want)
          b = toward(dx < 0 ? 'L' : 'R');
        else
          b.fire = ready;
      } else if (std::abs(dx) <= AlignSlack && std::abs(dy) > 12 && columnClear) {
        const int want = dy < 0 ? 3 : 0;
        if (facing != want)
          b = toward(dy < 0 ? 'U' : 'D');
        else
          b.fire = ready;
      } else if (avoid == 'h' && dx != 0) {
        b = toward(dx < 0 ? 'L' : 'R');  // the row was walled: line up on the column
      } else if (avoid == 'v' && dy != 0) {
        b = toward(dy < 0 ? 'U' : 'D');  // the column was walled: line up on the row
      } else if (std::abs(dx) <= std::abs(dy)) {
        b = toward(dx < 0 ? 'L' : 'R');
        if (dx == 0) b = toward(dy < 0 ? 'D' : 'U');  // too close: back off
      } else {
        b = toward(dy < 0 ? 'U' : 'D');
        if (dy == 0) b = toward(dx < 0 ? 'R' : 'L');
      }
      // A wall in the way of lining up: go round it on the other axis for a while.
      blocked = (moved && px == lastX && py == lastY) ? blocked + 1 : 0;
      const bool horizontal = b.left || b.right, vertical = b.up || b.down;
      if (blocked >= 2 && detour == 0 && (horizontal || vertical)) {
        detour = 24;
        detourDir = horizontal ? (py < 104 ? 'D' : 'U') : (px < 128 ? 'R' : 'L');
      }
      // Standing in one spot for long without a kill: walk off somewhere else.
      idle = (px == lastX && py == lastY) ? idle + 1 : 0;
      if (idle > 60 && detour == 0) {
        detour = 32;
        detourDir = "RDLU"[turn++ % 4];
        idle = 0;
      }
      if (detour > 0 && (horizontal || vertical || idle == 0)) {
        --detour;
        b = toward(detourDir);
      }
      moved = b.left || b.right || b.up || b.down;
      lastX = px;
      lastY = py;
      step(b);
    }
    error = where + "soldiers still standing after " + std::to_string(HuntFrames) + " frames";
    return false;
  }

  // Lets the stage's end run out and waits for the map.
  bool finish(const std::string& where, std::string& error) {
    if (scene() == "Stage" && state().value("endState", 0) == 0) {
      error = where + "the stage has not ended";
      return false;
    }
    // The last stage of the campaign goes on to the ending, every other to the map.
    const bool finale = state().value("stageNumber", -1) == finalStage();
    return waitScene(finale ? "Ending" : "Map", 600, where, error);
  }

  Game& game_;
  std::vector<Buttons> log_;
  int screen_ = -1;              // the stage screen the player is on, -1 off stage
  int64_t screenEnteredAt_ = 0;  // the frame count when that screen was entered
};

std::string logLine(const Buttons& b) {
  std::string s = ".........";
  if (b.up) s[0] = 'U';
  if (b.down) s[1] = 'D';
  if (b.left) s[2] = 'L';
  if (b.right) s[3] = 'R';
  if (b.fire) s[4] = 'F';
  if (b.start) s[7] = 'T';
  return s;
}

void writeLog(const std::vector<Buttons>& log, const std::string& path, const std::string& routePath) {
  std::ostringstream out;
  out << "# Demo input for varnel-replay, written by varnel-demo-pilot from "
      << (std::filesystem::path(routePath).parent_path().filename() / std::filesystem::path(routePath).filename())
             .string()
      << "\n";
  size_t i = 0;
  while (i < log.size()) {
    const std::string line = logLine(log[i]);
    size_t n = 1;
    while (i + n < log.size() && logLine(log[i + n]) == line) ++n;
    out << line;
    if (n > 1) out << '*' << n;
    out << '\n';
    i += n;
  }
  writeFileAtomically(path, out.str());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "varnel-demo-pilot: plays Varnel headless by following a route file (commands: title; map MOVES;\n"
      "go X Y; goy X Y; edge U|D|L|R; face U|D|L|R; fire N; wait N; at N (wait until N frames after the\n"
      "screen was entered); hunt, or hunt all (also sentinels, cannons, targets); finish; include FILE, which\n"
      "follows another route file in its place; stop, which ends the route there), steering by the game's\n"
      "own state, and writes the buttons it pressed as an input log for varnel-replay. It starts on the\n"
      "first frame of the title, or where --start and --set put the game, as varnel-replay does."};
  std::string root = ".";
  std::string start;
  std::vector<std::string> sets;
  std::string routePath;
  std::string outPath;
  app.add_option("--root", root, "directory that holds data/")->capture_default_str();
  app.add_option("--start", start,
                 "scene to request before the first frame, as varnel-replay's --start (e.g. stage:3)");
  app.add_option("--set", sets, "FIELD=VALUE: set a progress field before the first frame, as varnel-replay's --set");
  app.add_option("route", routePath, "route file to follow")->required();
  app.add_option("output", outPath, "input log to write")->required();
  if (const auto status = parseCommandLine("varnel-demo-pilot", app, argc, argv)) return *status;

  std::vector<Command> route;
  std::string error;
  if (!readRoute(routePath, route, error)) {
    std::fprintf(stderr, "varnel-demo-pilot: %s\n", error.c_str());
    return 1;
  }
  int startScene = 0, startStage = -1;
  if (!start.empty() && !ReplayHarness::parseStart(start, startScene, startStage)) {
    std::fprintf(stderr,
                 "varnel-demo-pilot: --start %s: expected title, intro, map, stage:N, gameover, ending or results\n",
                 start.c_str());
    return 2;
  }
  routePath = std::filesystem::absolute(routePath).string();
  outPath = std::filesystem::absolute(outPath).string();
  if (chdir(root.c_str()) != 0) {
    std::fprintf(stderr, "varnel-demo-pilot: cannot enter --root %s\n", root.c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto game = std::make_unique<Game>();
  if (!game->started()) return 1;
  for (const std::string& assignment : sets) {
    if (!ReplayHarness::applySet(*game, assignment, error)) {
      std::fprintf(stderr, "varnel-demo-pilot: %s\n", error.c_str());
      return 2;
    }
  }
  if (startScene != 0) game->requestScene(static_cast<SceneId>(startScene), startStage);

  Pilot pilot(*game);
  bool ok = true;
  for (const Command& c : route) {
    if (!pilot.run(c, error)) {
      std::fprintf(stderr, "varnel-demo-pilot: %s:%d: %s (frame %lld)\n", c.file.c_str(), c.line, error.c_str(),
                   static_cast<long long>(pilot.frames()));
      ok = false;
      break;
    }
    std::fprintf(stderr, "%s:%d (%s) done at frame %lld: %s\n", std::filesystem::path(c.file).filename().c_str(),
                 c.line, c.verb.c_str(), static_cast<long long>(pilot.frames()), pilot.where().c_str());
  }
  try {
    writeLog(pilot.log(), outPath, routePath);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "varnel-demo-pilot: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
