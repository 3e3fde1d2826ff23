#include "stage/TileMap.h"

#include <algorithm>

namespace {

// Floors never block; 32 blocks feet but not eyes; everything above blocks both.
constexpr uint8_t LastFloor = 31;
constexpr uint8_t LastSeeThrough = 32;

// Door and laser codes and what the edits turn them into.
struct TileEdit {
  uint8_t from;
  uint8_t to;
};
constexpr TileEdit DoorEdits[] = {{73, 65}, {81, 7}};
constexpr TileEdit LaserEdits[] = {{86, 1}, {94, 1}};

// Lasers show their lit picture (code + 1) in the first half of every 8 frames.
constexpr uint8_t LaserCodes[] = {86, 94};

// Indoor conveyors: codes with code mod 8 of 6 (slow) or 7 (fast), the row
// saying where they push.
struct ConveyorRow {
  uint8_t lastCode;
  int8_t dx;
  int8_t dy;
};
constexpr ConveyorRow ConveyorRows[] = {{7, 0, 1}, {15, -1, 0}, {23, 1, 0}, {31, 0, -1}};
constexpr int32_t SlowPush = 6;
constexpr int32_t FastPush = 20;

bool isConveyor(int32_t code) { return code <= LastFloor && (code % 8 == 6 || code % 8 == 7); }

void applyEdits(std::array<uint8_t, StageScreen::Cells>& layer, const TileEdit* first, const TileEdit* last) {
  for (uint8_t& code : layer)
    for (const TileEdit* edit = first; edit != last; ++edit)
      if (code == edit->from) {
        code = edit->to;
        break;
      }
}

}  // namespace

int32_t TileMap::tileFor(int32_t code, int32_t frameCounter) const {
  for (uint8_t laser : LaserCodes)
    if (code == laser) return frameCounter % 8 < 4 ? code + 1 : code;
  if (tileset == IndoorTileset && isConveyor(code)) {
    if (code % 8 == 6) return frameCounter % 32 < 16 ? code + 1 : code;
    return frameCounter % 16 < 8 ? code - 1 : code;
  }
  return code;
}

bool TileMap::animates(int32_t code) const {
  for (uint8_t laser : LaserCodes)
    if (code == laser) return true;
  return tileset == IndoorTileset && isConveyor(code);
}

bool TileMap::probeHits(int32_t px, int32_t py, bool edgesBlock, bool projectile, bool blocked) const {
  if (px < 0 || px >= Width || py < 0 || py >= Height) return edgesBlock;
  const int32_t column = px / TilePixels;
  const int32_t row = py / TilePixels;
  if (baseAt(column, row) <= LastFloor) return false;
  // Bullets fly over the lowest rows of a wall face that has floor in front
  // of it, so shots along a wall's foot do not stop at its edge.
  if (projectile && !blocked && py < Height - TilePixels && py % TilePixels >= 9 &&
      baseAt(column, row + 1) <= LastFloor)
    return false;
  return true;
}

bool TileMap::collide(const SDL_Rect& pos, SDL_Rect& vel, const SDL_Rect& box, bool edgesBlock,
                      bool projectile) const {
  if (tileset == IndoorTileset && !projectile) {
    const int32_t cx = box.x + box.w / 2;
    const int32_t cy = box.y + box.h / 2;
    if (cx >= 0 && cx < Width && cy >= 0 && cy < Height) {
      const int32_t code = baseAt(cx / TilePixels, cy / TilePixels);
      if (isConveyor(code)) {
        const int32_t push = code % 8 == 7 ? FastPush : SlowPush;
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

bool TileMap::rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const {
  const int32_t firstColumn = std::max(0, x / TilePixels);
  const int32_t lastColumn = std::min(StageScreen::Columns - 1, (x + w) / TilePixels);
  const int32_t firstRow = std::max(0, y / TilePixels);
  const int32_t lastRow = std::min(StageScreen::Rows - 1, (y + h) / TilePixels);
  for (int32_t c = firstColumn; c <= lastColumn; ++c)
    for (int32_t r = firstRow; r <= lastRow; ++r)
      if (baseAt(c, r) > LastSeeThrough) return true;
  return false;
}

void TileMap::openDoors() { applyEdits(base, std::begin(DoorEdits), std::end(DoorEdits)); }

void TileMap::openDoorsOutside() {
  // Indoors, tile 7 is a conveyor, so an opened door would start pushing.
  if (tileset == 0 || tileset == 2) openDoors();
}

void TileMap::lasersOff() { applyEdits(base, std::begin(LaserEdits), std::end(LaserEdits)); }
