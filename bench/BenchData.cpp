#include "BenchData.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/Scene.h"
#include "core/TraceLog.h"
#include "info/SpawnInfo.h"
#include "info/TileCodes.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t PlayerStart = spawn_code::PlayerStart;

// Tile codes that change picture with the frame counter: the lasers on every
// tileset, the conveyors indoors.
bool animated(uint8_t code, int tileset) {
  for (uint8_t laser : tile_code::LaserCodes)
    if (code == laser) return true;
  return tileset == tile_code::IndoorTileset && tile_code::isConveyor(code);
}

// How much a screen gives a frame to do: one for every spawn cell (each
// makes an entity, or is the player) and every animated tile.
int busyness(const StageScreen& screen) {
  int score = 0;
  for (int i = 0; i < StageScreen::Cells; ++i) {
    if (screen.spawn[i] != 0) score += 1;
    if (animated(screen.base[i], screen.tileset)) score += 1;
    if (animated(screen.overlay[i], screen.tileset)) score += 1;
  }
  return score;
}

bool readStage(const fs::path& path, StageFile& file) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  // The reader traces every chunk; the benchmark's own output must stay readable.
  const TraceLog::Redirect quiet(nullptr);
  file.read(in);
  std::fclose(in);
  return true;
}

}  // namespace

BenchData::BenchData() {
  previous_ = fs::current_path();
  root_ = fs::temp_directory_path() / ("varnel-bench-" + std::to_string(::getpid()));
  fs::remove_all(root_);
  fs::create_directories(root_ / "data" / "stages");
  linkRealData();
  fs::current_path(root_);
  writeBusiestStage();
  writeCrowdedStage();
  writeTwoScreenStage();
}

BenchData::~BenchData() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

BenchData& BenchData::shared() {
  static BenchData data;
  return data;
}

void BenchData::linkRealData() {
  const fs::path built = fs::path(VARNEL_BINARY_DIR) / "data";
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(built, ignored)) {
    if (entry.path().filename() == "stages") continue;
    fs::create_symlink(entry.path(), root_ / "data" / entry.path().filename(), ignored);
  }
  for (const auto& entry : fs::directory_iterator(built / "stages", ignored))
    fs::create_symlink(entry.path(), root_ / "data" / "stages" / entry.path().filename(), ignored);
}

void BenchData::write(int number, const StageFile& file) {
  std::string error;
  const std::string path = "data/stages/stage" + std::to_string(number) + ".dat";
  if (!file.write(path, error)) {
    std::fprintf(stderr, "varnel_bench: cannot write %s: %s\n", path.c_str(), error.c_str());
    std::exit(1);
  }
}

// The busiest screen of the real stages, alone on a stage of its own with a
// player start on a free floor cell, so a frame of it can be measured
// without walking there.
void BenchData::writeBusiestStage() {
  StageScreen best;
  int bestScore = -1;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("data/stages", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("stage", 0) != 0) continue;
    StageFile file;
    if (!readStage(entry.path(), file)) continue;
    for (size_t n = 0; n < file.screens.size(); ++n) {
      const int score = busyness(file.screens[n]);
      if (score <= bestScore) continue;
      bestScore = score;
      best = file.screens[n];
      busiestName_ = name + " screen " + std::to_string(n);
    }
  }
  if (bestScore < 0) {
    std::fprintf(stderr, "varnel_bench: no stage files under %s/data/stages; build varnel_data first\n",
                 VARNEL_BINARY_DIR);
    std::exit(1);
  }
  bool hasPlayer = false;
  for (uint8_t code : best.spawn) hasPlayer = hasPlayer || code == PlayerStart;
  // A free floor cell nearest the middle for the player, if the screen has none.
  for (int ring = 0; ring < StageScreen::Columns && !hasPlayer; ++ring) {
    for (int c = 8 - ring; c <= 8 + ring && !hasPlayer; ++c) {
      for (int r = 6 - ring; r <= 6 + ring && !hasPlayer; ++r) {
        if (c < 0 || c >= StageScreen::Columns || r < 0 || r >= StageScreen::Rows) continue;
        const int i = StageScreen::index(c, r);
        if (best.spawn[i] != 0 || best.base[i] > tile_code::LastFloor) continue;
        best.spawn[i] = PlayerStart;
        hasPlayer = true;
      }
    }
  }
  StageFile file;
  file.name = "busiest";
  file.screens = {best};
  write(BusiestStage, file);
}

// Beyond anything a designer would build: every cell animated, the screen
// full of soldiers, robots, cannons and items. A stress case for the tile
// and sprite paths.
void BenchData::writeCrowdedStage() {
  StageScreen screen;
  screen.tileset = tile_code::IndoorTileset;
  for (int c = 0; c < StageScreen::Columns; ++c) {
    for (int r = 0; r < StageScreen::Rows; ++r) {
      const int i = StageScreen::index(c, r);
      screen.base[i] = (c + r) % 2 == 0 ? 6 : 15;  // slow and fast conveyors
      if (c == 0 || c == StageScreen::Columns - 1) screen.overlay[i] = tile_code::LaserCodes[r % 2];
    }
  }
  // Soldiers, sentinels, cannons and items on a loose grid; the player in the middle.
  constexpr uint8_t Crowd[] = {8, 9, 10, 16, 17, 18, 19, 20, 24, 25};
  int k = 0;
  for (int c = 2; c < StageScreen::Columns - 2; c += 2)
    for (int r = 1; r < StageScreen::Rows - 1; r += 3)
      screen.spawn[StageScreen::index(c, r)] = Crowd[k++ % std::size(Crowd)];
  screen.spawn[StageScreen::index(7, 6)] = PlayerStart;
  StageFile file;
  file.name = "crowded";
  file.screens = {screen};
  write(CrowdedStage, file);
}

// Two outdoor screens side by side, each with a few enemies, for the screen
// switch.
void BenchData::writeTwoScreenStage() {
  StageFile file;
  file.name = "two screens";
  for (int8_t x = 0; x < 2; ++x) {
    StageScreen screen;
    screen.gridX = x;
    screen.base.fill(1);
    constexpr uint8_t Few[] = {8, 16, 18, 24, 40};
    for (int k = 0; k < static_cast<int>(std::size(Few)); ++k) screen.spawn[StageScreen::index(3 + 2 * k, 3)] = Few[k];
    if (x == 0) screen.spawn[StageScreen::index(7, 9)] = PlayerStart;
    file.screens.push_back(screen);
  }
  write(TwoScreenStage, file);
}

std::unique_ptr<Game> gameIn(SceneId sceneId, int stageNumber) {
  BenchData::shared();
  auto game = std::make_unique<Game>();
  if (!game->started()) {
    std::fprintf(stderr, "varnel_bench: the game did not start (is data/sounds/beep.wav built?)\n");
    std::exit(1);
  }
  // Long enough that nothing on the busy screens ends the run by killing the player.
  game->progress.health = 1000000;
  game->requestScene(sceneId, stageNumber);
  for (int i = 0; i < 40 && game->pendingScene() != 0; ++i) game->runFrame();
  return game;
}

bool stillIn(const Game& game, const char* sceneName) {
  const Scene* scene = game.currentScene();
  return game.pendingScene() == 0 && scene && std::string(scene->name()) == sceneName;
}
