#include "entities/LaserSwitch.h"

LaserSwitch::LaserSwitch(Game* game, Stage* stage, int32_t x, int32_t y)
    : Entity(game, stage, x, y) {}

void LaserSwitch::update() {}
