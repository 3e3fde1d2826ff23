#include "entities/Blood.h"

#include <nlohmann/json.hpp>

#include "stage/Stage.h"

namespace {
constexpr int32_t cellSize = 16;
constexpr int32_t plainRowY = 16;
constexpr int32_t variantRowY = 32;
// Six drawn frames (cells 0, 0, 1, 1, 2, 2); the seventh update removes it.
constexpr int32_t lastDrawnCount = 5;
}  // namespace

Blood::Blood(Game* game, Stage* stage, int32_t x, int32_t y, bool variant)
    : Entity(game, stage, x, y), variant(variant) {
  setBox(x - 8, y - 8, 16, 16);
}

void Blood::update() {
  if (count > lastDrawnCount) {
    count += 1;
    finished = true;
    return;
  }
  const int32_t cell = count / 2;
  stage->drawSprite(SheetId::Effects, {cellSize * cell, variant ? variantRowY : plainRowY, cellSize, cellSize}, box);
  count += 1;
}

void Blood::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["count"] = count;
  out["variant"] = variant;
}
