#pragma once
#include "entities/Actor.h"

// A practice target: never moves or shoots, breaks after six hits of any kind.
class Target : public Actor {
 public:
  int32_t health = 6;

  Target(Game* game, Stage* stage, int32_t x, int32_t y);
  void update() override;
  const char* typeName() const override { return "Target"; }
  void describe(nlohmann::json& out) const override;
};
