#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/ScreenGeometry.h"

// A soldier's patrol route: the cell id of its spawn cell and its step bytes.
struct SoldierPath {
  uint8_t owner = 0;
  std::vector<uint8_t> steps;
};

// One screen record of a stage file: 16 x 13 cells, each layer stored column
// by column (cell (c, r) at index 13 c + r).
struct StageScreen {
  static constexpr int Columns = PlayWidth / TileSize;  // 16
  static constexpr int Rows = PlayHeight / TileSize;    // 13
  static constexpr int Cells = Columns * Rows;
  static constexpr int index(int column, int row) { return Rows * column + row; }

  int8_t gridX = 0;
  int8_t gridY = 0;
  uint8_t gridLayer = 0;
  uint8_t tileset = 0;
  std::array<uint8_t, Cells> base{};
  std::array<uint8_t, Cells> overlay{};
  std::array<uint8_t, Cells> spawn{};
  std::vector<SoldierPath> paths;
};
