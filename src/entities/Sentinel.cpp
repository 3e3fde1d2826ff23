#include "entities/Sentinel.h"

#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Random.h"
#include "entities/Bullet.h"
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
constexpr Vector sweep[] = {{0, -48}, {48, -48}, {48, 0},  {48, 48},
                            {0, 48},  {-48, 48}, {-48, 0}, {-48, -48}};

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
  stage->drawSprite(SheetId::Robots, {elite ? 8 : 0, 0, 8, 8}, {box.x + drawOffset.x, box.y + drawOffset.y, 8, 8});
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
      shoot(origin.x, origin.y, v.x, v.y, first, false, false, true);
      first = false;
    }
    return;
  }
  if (cooldown % shotInterval != 0 || cooldown < shotInterval || cooldown > sweepFrames) return;
  const Vector& v = sweep[8 - cooldown / shotInterval];
  shoot(origin.x, origin.y, v.x, v.y, true, false, false, true);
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
  Bullet* b = takeHitBullet(true);
  if (!b) return;
  // Heavy bullets do no more to a robot than ordinary ones.
  health -= 1;
  game->playSound(SoundEnemyHit);
  if (health <= 0) {
    game->progress.stageScore += elite ? elitePoints : plainPoints;
    stage->eraseEntity(id);
    game->playSound(SoundEnemyCritical);
    spawnExplosion(1, 0);
    finished = true;
  }
  knockback.x = b->vel.x;
  knockback.y = b->vel.y;
  hurtTimer = stunFrames;
  spawnBlood(true, 0);
}

void Sentinel::move() {
  applyKnockback(health > 0 ? livingKnockbackPercent : dyingKnockbackPercent);
  const bool blocked = stage->collideTiles(*this, true, false);
  // The rest of the hop goes the new way.
  if (blocked && health > 0) direction = Random::next() % 4;
  pos.x += vel.x;
  pos.y += vel.y;
  syncBox();
  vel = {0, 0, 0, 0};
}

void Sentinel::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["elite"] = elite;
  out["health"] = health;
  out["moveTimer"] = moveTimer;
  out["cycles"] = cycles;
  out["hurtTimer"] = hurtTimer;
}
