/*
 * Spawns an exit whose trigger box depends on its cell: the outer columns and rows get a 4-pixel
 * strip along the whole screen edge. Each update, Trigger::touch decides contact; a clearing exit
 * then marks the stage cleared, and any other zeroes the stage score and requests the map scene.
 */
#include "entities/Exit.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Scene.h"
#include "core/ScreenGeometry.h"
#include "entities/Trigger.h"
#include "info/SpawnInfo.h"
#include "stage/Stage.h"

namespace {

constexpr int32_t LastColumn = StageScreen::Columns - 1;
constexpr int32_t LastRow = StageScreen::Rows - 1;
constexpr int32_t EdgeDepth = 4;

}  // namespace

Exit::Exit(Game* game, Stage* stage, int32_t x, int32_t y, bool clearsStage)
    : Entity(game, stage, x, y), clearsStage(clearsStage) {
  // Spawn pixels become cell indices; only the first and last ones matter below.
  const int32_t column = x / TileSize;
  const int32_t row = y / TileSize;
  if (column == 0) setBox(0, 0, EdgeDepth, PlayHeight);
  if (column == LastColumn) setBox(PlayWidth - EdgeDepth, 0, EdgeDepth, PlayHeight);
  // Rows after columns: an exit in a corner watches the top or bottom edge.
  if (row == 0) setBox(0, 0, PlayWidth, EdgeDepth);
  if (row == LastRow) setBox(0, PlayHeight - EdgeDepth, PlayWidth, EdgeDepth);
}

void Exit::update() {
  if (!Trigger::touch(*this)) return;
  if (clearsStage) {
    stage->setEndState(EndState::Cleared);
  } else {
    game->progress.stageScore = 0;
    game->requestScene(SceneId::Map, -1);
  }
}

void Exit::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["clearsStage"] = clearsStage;
}

std::unique_ptr<Entity> spawn_function::exit(const SpawnPoint& at) {
  // Any nonzero spawn argument makes a clearing exit.
  return std::make_unique<Exit>(at.game, at.stage, at.x, at.y, at.argument != 0);
}
