#pragma once
#include "entities/Actor.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Soldier : public Actor {
 public:
  int32_t kind;

  Soldier(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind);
  void addWaypoint(uint8_t step);
  void update() override;
  const char* typeName() const override { return "Soldier"; }
};
