#pragma once
#include "entities/Actor.h"

// A small robot that drifts in short diagonal hops and fires when the player
// is anywhere near: the plain one a cross of four shots, the elite one a
// clockwise sweep of eight, at most every second cycle.
class Sentinel : public Actor {
 public:
  bool elite;
  int32_t health;
  // Frames left in the current 40-frame move cycle.
  int32_t moveTimer = 0;
  // Cycles begun by an elite sentinel since its last sweep.
  int32_t cycles = 0;
  int32_t hurtTimer = 0;

  Sentinel(Game* game, Stage* stage, int32_t x, int32_t y, bool elite);
  void update() override;
  const char* typeName() const override { return "Sentinel"; }
  void describe(nlohmann::json& out) const override;

 private:
  void behave();
  void fire();
  void startCycle();
  void takeHit();
  void move();
};
