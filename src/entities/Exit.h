#pragma once
#include "entities/Entity.h"

// A way out of the stage. One on the edge of the screen watches the whole
// edge; one inside watches its own cell. A clearing exit ends the stage as
// won; the other leads straight back to the world map and the points of this
// visit are lost.
class Exit : public Entity {
 public:
  bool clearsStage;

  Exit(Game* game, Stage* stage, int32_t x, int32_t y, bool clearsStage);
  void update() override;
  const char* typeName() const override { return "Exit"; }
  void describe(nlohmann::json& out) const override;
};
