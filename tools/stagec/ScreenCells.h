#pragma once

#include "info/TileCodes.h"
#include "stage/StageScreen.h"

#include <cstddef>

// Reading one screen record cell by cell, and walking it by the player's
// rules, for the stage checkers.
namespace screen_cells {

constexpr int Columns = StageScreen::Columns;
constexpr int Rows = StageScreen::Rows;
constexpr int Cells = StageScreen::Cells;

// The four edges of a screen, with the way out through each.
enum Edge { LeftEdge, RightEdge, TopEdge, BottomEdge };
constexpr int EdgeDx[] = {-1, 1, 0, 0};
constexpr int EdgeDy[] = {0, 0, -1, 1};  // down the page
inline const char* edgeName(int edge) {
  static constexpr const char* Names[] = {"left", "right", "top", "bottom"};
  return Names[edge];
}
// Whether cell (column, row) lies on the line of cells along `edge`.
constexpr bool onEdge(int edge, int column, int row) {
  return edge == LeftEdge    ? column == 0
         : edge == RightEdge ? column == Columns - 1
         : edge == TopEdge   ? row == 0
                             : row == Rows - 1;
}
// The i-th cell along an edge: rows for the side edges, columns for the others.
constexpr int edgeLength(int edge) { return edge == LeftEdge || edge == RightEdge ? Rows : Columns; }
constexpr int edgeColumn(int edge, int i) { return edge == LeftEdge ? 0 : edge == RightEdge ? Columns - 1 : i; }
constexpr int edgeRow(int edge, int i) { return edge == TopEdge ? 0 : edge == BottomEdge ? Rows - 1 : i; }

// One tile in each Direction code (Down, Left, Right, Up): a soldier's step
// bytes 0..3, and the four ways the player walks.
constexpr int StepX[4] = {0, -1, 1, 0};
constexpr int StepY[4] = {1, 0, 0, -1};

// Bits of what a switch has done to the screen during a visit.
constexpr int DoorsOpen = 1;
constexpr int LasersOff = 2;
constexpr int FlagStates = 4;

inline bool inside(int column, int row) { return column >= 0 && row >= 0 && column < Columns && row < Rows; }
inline std::size_t at(int column, int row) { return static_cast<std::size_t>(StageScreen::index(column, row)); }
inline int base(const StageScreen& s, int column, int row) { return s.base[at(column, row)]; }
inline int overlay(const StageScreen& s, int column, int row) { return s.overlay[at(column, row)]; }
inline int spawn(const StageScreen& s, int column, int row) { return s.spawn[at(column, row)]; }

// Whether an edit of `edits` turns `code` into floor.
template <std::size_t N>
bool editMakesFloor(const tile_code::TileEdit (&edits)[N], int code) {
  for (const tile_code::TileEdit& edit : edits)
    if (edit.from == code) return edit.to <= tile_code::LastFloor;
  return false;
}

// Whether the player can stand on the cell, with the doors and lasers as
// `flags` leave them (doors never open indoors).
inline bool walkable(const StageScreen& s, int flags, int column, int row) {
  const int tile = base(s, column, row);
  if (tile <= tile_code::LastFloor) return true;
  if (editMakesFloor(tile_code::DoorEdits, tile) && (flags & DoorsOpen) && s.tileset != tile_code::IndoorTileset)
    return true;
  return editMakesFloor(tile_code::LaserEdits, tile) && (flags & LasersOff);
}

}  // namespace screen_cells
