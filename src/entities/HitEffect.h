#pragma once
#include "entities/Entity.h"

// The spark where a bullet ends: one cell, shown for two frames.
class HitEffect : public Entity {
 public:
  int32_t count = 0;

  // (x, y) is the centre of the spark (the bullet's box centre).
  HitEffect(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "HitEffect"; }
  void describe(nlohmann::json& out) const override;
};
