#pragma once
#include "entities/Actor.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Target : public Actor {
 public:
  int32_t health = 6;

  Target(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Target"; }
};
