#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Blood : public Entity {
 public:
  int32_t count = 0;
  bool variant;

  Blood(Game* game, Stage* stage, int32_t x, int32_t y, bool variant);
  void update() override;
  const char* typeName() const override { return "Blood"; }
};
