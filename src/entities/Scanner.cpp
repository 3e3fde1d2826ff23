/*
 * A keycard reader: when faced and not yet open, it checks the progress record for the keycard
 * this stage needs. With it, the outside doors open once; without it, a message is set. It draws
 * its open or locked cell every frame.
 */
#include "entities/Scanner.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "info/TileCodes.h"
#include "stage/Stage.h"

namespace {

constexpr const char* KeycardNeeded = "KEYCARD NEEDED!";

}  // namespace

Scanner::Scanner(Game* game, Stage* stage, int32_t x, int32_t y, bool activated)
    : Entity(game, stage, x, y), activated(activated) {}

void Scanner::update() {
  if (Trigger::face(*this) && !activated) {
    if (keycardHeld()) {
      game->playSound(SoundItem);
      stage->tiles().openDoorsOutside();
      activated = true;
    } else {
      // Set again every frame, so the text stays while the player stands here.
      stage->setMessage(KeycardNeeded);
    }
  }
  stage->drawSprite(spriteCell(activated ? CellId::ScannerOpen : CellId::ScannerLocked), box.x + drawOffset.x,
                    box.y + drawOffset.y);
}

// Finds this stage in KeycardLocks and reports whether the stage that gives its keycard is
// cleared; a stage with no entry never opens.
bool Scanner::keycardHeld() const {
  const int32_t here = stage->stageNumber();
  for (const KeycardLock& lock : KeycardLocks) {
    // Only the first matching entry counts.
    if (lock.stage == here) return game->progress.stageCleared[lock.keycardStage] != 0;
  }
  return false;
}

void Scanner::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}

std::unique_ptr<Entity> spawn_function::scanner(const SpawnPoint& at) {
  return std::make_unique<Scanner>(at.game, at.stage, at.x, at.y, at.byPassage);
}
