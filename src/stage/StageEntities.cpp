#include "stage/StageEntities.h"

#include <utility>
#include <nlohmann/json.hpp>

#include "core/TraceLog.h"
#include "entities/Player.h"
#include "info/SpawnInfo.h"

StageEntities::StageEntities(Game* game, Stage* stage) : game_(game), stage_(stage) {}

StageEntities::~StageEntities() {
  // Entities first, while the bullet list they unregister from still exists.
  player_.reset();
  list_.clear();
  bullets_.clear();
}

void StageEntities::spawn(StageScreen& record, bool byPassage) {
  clear();
  record_ = &record;
  for (int32_t c = 0; c < StageScreen::Columns; ++c) {
    for (int32_t r = 0; r < StageScreen::Rows; ++r) spawnCell(record, c, r, byPassage);
  }
}

void StageEntities::clear() {
  list_.clear();
  alert_ = false;
  alertZone_ = false;
}

void StageEntities::spawnCell(const StageScreen& record, int32_t column, int32_t row, bool byPassage) {
  const SpawnInfo& spawn = spawnInfo(record.spawn[StageScreen::index(column, row)]);
  const int32_t cellId = StageScreen::Columns * row + column;
  const int32_t x = TileSize * column + TileSize / 2;
  const int32_t y = TileSize * row + TileSize / 2;
  // The two codes that put nothing in the list: the player is kept apart,
  // and an alert zone is a mark on the screen.
  if (spawn.kind == SpawnKind::AlertZone) alertZone_ = true;
  if (spawn.kind == SpawnKind::PlayerStart && !player_) player_ = std::make_unique<Player>(game_, stage_, x, y);
  if (!spawn.spawns.function) return;
  std::unique_ptr<Entity> entity =
      spawn.spawns.function(SpawnPoint{game_, stage_, x, y, spawn.argument, cellId, byPassage, record});
  if (spawn.keepsCellId) entity->setId(cellId);
  list_.push_back(std::move(entity));
}

void StageEntities::update() {
  // Entities appended during the walk are reached by it; a finished one is
  // unlinked right after its own update, never while another is running.
  for (auto it = list_.begin(); it != list_.end();) {
    (*it)->update();
    if ((*it)->finished)
      it = list_.erase(it);
    else
      ++it;
  }
  if (player_) player_->update();
}

void StageEntities::eraseCell(int32_t id) {
  TraceLog::print("eraseEntity called. id = %i\n", id);
  if (id < 0 || id >= StageScreen::Cells || !record_) return;
  record_->spawn[StageScreen::index(id % StageScreen::Columns, id / StageScreen::Columns)] = 0;
}

void StageEntities::describe(nlohmann::json& out) const {
  out["alert"] = alert_;
  out["alertZone"] = alertZone_;
  nlohmann::json player = nullptr;
  if (player_) {
    player = nlohmann::json::object();
    player_->describe(player);
  }
  out["player"] = std::move(player);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entity : list_) {
    nlohmann::json one = nlohmann::json::object();
    entity->describe(one);
    list.push_back(std::move(one));
  }
  out["entities"] = std::move(list);
}
