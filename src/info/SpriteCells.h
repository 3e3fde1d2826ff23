#pragma once
#include <SDL.h>

#include <cstdint>
#include <iterator>

#include "info/ArtManifest.h"
#include "info/SheetId.h"

// The stage's sprite sheets and the cells the entities cut from them. The
// game draws from these rows, and the stage overview and the art tests read
// the same rows, so a picture moved on a sheet is moved in one place.

// The manifest's row of each sheet, by SheetId.
constexpr ArtId SheetArt[] = {ArtId::Player, ArtId::Soldiers, ArtId::Robots, ArtId::Items, ArtId::Misc, ArtId::Effects};
// Built files of the sheets, by SheetId, relative to the data directory.
constexpr const char* SheetFiles[] = {
    artFile(SheetArt[0]).data, artFile(SheetArt[1]).data, artFile(SheetArt[2]).data,
    artFile(SheetArt[3]).data, artFile(SheetArt[4]).data, artFile(SheetArt[5]).data,
};
constexpr int32_t SheetCount = static_cast<int32_t>(std::size(SheetFiles));
static_assert(std::size(SheetArt) == std::size(SheetFiles));

// Single pictures, by name.
enum class CellId : int32_t {
  Sentinel,
  EliteSentinel,
  Cannon,
  EliteCannon,
  Target,
  LaserSwitch,
  LaserSwitchThrown,
  ScannerLocked,
  ScannerOpen,
  GateSwitch,  // 16 x 32: over its own cell and the wall above
  GateSwitchThrown,
  AlertMark,
  AlertMarkBlink,
  HitSpark,
};

struct SpriteCell {
  SheetId sheet;
  SDL_Rect rect;
  const char* name;
};

// By CellId.
constexpr SpriteCell SpriteCells[] = {
    {SheetId::Robots, {0, 0, 8, 8}, "sentinel"},
    {SheetId::Robots, {8, 0, 8, 8}, "elite sentinel"},
    {SheetId::Robots, {0, 12, 12, 12}, "cannon"},
    {SheetId::Robots, {12, 12, 12, 12}, "elite cannon"},
    {SheetId::Misc, {32, 16, 16, 16}, "target"},
    {SheetId::Misc, {0, 0, 16, 16}, "laser switch"},
    {SheetId::Misc, {16, 0, 16, 16}, "laser switch thrown"},
    {SheetId::Misc, {32, 0, 16, 16}, "scanner locked"},
    {SheetId::Misc, {48, 0, 16, 16}, "scanner open"},
    {SheetId::Misc, {0, 16, 16, 32}, "gate switch"},
    {SheetId::Misc, {16, 16, 16, 32}, "gate switch thrown"},
    {SheetId::Effects, {24, 0, 8, 8}, "alert mark"},
    {SheetId::Effects, {24, 8, 8, 8}, "alert mark, second frame"},
    {SheetId::Effects, {0, 4, 12, 12}, "hit spark"},
};

constexpr const SpriteCell& spriteCell(CellId id) { return SpriteCells[static_cast<int32_t>(id)]; }

// Strips of equal cells: a character's poses, the items, animations.
enum class GridId : int32_t { Player, PlayerDying, Soldier, Item, Bullet, Blood, Sparks, Explosion };

struct SpriteGrid {
  SheetId sheet;
  int32_t x, y;  // the first cell's corner
  int32_t w, h;  // one cell
  int32_t columns;
  int32_t count;  // cells in use, counted along the rows
  const char* name;

  // Cell (column, row), counted from the strip's corner.
  constexpr SDL_Rect cell(int32_t column, int32_t row) const { return {x + w * column, y + h * row, w, h}; }
  // Cell `n` counted along the rows.
  constexpr SDL_Rect nth(int32_t n) const { return cell(n % columns, n / columns); }
};

// By GridId. A player row is a direction (the last one dying), a column a
// pose, six more with the large gun; soldiers have four rows per kind.
constexpr SpriteGrid SpriteGrids[] = {
    {SheetId::Player, 0, 0, 16, 32, 12, 48, "player"},
    {SheetId::Player, 0, 128, 16, 32, 4, 4, "player dying"},
    {SheetId::Soldiers, 0, 0, 16, 32, 10, 200, "soldier"},
    {SheetId::Items, 0, 0, 16, 16, 8, 15, "item"},
    {SheetId::Effects, 0, 0, 4, 4, 3, 3, "bullet"},
    {SheetId::Effects, 0, 16, 16, 16, 3, 3, "blood"},
    {SheetId::Effects, 0, 32, 16, 16, 3, 3, "sparks and oil"},
    {SheetId::Effects, 0, 64, 16, 16, 5, 5, "explosion"},
};

constexpr const SpriteGrid& spriteGrid(GridId id) { return SpriteGrids[static_cast<int32_t>(id)]; }
