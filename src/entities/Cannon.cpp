#include "entities/Cannon.h"

Cannon::Cannon(Game* game, Stage* stage, int32_t x, int32_t y, bool elite)
    : Actor(game, stage, x, y), elite(elite) {}

void Cannon::update() {}
