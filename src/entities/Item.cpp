#include "entities/Item.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "entities/Trigger.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "info/WeaponInfo.h"
#include "stage/Stage.h"

namespace {

enum class Effect { Points, Health, Life, Ammo, Weapon, MaxHealth, Keycard };

struct ItemEffect {
  Effect effect;
  int32_t amount;  // points, lives, rounds
  int32_t weapon;  // the weapon taken, for weapon pick-ups
};

// By ItemKind.
constexpr ItemEffect ItemEffects[ItemKindCount] = {
    {Effect::Points, 100, 0},
    {Effect::Points, 500, 0},
    {Effect::Points, 1000, 0},
    {Effect::Points, 5000, 0},
    {Effect::Points, 10000, 0},
    {Effect::Points, 50000, 0},
    {Effect::Health, 1, 0},
    {Effect::Life, 1, 0},
    {Effect::Ammo, 20, 0},
    {Effect::Weapon, Weapons[Rifle].rounds, Rifle},
    {Effect::Weapon, Weapons[Shotgun].rounds, Shotgun},
    {Effect::Weapon, Weapons[Magnum].rounds, Magnum},
    {Effect::MaxHealth, 1, 0},
    {Effect::Keycard, 0, 0},
    {Effect::Weapon, Weapons[SuperShotgun].rounds, SuperShotgun},
};

}  // namespace

Item::Item(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind) : Entity(game, stage, x, y), kind(kind) {}

void Item::update() {
  if (Trigger::touch(*this) && collect()) {
    finished = true;
    game->playSound(SoundItem);
    stage->entities().eraseCell(id);
    return;
  }
  const SpriteGrid& items = spriteGrid(GridId::Item);
  stage->drawSprite(items.sheet, items.nth(kind),
                    makeRect(box.x + drawOffset.x, box.y + drawOffset.y, items.w, items.h));
}

bool Item::collect() {
  // A kind the table does not know is scenery: it can be seen, never taken.
  if (kind < 0 || kind >= ItemKindCount) return false;
  const ItemEffect& item = ItemEffects[kind];
  Progress& progress = game->progress;
  switch (item.effect) {
    case Effect::Points: progress.stageScore += item.amount; break;
    case Effect::Health:
      // Left lying at full health, to be taken once the player is hurt.
      if (progress.health >= progress.maxHealth) return false;
      progress.health += item.amount;
      break;
    case Effect::Life: progress.lives += item.amount; break;
    case Effect::Ammo: progress.ammo += item.amount; break;
    case Effect::Weapon:
      // A new weapon replaces the one held; its rounds do not add up.
      progress.weaponKind = item.weapon;
      progress.weaponAmmo = item.amount;
      break;
    case Effect::MaxHealth:
      progress.maxHealth += item.amount;
      progress.health = progress.maxHealth;
      stage->setEndState(EndState::MaxHealth);
      break;
    case Effect::Keycard: stage->setEndState(EndState::Keycard); break;
  }
  return true;
}

void Item::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["kind"] = kind;
}

std::unique_ptr<Entity> spawn_function::item(const SpawnPoint& at) {
  return std::make_unique<Item>(at.game, at.stage, at.x, at.y, at.argument);
}
