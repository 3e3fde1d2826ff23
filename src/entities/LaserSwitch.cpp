#include "entities/LaserSwitch.h"

#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "stage/Stage.h"

namespace {
constexpr SDL_Rect SpriteOff{0, 0, 16, 16};
constexpr SDL_Rect SpriteOn{16, 0, 16, 16};
}  // namespace

LaserSwitch::LaserSwitch(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {}

void LaserSwitch::update() {
  if (Trigger::touch(*this) && !activated) {
    game->playSound(SoundEnemyHit);
    stage->lasersOff();
    stage->openDoorsOutside();
    activated = true;
  }
  const SDL_Rect& source = activated ? SpriteOn : SpriteOff;
  stage->drawSprite(SheetId::Misc, source, makeRect(box.x + drawOffset.x, box.y + drawOffset.y, source.w, source.h));
}

void LaserSwitch::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}
