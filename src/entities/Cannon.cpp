/*
 * A turret that shoots at the player. Each update advances the fire timer, shoots at the player's
 * body when the timer says so, takes hits from player bullets while health is positive, and draws.
 * A plain cannon fires every 60 updates at any range. An elite counts only while the player is
 * within 8 tiles, fires bursts with a scattered aim, and has more health.
 */
#include "entities/Cannon.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "entities/Bullet.h"
#include "entities/Player.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
constexpr int32_t plainPeriod = 60;
constexpr int32_t eliteStartSpread = 30;
constexpr int32_t rangeTiles = 8;
// Elite burst: shots at counts 56, 64, 72, 80 and 88, then rest until 95.
constexpr int32_t burstAfter = 54;
constexpr int32_t burstInterval = 8;
constexpr int32_t eliteCycle = 95;
constexpr int32_t scatter = 16;  // each axis of the elite aim, -16..16
constexpr int32_t aimAbove = 8;  // aim at the body, not the feet
constexpr int32_t shotSpeed = 40;
constexpr int32_t plainPoints = 200;
constexpr int32_t elitePoints = 500;
constexpr int32_t heavyDamage = 4;
constexpr int32_t explosionChain = 2;
}  // namespace

Cannon::Cannon(Game* game, Stage* stage, int32_t x, int32_t y, bool elite)
    : Actor(game, stage, x, y),
      elite(elite),
      health(elite ? 3 : 2),
      fireTimer(elite ? Random::next() % eliteStartSpread : 0) {
  // The 12 x 12 box is centred on the spawn point; with a zero draw offset the body is the box
  // itself.
  setBox(x - 6, y - 6, 12, 12);
  drawOffset = {0, 0, 0, 0};
  bodyBox = {0, 0, 12, 12};
}

void Cannon::update() {
  if (countTowardShot() && stage->player()) fireAtPlayer();
  // Once destroyed, the cannon takes no further bullets, though it still draws this frame.
  if (health > 0) takeHit();
  syncBox();
  stage->drawSprite(spriteCell(elite ? CellId::EliteCannon : CellId::Cannon), box.x + drawOffset.x,
                    box.y + drawOffset.y);
}

bool Cannon::countTowardShot() {
  if (!elite) {
    fireTimer += 1;
    // A plain cannon shoots on its 60th update, then starts again from 0.
    if (fireTimer < plainPeriod) return false;
    fireTimer = 0;
    return true;
  }
  // Out of range the count stands still, so a burst resumes where it stopped.
  if (!playerWithin(rangeTiles)) return false;
  fireTimer += 1;
  // Counts 56, 64, 72, 80 and 88 pass both tests; 95 does not, and resets the timer.
  const bool fires = fireTimer > burstAfter && fireTimer % burstInterval == 0;
  if (fireTimer >= eliteCycle) fireTimer = 0;
  return fires;
}

void Cannon::fireAtPlayer() {
  const SDL_Rect origin = boxCenter();
  SDL_Rect aim = stage->player()->boxCenter();
  aim.y -= aimAbove;
  if (elite) {
    aim.x += Random::next() % (2 * scatter + 1) - scatter;
    aim.y += Random::next() % (2 * scatter + 1) - scatter;
  }
  const SDL_Rect v = aimVector(origin, aim, shotSpeed);
  // The default options make an enemy shot, not heavy, that sounds when fired and when it strikes.
  shoot(origin.x, origin.y, v.x, v.y);
}

void Cannon::takeHit() { takeMachineHit(health, heavyDamage, {elite ? elitePoints : plainPoints, explosionChain}); }

void Cannon::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["elite"] = elite;
  out["health"] = health;
  out["fireTimer"] = fireTimer;
}

std::unique_ptr<Entity> spawn_function::cannon(const SpawnPoint& at) {
  // Any nonzero spawn argument makes an elite.
  return std::make_unique<Cannon>(at.game, at.stage, at.x, at.y, at.argument != 0);
}
