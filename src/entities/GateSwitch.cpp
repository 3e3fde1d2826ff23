#include "entities/GateSwitch.h"

#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "stage/Stage.h"

namespace {
// A 16 x 32 picture over its own cell and the cell above; off, then on.
constexpr SDL_Rect SpriteOff{0, 16, 16, 32};
constexpr SDL_Rect SpriteOn{16, 16, 16, 32};
constexpr int32_t SpriteLift = -16;
}  // namespace

GateSwitch::GateSwitch(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  drawOffset = makeRect(0, SpriteLift, 0, 0);
}

void GateSwitch::update() {
  if (Trigger::face(*this) && !activated) {
    game->playSound(SoundItem);
    activated = true;
    stage->setEndState(EndState::GateOpened);
  }
  const SDL_Rect& source = activated ? SpriteOn : SpriteOff;
  stage->drawSprite(SheetId::Misc, source, makeRect(box.x + drawOffset.x, box.y + drawOffset.y, source.w, source.h));
}

void GateSwitch::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}
