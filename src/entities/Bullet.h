#pragma once
#include "entities/Entity.h"

// Placeholder: constructed where the stage spawns it, does nothing yet.
class Bullet : public Entity {
 public:
  int32_t age = 0;
  bool fromPlayer;
  bool heavy;
  bool impactSound;

  Bullet(Game* game, Stage* stage, int32_t x, int32_t y, int32_t vx, int32_t vy, bool fromPlayer, bool heavy, bool impactSound);
  void spawnHitEffect();
  void update() override;
  const char* typeName() const override { return "Bullet"; }
};
