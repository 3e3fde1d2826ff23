#include "entities/Sentinel.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Random.h"
#include "entities/Bullet.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {

struct Vector {
  int32_t x;
  int32_t y;
};

// Hop velocity by direction (1/16 pixel per frame): two pixels on each axis.
constexpr Vector hops[] = {{-32, -32}, {-32, 32}, {32, -32}, {32, 32}};

// The plain sentinel's cross, in firing order.
constexpr Vector cross[] = {{0, -48}, {-48, 0}, {48, 0}, {0, 48}};

// The elite sweep, clockwise from straight up.
constexpr Vector sweep[] = {{0, -48}, {48, -48}, {48, 0}, {48, 48}, {0, 48}, {-48, 48}, {-48, 0}, {-48, -48}};

constexpr int32_t cycleFrames = 40;
constexpr int32_t hopUntil = 30;  // moveTimer above this hops, below rests
constexpr int32_t rangeTiles = 8;
constexpr int32_t crossFrames = 30;
constexpr int32_t sweepFrames = 80;
constexpr int32_t shotInterval = 10;
// An elite sentinel sweeps only once two cycles have begun since the last.
constexpr int32_t cyclesBetweenSweeps = 2;
constexpr int32_t stunFrames = 10;
constexpr int32_t livingKnockbackPercent = 60;
constexpr int32_t dyingKnockbackPercent = 90;
constexpr int32_t plainPoints = 200;
constexpr int32_t elitePoints = 500;

}  // namespace

Sentinel::Sentinel(Game* game, Stage* stage, int32_t x, int32_t y, bool elite)
    : Actor(game, stage, x, y), elite(elite), health(elite ? 3 : 1) {
  setBox(x - 4, y - 4, 8, 8);
  drawOffset = {0, 0, 0, 0};
  // Bullets hit a 12 x 12 square overhanging the small body on every side.
  bodyBox = {-2, -2, 12, 12};
  direction = 0;
}

void Sentinel::update() {
  behave();
  if (health > 0) takeHit();
  move();
  stage->drawSprite(spriteCell(elite ? CellId::EliteSentinel : CellId::Sentinel), box.x + drawOffset.x,
                    box.y + drawOffset.y);
}

void Sentinel::behave() {
  if (hurtTimer > 0) {
    hurtTimer -= 1;
  } else if (cooldown > 0) {
    fire();
    cooldown -= 1;
  } else if (moveTimer == 0) {
    startCycle();
  } else if (moveTimer > hopUntil) {
    vel.x = hops[direction].x;
    vel.y = hops[direction].y;
    moveTimer -= 1;
  } else {
    moveTimer -= 1;
  }
}

void Sentinel::fire() {
  const SDL_Rect origin = boxCenter();
  if (!elite) {
    if (cooldown != shotInterval) return;
    bool first = true;
    for (const Vector& v : cross) {
      shoot(origin.x, origin.y, v.x, v.y, {.fireSound = first});
      first = false;
    }
    return;
  }
  if (cooldown % shotInterval != 0 || cooldown < shotInterval || cooldown > sweepFrames) return;
  const Vector& v = sweep[8 - cooldown / shotInterval];
  shoot(origin.x, origin.y, v.x, v.y);
}

void Sentinel::startCycle() {
  if (elite) cycles += 1;
  const int32_t d = Random::next();
  moveTimer = cycleFrames;
  direction = d % 4;
  if (playerWithin(rangeTiles)) {
    if (!elite) {
      cooldown = crossFrames;
    } else if (cycles >= cyclesBetweenSweeps) {
      cooldown = sweepFrames;
      cycles = 0;
    }
  }
  moveTimer -= 1;
}

void Sentinel::takeHit() {
  // Heavy bullets do no more to a robot than ordinary ones.
  const Bullet* b = takeMachineHit(health, 1, {elite ? elitePoints : plainPoints, 1});
  if (!b) return;
  knockback.x = b->vel.x;
  knockback.y = b->vel.y;
  hurtTimer = stunFrames;
}

void Sentinel::move() {
  const bool blocked = step(health > 0 ? livingKnockbackPercent : dyingKnockbackPercent);
  // The rest of the hop goes the new way.
  if (blocked && health > 0) direction = Random::next() % 4;
}

void Sentinel::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["elite"] = elite;
  out["health"] = health;
  out["moveTimer"] = moveTimer;
  out["cycles"] = cycles;
  out["hurtTimer"] = hurtTimer;
}

std::unique_ptr<Entity> spawn_function::sentinel(const SpawnPoint& at) {
  return std::make_unique<Sentinel>(at.game, at.stage, at.x, at.y, at.argument != 0);
}
