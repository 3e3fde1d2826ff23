#include "entities/Explosion.h"

Explosion::Explosion(Game* game, Stage* stage, int32_t x, int32_t y, int32_t chain)
    : Entity(game, stage, x, y), chain(chain) {}

void Explosion::update() {}
