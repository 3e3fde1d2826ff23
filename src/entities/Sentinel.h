#pragma once
#include "entities/Actor.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Sentinel : public Actor {
 public:
  bool elite;

  Sentinel(Game* game, Stage* stage, int32_t x, int32_t y, bool elite);
  void update() override;
  const char* typeName() const override { return "Sentinel"; }
};
