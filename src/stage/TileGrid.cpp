/*
 * Answers tile questions about the current screen's working grid: which picture a code shows in a
 * given frame, and which codes animate. It tests boxes and rectangles against the base layer, and
 * applies switch edits to that layer. `collide` adds a conveyor push to the velocity, then probes
 * each axis separately through `probeHits`.
 */
#include "stage/TileGrid.h"

#include <algorithm>

#include "info/TileCodes.h"

namespace {

using namespace tile_code;

// Each cell takes the first edit whose `from` matches and then stops, so chained edits (a to b, b
// to c) do not cascade within one call.
void applyEdits(std::array<uint8_t, StageScreen::Cells>& layer, const TileEdit* first, const TileEdit* last) {
  for (uint8_t& code : layer)
    for (const TileEdit* edit = first; edit != last; ++edit)
      if (code == edit->from) {
        code = edit->to;
        break;
      }
}

}  // namespace

// Lasers show code + 1 for four frames of every eight. Indoor conveyors with code % 8 == 6
// alternate every 16 frames, and other conveyor codes alternate with code - 1 every 8 frames.
int32_t TileGrid::tileFor(int32_t code, int32_t frameCounter) const {
  for (uint8_t laser : LaserCodes)
    if (code == laser) return frameCounter % 8 < 4 ? code + 1 : code;
  if (tileset == IndoorTileset && isConveyor(code)) {
    if (code % 8 == 6) return frameCounter % 32 < 16 ? code + 1 : code;
    return frameCounter % 16 < 8 ? code - 1 : code;
  }
  return code;
}

// This must cover the same codes that `tileFor` can change, or a still-cached cell would never
// animate.
bool TileGrid::animates(int32_t code) const {
  for (uint8_t laser : LaserCodes)
    if (code == laser) return true;
  return tileset == IndoorTileset && isConveyor(code);
}

bool TileGrid::probeHits(int32_t px, int32_t py, bool edgesBlock, bool projectile, bool blocked) const {
  // Points outside the play area block only when `edgesBlock` is set.
  if (px < 0 || px >= PlayWidth || py < 0 || py >= PlayHeight) return edgesBlock;
  const int32_t column = px / TileSize;
  const int32_t row = py / TileSize;
  if (baseAt(column, row) <= LastFloor) return false;
  // Bullets fly over the lowest rows of a wall face that has floor in front
  // of it, so shots along a wall's foot do not stop at its edge.
  if (projectile && !blocked && py < PlayHeight - TileSize && py % TileSize >= 9 &&
      baseAt(column, row + 1) <= LastFloor)
    return false;
  return true;
}

bool TileGrid::collide(const SDL_Rect& pos, SDL_Rect& vel, const SDL_Rect& box, bool edgesBlock,
                       bool projectile) const {
  if (tileset == IndoorTileset && !projectile) {
    const int32_t cx = box.x + box.w / 2;
    const int32_t cy = box.y + box.h / 2;
    if (cx >= 0 && cx < PlayWidth && cy >= 0 && cy < PlayHeight) {
      const int32_t code = baseAt(cx / TileSize, cy / TileSize);
      if (isConveyor(code)) {
        const int32_t push = code % 8 == 7 ? FastPush : SlowPush;
        // The first row whose `lastCode` is at least the code sets the direction, so
        // `ConveyorRows` must run in ascending `lastCode` order.
        for (const ConveyorRow& row : ConveyorRows) {
          if (code > row.lastCode) continue;
          vel.x += row.dx * push;
          vel.y += row.dy * push;
          break;
        }
      }
    }
  }

  // Probes in the order top-left, top-right, bottom-left, bottom-right.
  constexpr bool RightCorner[] = {false, true, false, true};
  constexpr bool BottomCorner[] = {false, false, true, true};
  bool blocked = false;
  for (int i = 0; i < 4; ++i) {
    // The x probes use the new x with the old y, and the y probes below use the old x with the new
    // y. This way a box sliding along a wall loses only the blocked component. For example, pos.x
    // 320 and vel.x 24 probe pixel 344 / 16 = 21.
    const int32_t px = (pos.x + vel.x) / 16 + (RightCorner[i] ? box.w - 1 : 0);
    const int32_t py = pos.y / 16 + (BottomCorner[i] ? box.h - 1 : 0);
    if (probeHits(px, py, edgesBlock, projectile, blocked)) {
      vel.x = 0;
      blocked = true;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int32_t px = pos.x / 16 + (RightCorner[i] ? box.w - 1 : 0);
    const int32_t py = (pos.y + vel.y) / 16 + (BottomCorner[i] ? box.h - 1 : 0);
    if (probeHits(px, py, edgesBlock, projectile, blocked)) {
      vel.y = 0;
      blocked = true;
    }
  }
  return blocked;
}

bool TileGrid::rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const {
  const int32_t firstColumn = std::max(0, x / TileSize);
  // The edge pixel x + w is included, and the range is clamped to the grid, so parts of the
  // rectangle off screen test nothing.
  const int32_t lastColumn = std::min(StageScreen::Columns - 1, (x + w) / TileSize);
  const int32_t firstRow = std::max(0, y / TileSize);
  const int32_t lastRow = std::min(StageScreen::Rows - 1, (y + h) / TileSize);
  for (int32_t c = firstColumn; c <= lastColumn; ++c)
    for (int32_t r = firstRow; r <= lastRow; ++r)
      if (baseAt(c, r) > LastSeeThrough) return true;
  return false;
}

void TileGrid::openDoors() { applyEdits(base, std::begin(DoorEdits), std::end(DoorEdits)); }

void TileGrid::openDoorsOutside() {
  // Indoors, tile 7 is a conveyor, so an opened door would start pushing.
  if (tileset == 0 || tileset == 2) openDoors();
}

void TileGrid::lasersOff() { applyEdits(base, std::begin(LaserEdits), std::end(LaserEdits)); }
