#include "entities/Item.h"

Item::Item(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind)
    : Entity(game, stage, x, y), kind(kind) {}

void Item::update() {}
