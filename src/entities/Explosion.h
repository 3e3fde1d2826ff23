#pragma once
#include "entities/Entity.h"

// A five-cell blast where an enemy is destroyed. A blast with `chain` n sets
// off another at the same spot as it shows its last cell, n times in all.
class Explosion : public Entity {
 public:
  // Fixed displacement of every drawn frame, so chained blasts don't stack.
  SDL_Rect drift{0, 0, 0, 0};
  int32_t count = 0;
  int32_t chain;

  Explosion(Game* game, Stage* stage, int32_t x, int32_t y, int32_t chain);
  void update() override;
  const char* typeName() const override { return "Explosion"; }
  void describe(nlohmann::json& out) const override;
};
