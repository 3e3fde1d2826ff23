#pragma once
#include "entities/Entity.h"

// A door between the outside and the inside of a building: touching it moves
// the player to the other layer of the same place. The player arriving
// through a passage is put on the one at the far side, which stays locked
// until the player has stepped off it, so nobody bounces straight back.
class Passage : public Entity {
 public:
  bool arrivalLock = false;

  Passage(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Passage"; }
  void describe(nlohmann::json& out) const override;
};
