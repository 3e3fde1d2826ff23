/*
 * Each update draws one cell of the blood or sparks strip on the 16 x 16 box centred at the spawn
 * point and advances count. Count selects cell count / 2.
 */
#include "entities/Blood.h"

#include <nlohmann/json.hpp>

#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
// Six drawn frames (cells 0, 0, 1, 1, 2, 2); the seventh update removes it.
constexpr int32_t lastDrawnCount = 5;
}  // namespace

Blood::Blood(Game* game, Stage* stage, int32_t x, int32_t y, bool variant)
    : Entity(game, stage, x, y), variant(variant) {
  setBox(x - 8, y - 8, 16, 16);
}

void Blood::update() {
  // At count 6 nothing is drawn; the entity is only marked finished.
  if (count > lastDrawnCount) {
    count += 1;
    finished = true;
    return;
  }
  const int32_t cell = count / 2;
  const SpriteGrid& strip = spriteGrid(variant ? GridId::Sparks : GridId::Blood);
  stage->drawSprite(strip.sheet, strip.nth(cell), box);
  count += 1;
}

void Blood::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["count"] = count;
  out["variant"] = variant;
}
