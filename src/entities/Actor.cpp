/*
 * Shared behaviour of walking characters. pos holds the position in sixteenths of a pixel, and
 * syncBox turns it into the pixel box. step spends one frame's velocity and knockback against the
 * tiles. The sight and proximity queries test boxes against the stage's player. Hits are found in
 * the stage's bullet list, and blood and explosions spawn around the box centre, drawing from
 * Random in a fixed order.
 */
#include "entities/Actor.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "core/JsonRect.h"
#include "core/Random.h"
#include "core/ScreenGeometry.h"
#include "entities/Blood.h"
#include "entities/Bullet.h"
#include "entities/Explosion.h"
#include "entities/Player.h"
#include "info/AudioIds.h"
#include "stage/Stage.h"

namespace {
// Sight snaps to the tile grid only this close; farther looks keep their
// full length.
constexpr int32_t SnapWithinTiles = 7;
}  // namespace

Actor::Actor(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  // The foot box: what walks against the tiles and what objects test.
  setBox(x - 5, y - 4, 10, 8);
}

void Actor::syncBox() {
  // Only the corner follows pos; the width and height set by setBox stay.
  box.x = pos.x / 16;
  box.y = pos.y / 16;
}

SDL_Rect Actor::boxCenter() const { return rectCenter(box); }

bool Actor::canSeePlayer(int32_t tiles) const {
  if (isPlayer()) return false;
  const Player* target = stage->player();
  if (!target) return false;
  const bool horizontal = direction == Left || direction == Right;
  const bool vertical = direction == Up || direction == Down;
  // Any direction other than the four named ones sees nothing.
  if (!horizontal && !vertical) return false;
  const SDL_Rect unit = directionVector(direction, 1);
  const SDL_Rect center = boxCenter();
  const int32_t cx = center.x;
  const int32_t cy = center.y;

  // Shorten the look one tile at a time until the centre line is clear.
  int32_t n = tiles;
  int32_t len = TileSize * n;
  while (n > 0) {
    // A one-pixel-thick probe runs from the box centre along the facing, so a wall anywhere on the
    // line shortens the look.
    SDL_Rect probe{cx, cy, horizontal ? len : 1, vertical ? len : 1};
    if (direction == Left) probe.x -= len;
    if (direction == Up) probe.y -= len;
    if (!stage->rectHitsWall(probe.x, probe.y, probe.w, probe.h)) break;
    n -= 1;
    len -= TileSize;
  }
  // A look blocked at every length, or asked for zero or fewer tiles, ends with an empty band.
  if (n <= 0) {
    n = 0;
    len = 0;
  }
  // Facing Right with n = 3 and cx = 100: len = 48 - 4 + 16 = 60, ending at x 160, a tile edge.
  // Facing Left: len = 48 + 4 = 52, starting at x 48.
  if (n <= SnapWithinTiles) {
    // End the band at the far edge of the last clear tile rather than a
    // fixed distance from wherever inside its own tile the actor stands.
    len = TileSize * n - unit.x * (cx % TileSize) - unit.y * (cy % TileSize);
    if (unit.x > 0 || unit.y > 0) len += TileSize;
  }

  SDL_Rect band{};
  switch (direction) {
    // The band is 16 pixels thick, centred on the line of sight.
    case Right: band = {cx, cy - 8, len, 16}; break;
    case Left: band = {cx - len, cy - 8, len, 16}; break;
    case Down: band = {cx - 8, cy, 16, len}; break;
    // Only Up reaches here, as diagonal directions returned earlier.
    default: band = {cx - 8, cy - len, 16, len}; break;
  }
  return overlaps(band, target->box);
}

bool Actor::playerWithin(int32_t tiles) const {
  if (isPlayer()) return false;
  const Player* target = stage->player();
  if (!target) return false;
  const SDL_Rect center = boxCenter();
  const int32_t half = TileSize * tiles;
  // Eight tiles gives a 256 x 256 square centred on the actor.
  const SDL_Rect square{center.x - half, center.y - half, 2 * half, 2 * half};
  return overlaps(square, target->box);
}

void Actor::facePlayer() {
  if (isPlayer()) return;
  const Player* target = stage->player();
  if (!target) return;
  const int32_t dx = target->pos.x - pos.x;
  const int32_t dy = target->pos.y - pos.y;
  direction = directionOf(dx, dy);
}

Bullet* Actor::takeHitBullet(bool fromPlayer) {
  // The body in pixels: the box corner moved by the draw offset and then by bodyBox.
  const SDL_Rect body{box.x + drawOffset.x + bodyBox.x, box.y + drawOffset.y + bodyBox.y, bodyBox.w, bodyBox.h};
  for (Bullet* bullet : stage->entities().bullets()) {
    if (bullet->fromPlayer != fromPlayer || bullet->finished) continue;
    if (!overlaps(bullet->box, body)) continue;
    // Once finished, no other victim can take this bullet, so one bullet hurts at most one actor.
    bullet->finished = true;
    return bullet;
  }
  return nullptr;
}

void Actor::applyKnockback(int32_t percent) {
  // The knockback pushes now and then decays. With 10 and 50 percent it goes 10, 5, 2, 1, 0, with
  // integer division.
  vel.x += knockback.x;
  vel.y += knockback.y;
  knockback.x = knockback.x * percent / 100;
  knockback.y = knockback.y * percent / 100;
}

bool Actor::step(int32_t knockbackPercent) {
  applyKnockback(knockbackPercent);
  const bool blocked = stage->tiles().collide(pos, vel, box, true, false);
  pos.x += vel.x;
  pos.y += vel.y;
  syncBox();
  // Velocity is zeroed, so each frame's walk must set it again.
  vel = {0, 0, 0, 0};
  return blocked;
}

Bullet* Actor::takeMachineHit(int32_t& health, int32_t heavyDamage, Wreck wreck) {
  Bullet* bullet = takeHitBullet(true);
  if (!bullet) return nullptr;
  health -= bullet->heavy ? heavyDamage : 1;
  game->playSound(SoundEnemyHit);
  if (health <= 0) {
    game->progress.stageScore += wreck.points;
    stage->entities().eraseCell(id);
    game->playSound(SoundEnemyCritical);
    spawnExplosion(wreck.explosionChain, 0);
    finished = true;
  }
  // Sparks show on every hit, the fatal one included.
  spawnBlood(true, 0);
  return bullet;
}

void Actor::shoot(int32_t x, int32_t y, int32_t vx, int32_t vy, ShotOptions options) {
  // The bullet's box is 4 x 4, so subtracting 2 centres it on (x, y).
  stage->entities().push_back(std::make_unique<Bullet>(game, stage, x - 2, y - 2, vx, vy, options.fromPlayer,
                                                       options.heavy, options.impactSound));
  if (options.fireSound) game->playSound(SoundFire);
}

SDL_Rect Actor::scatterPoint(int32_t yOffset) const {
  const SDL_Rect center = boxCenter();
  // Two draws, x first: the order is part of every recorded game.
  const int32_t x = center.x + Random::next() % 8 - 4;
  const int32_t y = center.y + yOffset + Random::next() % 8 - 4;
  return {x, y, 0, 0};
}

void Actor::spawnBlood(bool variant, int32_t yOffset) {
  const SDL_Rect at = scatterPoint(yOffset);
  stage->entities().push_back(std::make_unique<Blood>(game, stage, at.x, at.y, variant));
}

void Actor::spawnExplosion(int32_t chain, int32_t yOffset) {
  const SDL_Rect at = scatterPoint(yOffset);
  stage->entities().push_back(std::make_unique<Explosion>(game, stage, at.x, at.y, chain));
}

void Actor::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["knockback"] = rectJson(knockback);
  out["bodyBox"] = rectJson(bodyBox);
  out["direction"] = direction;
  out["frame"] = frame;
  out["cooldown"] = cooldown;
}

bool Actor::isPlayer() const { return stage && stage->player() == this; }
