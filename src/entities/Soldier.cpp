#include "entities/Soldier.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "core/TraceLog.h"
#include "entities/Bullet.h"
#include "info/AudioIds.h"
#include "info/SpawnInfo.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {

enum class Turning { Random, MostlyFacePlayer, FacePlayer };

struct SoldierKind {
  int32_t health;
  int32_t shotSpeed;  // 1/16 pixel per frame
  bool threeWay;      // three bullets per volley instead of one
  bool bursts;        // three volleys per burst instead of one
  Turning turning;    // every 60 frames while hunting
  bool armoured;      // heavy bullets wound instead of killing; explodes when dying
};

constexpr SoldierKind kinds[] = {
    {2, 32, false, false, Turning::Random, false},          {3, 48, false, true, Turning::MostlyFacePlayer, false},
    {4, 48, true, false, Turning::MostlyFacePlayer, false}, {8, 48, false, true, Turning::FacePlayer, true},
    {12, 48, true, true, Turning::FacePlayer, true},
};
constexpr int32_t kindCount = static_cast<int32_t>(std::size(kinds));

constexpr int32_t walkSpeed = 8;
constexpr int32_t walkStepFrames = 32;  // 32 frames at 8/16 pixel: one tile
constexpr int32_t waitStepFrames = 60;
constexpr int32_t sightTiles = 8;
constexpr int32_t noticeTiles = 1;
constexpr int32_t surpriseFrames = 20;
constexpr int32_t woundSurpriseFrames = 10;
// In its last frames of surprise the soldier raises the screen's alert.
constexpr int32_t alarmFrom = 4;
constexpr int32_t stunFrames = 10;
constexpr int32_t aimFrames = 30;
constexpr int32_t fireAt = 10;        // the volley leaves when cooldown is 10
constexpr int32_t repeatVolleys = 2;  // after the first, for the bursting kinds
constexpr int32_t threeWaySpread = 8;
constexpr int32_t turnPeriod = 60;
constexpr int32_t walkFramePeriod = 8;
constexpr int32_t lastWalkFrame = 3;
constexpr int32_t dyingFrames = 60;
constexpr int32_t blinkAfter = 44;
constexpr int32_t livingKnockbackPercent = 60;
constexpr int32_t dyingKnockbackPercent = 90;
constexpr int32_t headHeight = 12;  // blood and explosions start at the chest

// Death frames by deathTimer: up to and including `last`, show `frame`.
struct DeathFrame {
  int32_t last;
  int32_t frame;
};
constexpr DeathFrame deathFrames[] = {{3, 6}, {7, 7}, {11, 8}};
constexpr int32_t finalDeathFrame = 9;

}  // namespace

Soldier::Soldier(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind)
    : Actor(game, stage, x, y),
      // The stage only spawns kinds 0 to 4; keep anything else inside the table.
      kind(std::clamp(kind, 0, kindCount - 1)),
      health(kinds[this->kind].health) {
  drawOffset = {-3, -21, 0, 0};
  direction = Down;
}

void Soldier::addWaypoint(uint8_t step) { waypoints.push_back(step); }

void Soldier::update() {
  behave();
  if (health > 0) takeHit();
  move();
  draw();
}

void Soldier::behave() {
  if (health <= 0) {
    die();
  } else if (hurtTimer > 0) {
    hurtTimer -= 1;
    // A wounded patrolling soldier comes out of the stun one frame from alarm.
    if (alertTimer > 1) alertTimer -= 1;
  } else if (cooldown > 0) {
    if (cooldown == fireAt) shootVolley();
    frame = (cooldown == fireAt || cooldown == fireAt - 1) ? 4 : 5;
    cooldown -= 1;
    if (cooldown == 0) {
      if (kinds[kind].bursts && burst < repeatVolleys) {
        burst += 1;
        cooldown = fireAt;
      } else {
        burst = 0;
      }
    }
  } else if (alerted) {
    hunt();
  } else if (alertTimer > 0) {
    beSurprised();
  } else {
    patrol();
  }
}

void Soldier::die() {
  direction = Down;
  deathTimer += 1;
  frame = finalDeathFrame;
  for (const DeathFrame& step : deathFrames) {
    if (deathTimer <= step.last) {
      frame = step.frame;
      break;
    }
  }
  if (deathTimer >= dyingFrames) finished = true;
  if (kinds[kind].armoured && frame % 2 == 0) spawnExplosion(1, -headHeight);
}

void Soldier::shootVolley() {
  SDL_Rect origin = boxCenter();
  if (direction == Left || direction == Right) origin.y -= 8;
  if (direction == Up) origin.y -= 16;
  const SoldierKind& k = kinds[kind];
  const SDL_Rect v = directionVector(direction, k.shotSpeed);
  if (!k.threeWay) {
    shoot(origin.x, origin.y, v.x, v.y);
    return;
  }
  // Spread across the line of fire; only the middle bullet sounds.
  for (int32_t side = -1; side <= 1; ++side) {
    const int32_t spread = side * threeWaySpread;
    const int32_t vx = v.x != 0 ? v.x : spread;
    const int32_t vy = v.x != 0 ? v.y + spread : v.y;
    shoot(origin.x, origin.y, vx, vy, {.fireSound = side == 0});
  }
}

void Soldier::chooseHuntDirection() {
  switch (kinds[kind].turning) {
    case Turning::Random: direction = Random::next() % 4; break;
    case Turning::MostlyFacePlayer:
      if (Random::next() % 3 == 0)
        direction = Random::next() % 4;
      else
        facePlayer();
      break;
    case Turning::FacePlayer: facePlayer(); break;
  }
}

void Soldier::hunt() {
  if (game->frameCounter() % turnPeriod == 0) chooseHuntDirection();
  const SDL_Rect step = directionVector(direction, walkSpeed);
  vel.x += step.x;
  vel.y += step.y;
  advanceWalkFrame();
  // The draw is only made when the player is in sight.
  if (canSeePlayer(sightTiles) && Random::next() % 100 < 50) cooldown = aimFrames;
}

void Soldier::beSurprised() {
  alertTimer -= 1;
  if (alertTimer <= alarmFrom) stage->entities().setAlert(true);
  if (alertTimer == 0) alerted = true;
}

void Soldier::patrol() {
  if (waypoints.empty()) {
    // A sentry without a route only notices what is right beside it.
    if (playerWithin(noticeTiles) || stage->entities().alertActive()) alertTimer = surpriseFrames;
    return;
  }
  if (waypointTimer == 0) {
    waypointIndex = (waypointIndex + 1) % static_cast<int32_t>(waypoints.size());
    waypointTimer = waypoints[waypointIndex] <= 3 ? walkStepFrames : waitStepFrames;
  }
  const int32_t s = waypoints[waypointIndex];
  if (s <= 3) {
    const SDL_Rect step = directionVector(s, walkSpeed);
    vel.x += step.x;
    vel.y += step.y;
    advanceWalkFrame();
  }
  waypointTimer -= 1;
  direction = s & 3;
  if (playerWithin(noticeTiles) || canSeePlayer(sightTiles) || stage->entities().alertActive())
    alertTimer = surpriseFrames;
}

void Soldier::takeHit() {
  Bullet* b = takeHitBullet(true);
  if (!b) return;
  const SoldierKind& k = kinds[kind];
  const int32_t points = (kind + 1) * 100;
  // A shot travelling the way the soldier faces came from behind.
  const bool fromBehind = directionOf(b->vel.x, b->vel.y) == direction;
  if (fromBehind || (!k.armoured && b->heavy)) {
    health = 0;
    game->playSound(SoundEnemyCritical);
    if (k.armoured) game->playSound(SoundEnemyHit);
    game->progress.stageScore += 2 * points;
    stage->entities().eraseCell(id);
  } else {
    health -= (k.armoured && b->heavy) ? 4 : 1;
    game->playSound(SoundEnemyHit);
    if (health > 0) {
      alertTimer = woundSurpriseFrames;
    } else {
      if (k.armoured) game->playSound(SoundEnemyCritical);
      game->progress.stageScore += points;
      stage->entities().eraseCell(id);
    }
  }
  knockback.x = b->vel.x;
  knockback.y = b->vel.y;
  hurtTimer = stunFrames;
  spawnBlood(k.armoured, -headHeight);
}

void Soldier::move() {
  const bool blocked = step(health > 0 ? livingKnockbackPercent : dyingKnockbackPercent);
  // A hunter that runs into a wall turns at random, but not while aiming.
  if (alerted && blocked && cooldown == 0 && health > 0) direction = Random::next() % 4;
}

void Soldier::draw() {
  const int32_t frameCounter = game->frameCounter();
  if (!(deathTimer > blinkAfter && frameCounter % 2 == 1)) {
    const SpriteGrid& poses = spriteGrid(GridId::Soldier);
    stage->drawSprite(poses.sheet, poses.cell(frame, direction + 4 * kind),
                      {box.x + drawOffset.x, box.y + drawOffset.y, poses.w, poses.h});
  }
  if (!alerted && alertTimer > 0 && health > 0) {
    const SDL_Rect centre = boxCenter();
    stage->drawSprite(spriteCell(frameCounter % 8 < 4 ? CellId::AlertMarkBlink : CellId::AlertMark), centre.x - 4,
                      centre.y - 28);
  }
}

void Soldier::advanceWalkFrame() {
  if (game->frameCounter() % walkFramePeriod != 0) return;
  frame = frame + 1 > lastWalkFrame ? 0 : frame + 1;
}

void Soldier::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["kind"] = kind;
  out["health"] = health;
  out["alerted"] = alerted;
  out["alertTimer"] = alertTimer;
  out["burst"] = burst;
  out["hurtTimer"] = hurtTimer;
  out["deathTimer"] = deathTimer;
  out["waypoints"] = waypoints;
  out["waypointIndex"] = waypointIndex;
  out["waypointTimer"] = waypointTimer;
}

std::unique_ptr<Entity> spawn_function::soldier(const SpawnPoint& at) {
  auto soldier = std::make_unique<Soldier>(at.game, at.stage, at.x, at.y, at.argument);
  // The patrol drawn from the spawn cell; each path looked at leaves a trace line.
  const std::vector<SoldierPath>& paths = at.record.paths;
  const int size = static_cast<int>(paths.size());
  for (int i = 0; i < size; ++i) {
    TraceLog::print("i = %i, size = %i\n", i, size);
    if (paths[i].owner != at.cellId) continue;
    for (uint8_t step : paths[i].steps) soldier->addWaypoint(step);
    break;
  }
  return soldier;
}
