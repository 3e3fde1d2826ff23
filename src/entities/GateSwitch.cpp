#include "entities/GateSwitch.h"

GateSwitch::GateSwitch(Game* game, Stage* stage, int32_t x, int32_t y)
    : Entity(game, stage, x, y) {}

void GateSwitch::update() {}
