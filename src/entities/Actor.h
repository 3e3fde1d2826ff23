#pragma once
#include "entities/Entity.h"

class Bullet;

// How a shot leaves: whose it is, whether it is heavy, and whether it sounds
// as it is fired and as it strikes (a spread sounds once, by its middle shot).
struct ShotOptions {
  bool fromPlayer = false;
  bool heavy = false;
  bool fireSound = true;
  bool impactSound = true;
};

// What destroying a machine is worth and how it blows up.
struct Wreck {
  int32_t points;
  int32_t explosionChain;
};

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
  // One frame's walk: the knockback (then kept at `knockbackPercent`), the
  // tiles, the move and the box; velocity is spent. Whether a tile blocked.
  bool step(int32_t knockbackPercent);
  // A machine's hit by the first player bullet on its body: `heavyDamage`
  // off `health` for a heavy bullet, 1 for any other, and the hit sound; when
  // that destroys it, its points, its cell erased for good, the critical
  // sound, an explosion, and it is done; either way sparks fly. The bullet
  // that hit, or null.
  Bullet* takeMachineHit(int32_t& health, int32_t heavyDamage, Wreck wreck);
  void shoot(int32_t x, int32_t y, int32_t vx, int32_t vy, ShotOptions options = {});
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
