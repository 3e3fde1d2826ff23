#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Item : public Entity {
 public:
  int32_t kind;

  Item(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind);
  void update() override;
  const char* typeName() const override { return "Item"; }
};
