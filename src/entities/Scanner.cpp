#include "entities/Scanner.h"

#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "stage/Stage.h"

namespace {

// The stages with a working scanner, and the stage whose keycard opens it.
struct KeycardLock {
  int32_t stage;
  int32_t keycardStage;
};
constexpr KeycardLock KeycardLocks[] = {
    {13, 10},
    {8, 5},
};

constexpr const char* KeycardNeeded = "KEYCARD NEEDED!";
constexpr SDL_Rect SpriteOff{32, 0, 16, 16};
constexpr SDL_Rect SpriteOn{48, 0, 16, 16};

}  // namespace

Scanner::Scanner(Game* game, Stage* stage, int32_t x, int32_t y, bool activated)
    : Entity(game, stage, x, y), activated(activated) {}

void Scanner::update() {
  if (Trigger::face(*this) && !activated) {
    if (keycardHeld()) {
      game->playSound(SoundItem);
      stage->openDoorsOutside();
      activated = true;
    } else {
      // Set again every frame, so the text stays while the player stands here.
      stage->setMessage(KeycardNeeded);
    }
  }
  const SDL_Rect& source = activated ? SpriteOn : SpriteOff;
  stage->drawSprite(SheetId::Misc, source, makeRect(box.x + drawOffset.x, box.y + drawOffset.y, source.w, source.h));
}

bool Scanner::keycardHeld() const {
  const int32_t here = stage->stageNumber();
  for (const KeycardLock& lock : KeycardLocks) {
    if (lock.stage == here) return game->progress.stageCleared[lock.keycardStage] != 0;
  }
  return false;
}

void Scanner::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["activated"] = activated;
}
