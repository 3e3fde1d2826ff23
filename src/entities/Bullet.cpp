#include "entities/Bullet.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/HitEffect.h"
#include "stage/Stage.h"

namespace {
// Cells in the top row of the effects sheet: a muzzle flash for the first
// frames, then the ordinary or the heavy shot.
constexpr int32_t flashCellX = 0;
constexpr int32_t ordinaryCellX = 4;
constexpr int32_t heavyCellX = 8;
constexpr int32_t flashFrames = 3;
constexpr int32_t lifetime = 120;
}  // namespace

Bullet::Bullet(Game* game, Stage* stage, int32_t x, int32_t y, int32_t vx, int32_t vy, bool fromPlayer, bool heavy,
               bool impactSound)
    : Entity(game, stage, x, y), fromPlayer(fromPlayer), heavy(heavy), impactSound(impactSound) {
  setBox(x, y, 4, 4);
  age = 0;
  vel = {vx, vy, 0, 0};
  stage->bullets().push_back(this);
}

Bullet::~Bullet() { std::erase(stage->bullets(), this); }

void Bullet::spawnHitEffect() {
  const SDL_Rect centre = rectCenter(box);
  stage->entities().push_back(std::make_unique<HitEffect>(game, stage, centre.x, centre.y));
  if (impactSound) game->playSound(SoundImpact);
}

void Bullet::update() {
  pos.x += vel.x;
  pos.y += vel.y;
  box.x = pos.x / 16;
  box.y = pos.y / 16;

  const int32_t cellX = age < flashFrames ? flashCellX : heavy ? heavyCellX : ordinaryCellX;
  stage->drawSprite(SheetId::Effects, {cellX, 0, 4, 4}, box);

  // pos has already moved, so this tests the step after: the bullet stops one
  // step short of the wall. A blocked bullet that a victim also took still
  // leaves only one spark.
  const bool blocked = stage->collideTiles(*this, true, true);
  if (blocked) {
    finished = true;
    spawnHitEffect();
  } else if (finished) {
    spawnHitEffect();
  }

  age += 1;
  if (age >= lifetime) finished = true;
}

void Bullet::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["age"] = age;
  out["fromPlayer"] = fromPlayer;
  out["heavy"] = heavy;
  out["impactSound"] = impactSound;
}
