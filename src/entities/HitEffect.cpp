/*
 * A spark that centres a 12 x 12 box on the bullet's end point, draws one cell there and finishes
 * after its second update.
 */
#include "entities/HitEffect.h"

#include <nlohmann/json.hpp>

#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
constexpr int32_t visibleFrames = 2;
}  // namespace

HitEffect::HitEffect(Game* game, Stage* stage, int32_t x, int32_t y) : Entity(game, stage, x, y) {
  setBox(x - 6, y - 6, 12, 12);
}

void HitEffect::update() {
  // The box is rebuilt from pos, which is in 1/16 pixel, before each draw.
  box.x = pos.x / 16;
  box.y = pos.y / 16;
  const SpriteCell& spark = spriteCell(CellId::HitSpark);
  stage->drawSprite(spark.sheet, spark.rect, box);
  count += 1;
  if (count >= visibleFrames) finished = true;
}

void HitEffect::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["count"] = count;
}
