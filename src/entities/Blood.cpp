#include "entities/Blood.h"

Blood::Blood(Game* game, Stage* stage, int32_t x, int32_t y, bool variant)
    : Entity(game, stage, x, y), variant(variant) {}

void Blood::update() {}
