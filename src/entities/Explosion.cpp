#include "entities/Explosion.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Geometry.h"
#include "core/JsonRect.h"
#include "core/Random.h"
#include "info/SpriteCells.h"
#include "stage/Stage.h"

namespace {
// Five cells of two frames each; the eleventh update removes the blast.
constexpr int32_t drawnFrames = 10;
// The follower starts as this blast shows its last cell.
constexpr int32_t followerCount = 8;
}  // namespace

Explosion::Explosion(Game* game, Stage* stage, int32_t x, int32_t y, int32_t chain)
    : Entity(game, stage, x, y), chain(chain) {
  setBox(x - 8, y - 8, 16, 16);
  // Two separate statements: x is drawn before y.
  drift.x = Random::next() % 17 - 8;
  drift.y = Random::next() % 17 - 8;
}

void Explosion::update() {
  if (count >= drawnFrames) {
    finished = true;
    count += 1;
    return;
  }
  const int32_t cell = count / 2;
  const SpriteGrid& strip = spriteGrid(GridId::Explosion);
  stage->drawSprite(strip.sheet, strip.nth(cell), {box.x + drift.x, box.y + drift.y, strip.w, strip.h});
  if (count == followerCount && chain != 0) {
    const SDL_Rect centre = rectCenter(box);
    stage->entities().push_back(std::make_unique<Explosion>(game, stage, centre.x, centre.y, chain - 1));
  }
  count += 1;
}

void Explosion::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["drift"] = rectJson(drift);
  out["count"] = count;
  out["chain"] = chain;
}
