#pragma once
#include "entities/Entity.h"

class Bullet;

// A character: something that walks against the tiles, faces a direction,
// can be pushed, shoots and is shot.
class Actor : public Entity {
 public:
  SDL_Rect knockback{0, 0, 0, 0};
  SDL_Rect bodyBox{2, 9, 12, 16};
  int32_t direction = 0;
  int32_t frame = 0;
  int32_t cooldown = 0;

  Actor(Game* game, Stage* stage, int32_t x, int32_t y);

  void syncBox();
  SDL_Rect boxCenter() const;
  bool canSeePlayer(int32_t tiles) const;
  bool playerWithin(int32_t tiles) const;
  void facePlayer();
  // The first bullet of the given side overlapping the body area, now marked
  // finished; null when none.
  Bullet* takeHitBullet(bool fromPlayer);
  void applyKnockback(int32_t percent);
  void shoot(int32_t x, int32_t y, int32_t vx, int32_t vy, bool playSound, bool fromPlayer, bool heavy,
             bool impactSound);
  void spawnBlood(bool variant, int32_t yOffset);
  void spawnExplosion(int32_t chain, int32_t yOffset);

  void describe(nlohmann::json& out) const override;

 protected:
  // True when this actor is the stage's player (who never looks for itself).
  bool isPlayer() const;

 private:
  // Where blood and explosions appear: a few pixels around the box centre.
  SDL_Rect scatterPoint(int32_t yOffset) const;
};
