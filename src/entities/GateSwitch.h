#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class GateSwitch : public Entity {
 public:
  bool activated = false;

  GateSwitch(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "GateSwitch"; }
};
