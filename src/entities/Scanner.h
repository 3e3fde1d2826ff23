#pragma once
#include "entities/Entity.h"

// A keycard reader on a wall. Walking up against it opens the screen's
// outside doors, but only on the stages whose keycard the player has already
// won; anywhere else it asks for a keycard.
class Scanner : public Entity {
 public:
  bool activated;

  // `activated`: the screen was entered through a passage, which means the
  // player came from the far side of the door this scanner guards.
  Scanner(Game* game, Stage* stage, int32_t x, int32_t y, bool activated);
  void update() override;
  const char* typeName() const override { return "Scanner"; }
  void describe(nlohmann::json& out) const override;

 private:
  bool keycardHeld() const;
};
