#include "entities/Bullet.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/HitEffect.h"
#include "info/AudioIds.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
// Cells of the bullet strip: a muzzle flash for the first frames, then the
// ordinary or the heavy shot.
constexpr int32_t flashCell = 0;
constexpr int32_t ordinaryCell = 1;
constexpr int32_t heavyCell = 2;
constexpr int32_t flashFrames = 3;
constexpr int32_t lifetime = 120;
}  // namespace

Bullet::Bullet(Game* game, Stage* stage, int32_t x, int32_t y, int32_t vx, int32_t vy, bool fromPlayer, bool heavy,
               bool impactSound)
    : Entity(game, stage, x, y), fromPlayer(fromPlayer), heavy(heavy), impactSound(impactSound) {
  setBox(x, y, 4, 4);
  age = 0;
  vel = {vx, vy, 0, 0};
  stage->entities().bullets().push_back(this);
}

Bullet::~Bullet() { std::erase(stage->entities().bullets(), this); }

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

  const SpriteGrid& strip = spriteGrid(GridId::Bullet);
  stage->drawSprite(strip.sheet, strip.nth(age < flashFrames ? flashCell : heavy ? heavyCell : ordinaryCell), box);

  // pos has already moved, so this tests the step after: the bullet stops one
  // step short of the wall. A blocked bullet that a victim also took still
  // leaves only one spark.
  const bool blocked = stage->tiles().collide(pos, vel, box, true, true);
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
