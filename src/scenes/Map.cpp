/*
 * Runs the world map each frame: it may reopen a path, moves the walker, draws the tiles and
 * walker into an offscreen view blitted under the status bar, counts play time and checks for
 * arrival on a stage marker. A move lasts StepFrames frames at one step of pixels each, so its
 * direction and remaining frames persist in step and stepTimer, and arrive acts only once
 * stepTimer has run down after a real step. A refused move may instead enter a stage through an
 * entrance tile when facing up. The layers array holds each cell's base tile and marker as read
 * from the map file at construction.
 */
#include "scenes/Map.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/Button.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/JsonRect.h"
#include "core/PlayTime.h"
#include "core/ScreenGeometry.h"
#include "core/TraceLog.h"
#include "info/AudioIds.h"
#include "info/WorldMapInfo.h"

using namespace world_map;

namespace {

// The walker reads the buttons in this order; the first one held wins.
struct WalkKey {
  Button button;
  int32_t dx;
  int32_t dy;
  Direction facing;
};
// Order matters: Up beats Left, Right and Down when several are held, so moves are never diagonal.
constexpr WalkKey WalkKeys[] = {
    {Button::Up, 0, -1, Up},
    {Button::Left, -1, 0, Left},
    {Button::Right, 1, 0, Right},
    {Button::Down, 0, 1, Down},
};

constexpr int ViewWidth = Map::Columns * TileSize;
constexpr int ViewHeight = Map::Rows * TileSize;
constexpr int ViewTop = StatusBarHeight;  // under the empty status-bar rows
constexpr int WalkerLift = 6;             // the walker's feet sit low in its cell
// With StepFrames 16, advance shows frame 1 while stepTimer is 15 down to 8 and frame 0 for the
// last eight frames.
constexpr int WalkFrameUntil = 7;         // frame 1 while more than this many steps remain

bool insideGrid(int column, int row) { return column >= 0 && column < Map::Columns && row >= 0 && row < Map::Rows; }

}  // namespace

Map::Map(Game* game) : Scene(game) {
  view = SDL_CreateRGBSurface(0, ViewWidth, ViewHeight, 32, 0, 0, 0, 0);
  tileset.load(dataPath(ArtId::MapTiles).c_str());
  walkerSheet.load(dataPath(ArtId::MapWalker).c_str());
  loadMap();
  facing = Down;
}

Map::~Map() { SDL_FreeSurface(view); }

void Map::loadMap() {
  MapFile file;
  const std::string mapPath = mapDataPath();
  const MapFile::ReadResult result = file.read(mapPath);
  if (result == MapFile::ReadResult::Missing) {
    TraceLog::print("Map: \"%s\" doesn't exist; showing an empty map\n", mapPath.c_str());
  } else if (!file.hasLayers) {
    TraceLog::print("Map: \"%s\" holds no whole map record; showing an empty map\n", mapPath.c_str());
  } else if (result == MapFile::ReadResult::Truncated) {
    TraceLog::print("Map: \"%s\" ends before FEND; using the map read so far\n", mapPath.c_str());
  }
  // With a missing file or no whole record the layers stay all zero from their initialiser.
  if (file.hasLayers) layers = file.layers;

  int column = 0;
  int row = 0;
  if (!file.findStart(column, row)) {
    // Somewhere the walker can stand, so the map can still be shown and left.
    bool open = false;
    // Columns are scanned outermost, so the fallback is the leftmost column holding an open tile,
    // at its topmost such row.
    for (int c = 0; c < Columns && !open; ++c) {
      for (int r = 0; r < Rows && !open; ++r) {
        // Tiles above LastOpenTile block the walker.
        if (baseTile(c, r) > LastOpenTile) continue;
        column = c;
        row = r;
        open = true;
      }
    }
    // An empty map was reported above; its walker is simply at the top-left.
    if (file.hasLayers)
      TraceLog::print("Map: no start cell in \"%s\"; the walker starts at column %d, row %d\n", mapPath.c_str(), column,
                      row);
  }
  // Only x and y are used: the walker's pixel position, cell times TileSize.
  walker = makeRect(TileSize * column, TileSize * row, 0, 0);
}

bool Map::stageCleared(int stage) const {
  // Negative or too-large stage numbers count as not cleared instead of indexing outside the
  // array.
  return stage >= 0 && stage < StageCount && game->progress.stageCleared[stage] != 0;
}

void Map::update() {
  game->playMusic(MusicMap, true);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  // Checked every frame: once the given stage is cleared, that cell's base tile is replaced, which
  // opens the path in the layers the walker tests.
  if (stageCleared(PathOpening.afterStage))
    layers[MapFile::index(MapFile::Base, PathOpening.column, PathOpening.row)] = PathOpening.tile;
  move();
  draw();
  countPlayTime(game->progress, game->frameCounter());
  arrive();
}

void Map::move() {
  // While a move is under way the buttons are ignored until it finishes.
  if (stepTimer > 0) {
    advance();
    return;
  }
  for (const WalkKey& key : WalkKeys) {
    if (!game->button(key.button)) continue;
    step = makeRect(key.dx, key.dy, 0, 0);
    facing = key.facing;
    stepTimer = StepFrames;
    stepTaken = true;
    break;
  }
  // With no key held this tests the step of the move just finished, which is
  // what carries a walker who arrived below an entrance into its stage.
  const int column = walker.x / TileSize;
  const int row = walker.y / TileSize;
  // A refused move is cancelled here, and its target cell is then tested as an entrance.
  if (!moveAllowed(column, row)) {
    const int targetColumn = column + step.x;
    const int targetRow = row + step.y;
    step = makeRect(0, 0, 0, 0);
    stepTimer = 0;
    stepTaken = false;
    walkFrame = 0;
    enterEntrance(targetColumn, targetRow);
  } else if (stepTimer > 0) {
    // The move starts this frame with its first pixel.
    advance();
  } else {
    // No new move and the old step allowed: the walker stands with its still frame.
    walkFrame = 0;
  }
}

void Map::advance() {
  walker.x += step.x;
  walker.y += step.y;
  stepTimer -= 1;
  walkFrame = stepTimer > WalkFrameUntil ? 1 : 0;
}

bool Map::moveAllowed(int column, int row) const {
  const int targetColumn = column + step.x;
  const int targetRow = row + step.y;
  // Leaving the grid or stepping onto a blocking tile is refused.
  if (!insideGrid(targetColumn, targetRow) || baseTile(targetColumn, targetRow) > LastOpenTile) return false;
  const uint8_t here = marker(column, row);
  for (const Gate& gate : Gates) {
    // A gate on the current cell's marker blocks one direction until its stage is cleared.
    if (gate.marker == here && gate.dx == step.x && gate.dy == step.y && !stageCleared(gate.untilCleared)) return false;
  }
  // A ledge cell can be left in any direction except up.
  if (baseTile(column, row) == LedgeTile && step.y == -1) return false;
  return true;
}

void Map::enterEntrance(int column, int row) {
  // facing is set when a key starts a move, so only an upward push can enter.
  if (!insideGrid(column, row) || baseTile(column, row) != EntranceTile || facing != Up) return;
  const int stage = stageOfMarker(marker(column, row));
  // Cleared stages are never entered again.
  if (stage >= 0 && !stageCleared(stage)) game->requestScene(SceneId::Stage, stage);
}

void Map::arrive() {
  // stepTaken is set when a move starts and cleared here, so standing still on a marker requests
  // its stage only once, on the frame the step ends.
  if (!stepTaken || stepTimer != 0) return;
  const int stage = stageOfMarker(marker(walker.x / TileSize, walker.y / TileSize));
  if (stage >= 0 && !stageCleared(stage)) game->requestScene(SceneId::Stage, stage);
  stepTaken = false;
}

void Map::draw() {
  for (int c = 0; c < Columns; ++c) {
    for (int r = 0; r < Rows; ++r) {
      const uint8_t tile = baseTile(c, r);
      SDL_Rect source = tileSource(tile);
      SDL_Rect target = makeRect(c * TileSize, r * TileSize, TileSize, TileSize);
      tileset.draw(source, view, target);
    }
  }
  // The sheet's columns are the walk frames and its rows the facings, so the Direction value picks
  // the row.
  SDL_Rect source = makeRect(TileSize * walkFrame, TileSize * facing, TileSize, TileSize);
  SDL_Rect target = makeRect(walker.x, walker.y - WalkerLift, TileSize, TileSize);
  walkerSheet.draw(source, view, target);
  SDL_Rect onScreen = makeRect(0, ViewTop, ViewWidth, ViewHeight);
  SDL_BlitSurface(view, nullptr, screen, &onScreen);
}

void Map::describe(nlohmann::json& out) const {
  out["walker"] = rectJson(walker);
  out["step"] = rectJson(step);
  out["facing"] = facing;
  out["walkFrame"] = walkFrame;
  out["stepTimer"] = stepTimer;
  out["stepTaken"] = stepTaken;
}
