#pragma once
#include "entities/Actor.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Player : public Actor {
 public:
  int32_t hurtTimer = 0;

  Player(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Player"; }
};
