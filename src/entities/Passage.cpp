#include "entities/Passage.h"

#include <nlohmann/json.hpp>

#include "entities/Player.h"
#include "entities/Trigger.h"
#include "info/SpawnInfo.h"
#include "stage/Stage.h"

Passage::Passage(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  // The stage brings the player's box up to date once the screen is loaded;
  // of several passages on a screen the last one spawned takes the player.
  if (stage && stage->passageRequested() && stage->player()) {
    stage->player()->pos = pos;
    arrivalLock = true;
  }
}

void Passage::update() {
  if (!Trigger::touch(*this)) {
    arrivalLock = false;
    return;
  }
  if (!arrivalLock) stage->requestPassage();
}

void Passage::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["arrivalLock"] = arrivalLock;
}

std::unique_ptr<Entity> spawn_function::passage(const SpawnPoint& at) {
  return std::make_unique<Passage>(at.game, at.stage, at.x, at.y);
}
