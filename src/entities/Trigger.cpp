/*
 * Tests whether the player works a stationary object, by touching its box or by facing up against
 * the strip below it. An object with no stage, or a stage without a player, never triggers.
 */
#include "entities/Trigger.h"

#include "core/Geometry.h"
#include "core/ScreenGeometry.h"
#include "entities/Player.h"
#include "stage/Stage.h"

namespace {
constexpr int FaceStripDepth = 4;
}  // namespace

bool Trigger::touch(const Entity& object) {
  const Player* player = object.stage ? object.stage->player() : nullptr;
  return player && overlaps(object.box, player->box);
}

SDL_Rect Trigger::faceStrip(const Entity& object) {
  // As wide as the object, FaceStripDepth rows deep, starting one TileSize below the object's top.
  return makeRect(object.box.x, object.box.y + TileSize, object.box.w, FaceStripDepth);
}

bool Trigger::face(const Entity& object) {
  const Player* player = object.stage ? object.stage->player() : nullptr;
  return player && player->direction == Up && overlaps(faceStrip(object), player->box);
}
