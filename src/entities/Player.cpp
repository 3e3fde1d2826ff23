#include "entities/Player.h"

Player::Player(Game* game, Stage* stage, int32_t x, int32_t y)
    : Actor(game, stage, x, y) {}

void Player::update() {}
