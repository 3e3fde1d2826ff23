/*
 * A wall switch drawn each frame in its thrown or unthrown cell; the first frame the player faces
 * it, it plays the item sound and sets the gate-opened end state.
 */
#include "entities/GateSwitch.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
// Its 16 x 32 picture stands over its own cell and the cell above.
constexpr int32_t SpriteLift = -16;
}  // namespace

GateSwitch::GateSwitch(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  drawOffset = makeRect(0, SpriteLift, 0, 0);
}

void GateSwitch::update() {
  // activated makes the throw happen once; facing it again later changes nothing.
  if (Trigger::face(*this) && !activated) {
    game->playSound(SoundItem);
    activated = true;
    stage->setEndState(EndState::GateOpened);
  }
  // Drawn after the check, so the thrown cell already shows on the frame of the throw.
  stage->drawSprite(spriteCell(activated ? CellId::GateSwitchThrown : CellId::GateSwitch), box.x + drawOffset.x,
                    box.y + drawOffset.y);
}

void GateSwitch::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}

std::unique_ptr<Entity> spawn_function::gateSwitch(const SpawnPoint& at) {
  return std::make_unique<GateSwitch>(at.game, at.stage, at.x, at.y);
}
