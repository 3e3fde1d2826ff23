#pragma once
#include "entities/Entity.h"

// A plate on a wall with a short text, shown while the player stands below it
// facing up. The plates are graffiti left by earlier agents of the Lantern.
class Message : public Entity {
 public:
  int32_t kind;

  Message(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind);
  void update() override;
  const char* typeName() const override { return "Message"; }
  void describe(nlohmann::json& out) const override;

  // The text of a plate kind; null for a kind that has none.
  static const char* text(int32_t kind);
};
