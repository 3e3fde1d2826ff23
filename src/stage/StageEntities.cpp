#include "stage/StageEntities.h"

#include <utility>
#include <nlohmann/json.hpp>

#include "core/TraceLog.h"
#include "entities/Cannon.h"
#include "entities/Exit.h"
#include "entities/GateSwitch.h"
#include "entities/Item.h"
#include "entities/LaserSwitch.h"
#include "entities/Message.h"
#include "entities/Passage.h"
#include "entities/Player.h"
#include "entities/Scanner.h"
#include "entities/Sentinel.h"
#include "entities/Soldier.h"
#include "entities/Target.h"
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
  const int32_t x = 16 * column + 8;
  const int32_t y = 16 * row + 8;
  const int32_t argument = spawn.argument;
  Game* g = game_;
  Stage* s = stage_;
  std::unique_ptr<Entity> entity;
  switch (spawn.kind) {
    case SpawnKind::Nothing: return;
    case SpawnKind::AlertZone: alertZone_ = true; return;
    case SpawnKind::PlayerStart:
      if (!player_) player_ = std::make_unique<Player>(g, s, x, y);
      return;
    case SpawnKind::Exit: entity = std::make_unique<Exit>(g, s, x, y, argument != 0); break;
    case SpawnKind::Passage: entity = std::make_unique<Passage>(g, s, x, y); break;
    case SpawnKind::Soldier: {
      auto soldier = std::make_unique<Soldier>(g, s, x, y, argument);
      givePath(record, *soldier, 16 * row + column);
      entity = std::move(soldier);
      break;
    }
    case SpawnKind::Sentinel: entity = std::make_unique<Sentinel>(g, s, x, y, argument != 0); break;
    case SpawnKind::Cannon: entity = std::make_unique<Cannon>(g, s, x, y, argument != 0); break;
    case SpawnKind::Target: entity = std::make_unique<Target>(g, s, x, y); break;
    case SpawnKind::Item: entity = std::make_unique<Item>(g, s, x, y, argument); break;
    case SpawnKind::Message: entity = std::make_unique<Message>(g, s, x, y, argument); break;
    case SpawnKind::LaserSwitch: entity = std::make_unique<LaserSwitch>(g, s, x, y); break;
    case SpawnKind::Scanner: entity = std::make_unique<Scanner>(g, s, x, y, byPassage); break;
    case SpawnKind::GateSwitch: entity = std::make_unique<GateSwitch>(g, s, x, y); break;
  }
  if (spawn.keepsCellId) entity->setId(16 * row + column);
  list_.push_back(std::move(entity));
}

void StageEntities::givePath(const StageScreen& record, Soldier& soldier, int32_t cellId) {
  const std::vector<SoldierPath>& paths = record.paths;
  const int size = static_cast<int>(paths.size());
  for (int i = 0; i < size; ++i) {
    TraceLog::print("i = %i, size = %i\n", i, size);
    if (paths[i].owner != cellId) continue;
    for (uint8_t step : paths[i].steps) soldier.addWaypoint(step);
    return;
  }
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
