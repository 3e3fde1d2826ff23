#pragma once
#include "entities/Entity.h"

// One shot, the player's or an enemy's. It flies straight at a constant
// velocity and never hurts anything itself: victims look it up in the
// stage's bullet list (where it registers itself) and mark it finished.
class Bullet : public Entity {
 public:
  int32_t age = 0;
  bool fromPlayer;
  bool heavy;
  bool impactSound;

  // (x, y) is the top-left of the 4 x 4 box in pixels; (vx, vy) the velocity
  // in 1/16 pixel per frame.
  Bullet(Game* game, Stage* stage, int32_t x, int32_t y, int32_t vx, int32_t vy, bool fromPlayer, bool heavy,
         bool impactSound);
  ~Bullet() override;
  Bullet(const Bullet&) = delete;
  Bullet& operator=(const Bullet&) = delete;

  void spawnHitEffect();
  void update() override;
  const char* typeName() const override { return "Bullet"; }
  void describe(nlohmann::json& out) const override;
};
