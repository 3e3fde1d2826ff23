#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Exit : public Entity {
 public:
  bool clearsStage;

  Exit(Game* game, Stage* stage, int32_t x, int32_t y, bool clearsStage);
  void update() override;
  const char* typeName() const override { return "Exit"; }
};
