#include "entities/Passage.h"

Passage::Passage(Game* game, Stage* stage, int32_t x, int32_t y)
    : Entity(game, stage, x, y) {}

void Passage::update() {}
