#include "entities/Target.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
constexpr int32_t points = 500;
}  // namespace

Target::Target(Game* game, Stage* stage, int32_t x, int32_t y) : Actor(game, stage, x, y) {
  setBox(x - 6, y - 6, 12, 12);
  drawOffset = {0, 0, 0, 0};
  bodyBox = {0, 0, 12, 12};
}

void Target::update() {
  if (health > 0) {
    // Heavy bullets count as one hit like any other.
    takeMachineHit(health, 1, {points, 1});
  }
  syncBox();
  // The picture overhangs the 12 x 12 box to the right and below.
  stage->drawSprite(spriteCell(CellId::Target), box.x + drawOffset.x, box.y + drawOffset.y);
}

void Target::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["health"] = health;
}

std::unique_ptr<Entity> spawn_function::target(const SpawnPoint& at) {
  return std::make_unique<Target>(at.game, at.stage, at.x, at.y);
}
