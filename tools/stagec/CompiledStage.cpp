/*
 * Turns a screen and cell into text that points a designer to a finding. An out-of-range screen
 * gives an empty string.
 */
#include "CompiledStage.h"

std::string CompiledStage::where(int screen, int column, int row) const {
  if (screen < 0 || screen >= static_cast<int>(file.screens.size())) return {};
  const StageScreen& s = file.screens[static_cast<std::size_t>(screen)];
  // origins may be empty, as for a .dat, so such a screen gets neither group nor Tiled tile.
  const ScreenOrigin* origin =
      screen < static_cast<int>(origins.size()) ? &origins[static_cast<std::size_t>(screen)] : nullptr;
  std::string text = "screen " + std::to_string(screen) + " (";
  if (origin && !origin->group.empty()) text += origin->group + ", ";
  text +=
      "grid " + std::to_string(s.gridX) + "," + std::to_string(s.gridY) + " layer " + std::to_string(s.gridLayer) + ")";
  if (column >= 0) {
    text += ", cell " + std::to_string(column) + "," + std::to_string(row);
    if (origin)
      text += " (Tiled tile " + std::to_string(origin->blockX * StageScreen::Columns + column) + "," +
              std::to_string(origin->blockY * StageScreen::Rows + row) + ")";
  }
  return text;
}
