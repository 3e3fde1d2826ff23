#include "entities/Bullet.h"

Bullet::Bullet(Game* game, Stage* stage, int32_t x, int32_t y, int32_t vx, int32_t vy, bool fromPlayer, bool heavy, bool impactSound)
    : Entity(game, stage, x, y), fromPlayer(fromPlayer), heavy(heavy), impactSound(impactSound) {
  vel = {vx, vy, 0, 0};
}

void Bullet::spawnHitEffect() {}

void Bullet::update() {}
