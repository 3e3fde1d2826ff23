#include "entities/Actor.h"

#include <nlohmann/json.hpp>

#include "entities/Bullet.h"

// Placeholder operations until the entity bases are built.
Actor::Actor(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  setBox(x - 5, y - 4, 10, 8);
}
void Actor::syncBox() {}
SDL_Rect Actor::boxCenter() const { return {}; }
bool Actor::canSeePlayer(int32_t) const { return false; }
bool Actor::playerWithin(int32_t) const { return false; }
void Actor::facePlayer() {}
Bullet* Actor::takeHitBullet(bool) { return nullptr; }
void Actor::applyKnockback(int32_t) {}
void Actor::shoot(int32_t, int32_t, int32_t, int32_t, bool, bool, bool, bool) {}
void Actor::spawnBlood(bool, int32_t) {}
void Actor::spawnExplosion(int32_t, int32_t) {}
void Actor::describe(nlohmann::json& out) const { Entity::describe(out); }
bool Actor::isPlayer() const { return false; }
