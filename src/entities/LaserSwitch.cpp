/*
 * A floor switch that, the first time the player touches it, plays a sound, shuts off the screen's
 * lasers and opens its outside doors, then keeps drawing its thrown cell.
 */
#include "entities/LaserSwitch.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

// Keeps the default 16 x 16 box centred on the spawn point.
LaserSwitch::LaserSwitch(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {}

void LaserSwitch::update() {
  if (Trigger::touch(*this) && !activated) {
    game->playSound(SoundEnemyHit);
    stage->tiles().lasersOff();
    stage->tiles().openDoorsOutside();
    activated = true;
  }
  stage->drawSprite(spriteCell(activated ? CellId::LaserSwitchThrown : CellId::LaserSwitch), box.x + drawOffset.x,
                    box.y + drawOffset.y);
}

void LaserSwitch::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}

std::unique_ptr<Entity> spawn_function::laserSwitch(const SpawnPoint& at) {
  return std::make_unique<LaserSwitch>(at.game, at.stage, at.x, at.y);
}
