#pragma once
#include "entities/Actor.h"

// The character the user steers. Its health, ammunition and weapon live in
// the game's progress record, so they outlast screens, stages and the object.
class Player : public Actor {
 public:
  // Invulnerable frames left after a hit; also the death countdown.
  int32_t hurtTimer = 0;

  Player(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Player"; }
  void describe(nlohmann::json& out) const override;

 private:
  void readControls();
  void fire();
  void takeHits(bool& visible);
  void draw() const;
  bool alive() const;
};
