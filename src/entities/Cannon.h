#pragma once
#include "entities/Actor.h"

// A fixed gun aimed at the player: the plain one fires once a second wherever
// the player is; the elite one fires scattered bursts of five while the player
// is near.
class Cannon : public Actor {
 public:
  bool elite;
  int32_t health;
  // Frames counted toward the next shot; random for elite cannons so that
  // several on one screen don't fire in step.
  int32_t fireTimer;

  Cannon(Game* game, Stage* stage, int32_t x, int32_t y, bool elite);
  void update() override;
  const char* typeName() const override { return "Cannon"; }
  void describe(nlohmann::json& out) const override;

 private:
  bool countTowardShot();
  void fireAtPlayer();
  void takeHit();
};
