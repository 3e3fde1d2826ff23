#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Passage : public Entity {
 public:
  bool arrivalLock = false;

  Passage(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Passage"; }
};
