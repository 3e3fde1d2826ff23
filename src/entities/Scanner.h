#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Scanner : public Entity {
 public:
  bool activated;

  Scanner(Game* game, Stage* stage, int32_t x, int32_t y, bool activated);
  void update() override;
  const char* typeName() const override { return "Scanner"; }
};
