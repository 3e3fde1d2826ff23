#include "entities/Target.h"

#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "entities/Bullet.h"
#include "stage/Stage.h"

namespace {
constexpr int32_t points = 500;
constexpr SDL_Rect picture{32, 16, 16, 16};
}  // namespace

Target::Target(Game* game, Stage* stage, int32_t x, int32_t y) : Actor(game, stage, x, y) {
  setBox(x - 6, y - 6, 12, 12);
  drawOffset = {0, 0, 0, 0};
  bodyBox = {0, 0, 12, 12};
}

void Target::update() {
  if (health > 0) {
    if (takeHitBullet(true)) {
      // Heavy bullets count as one hit like any other.
      health -= 1;
      game->playSound(SoundEnemyHit);
      if (health <= 0) {
        game->progress.stageScore += points;
        stage->eraseEntity(id);
        game->playSound(SoundEnemyCritical);
        spawnExplosion(1, 0);
        finished = true;
      }
      spawnBlood(true, 0);
    }
  }
  syncBox();
  // The picture overhangs the 12 x 12 box to the right and below.
  stage->drawSprite(SheetId::Misc, picture, {box.x + drawOffset.x, box.y + drawOffset.y, picture.w, picture.h});
}

void Target::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["health"] = health;
}
