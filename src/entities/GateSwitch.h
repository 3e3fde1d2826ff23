#pragma once
#include "entities/Entity.h"

// The main gate's switch, mounted on a wall: walking up against it from below
// throws it, which opens the gate and ends the stage.
class GateSwitch : public Entity {
 public:
  bool activated = false;

  GateSwitch(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "GateSwitch"; }
  void describe(nlohmann::json& out) const override;
};
