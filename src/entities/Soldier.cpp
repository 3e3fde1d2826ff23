#include "entities/Soldier.h"

Soldier::Soldier(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind)
    : Actor(game, stage, x, y), kind(kind) {}

void Soldier::addWaypoint(uint8_t) {}

void Soldier::update() {}
