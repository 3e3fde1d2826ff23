#include "entities/HitEffect.h"

HitEffect::HitEffect(Game* game, Stage* stage, int32_t x, int32_t y)
    : Entity(game, stage, x, y) {}

void HitEffect::update() {}
