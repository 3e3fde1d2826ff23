#include "entities/Target.h"

Target::Target(Game* game, Stage* stage, int32_t x, int32_t y)
    : Actor(game, stage, x, y) {}

void Target::update() {}
