#pragma once
#include "entities/Entity.h"

// A splash where an enemy is hurt: three cells of two frames each.
class Blood : public Entity {
 public:
  int32_t count = 0;
  // The armoured look: the second row of splash cells.
  bool variant;

  Blood(Game* game, Stage* stage, int32_t x, int32_t y, bool variant);
  void update() override;
  const char* typeName() const override { return "Blood"; }
  void describe(nlohmann::json& out) const override;
};
