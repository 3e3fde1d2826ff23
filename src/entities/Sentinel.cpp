#include "entities/Sentinel.h"

Sentinel::Sentinel(Game* game, Stage* stage, int32_t x, int32_t y, bool elite)
    : Actor(game, stage, x, y), elite(elite) {}

void Sentinel::update() {}
