#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Explosion : public Entity {
 public:
  SDL_Rect drift{0, 0, 0, 0};
  int32_t count = 0;
  int32_t chain;

  Explosion(Game* game, Stage* stage, int32_t x, int32_t y, int32_t chain);
  void update() override;
  const char* typeName() const override { return "Explosion"; }
};
