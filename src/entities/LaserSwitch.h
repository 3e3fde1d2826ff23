#pragma once
#include "entities/Entity.h"

// A floor switch: stepping on it shuts off the screen's lasers and opens its
// outside doors, for as long as the screen stays loaded.
class LaserSwitch : public Entity {
 public:
  bool activated = false;

  LaserSwitch(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "LaserSwitch"; }
  void describe(nlohmann::json& out) const override;
};
