/*
 * Gives every entity a 16 x 16 box centred on its spawn point and writes the shared fields for
 * replays.
 */
#include "entities/Entity.h"

#include <nlohmann/json.hpp>

#include "core/JsonRect.h"

Entity::Entity(Game* game, Stage* stage, int32_t x, int32_t y) : game(game), stage(stage) {
  setBox(x - 8, y - 8, 16, 16);
}

Entity::~Entity() = default;

void Entity::setBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  box = {x, y, w, h};
  // Same origin in 1/16 pixel: box (10, 20) gives pos (160, 320); the size stays 0.
  pos = {16 * x, 16 * y, 0, 0};
}

void Entity::describe(nlohmann::json& out) const {
  out["type"] = typeName();
  out["id"] = id;
  out["box"] = rectJson(box);
  out["finished"] = finished;
  out["pos"] = rectJson(pos);
  out["vel"] = rectJson(vel);
}
