#pragma once

#include "stage/StageFile.h"

#include <array>
#include <string>
#include <vector>

// Where a compiled screen came from in its Tiled map: the group layer and
// the 16 x 13 block of tiles, so findings can send the designer there.
struct ScreenOrigin {
  std::string group;
  int blockX = 0;
  int blockY = 0;
};

// A stage as the game will read it, with what the tools know beside it.
struct CompiledStage {
  StageFile file;
  int number = -1;                    // the stage number, -1 when the source does not say
  std::vector<ScreenOrigin> origins;  // one per screen, or empty for a .dat
  // One per screen (or empty for a .dat): the designer's note on why the
  // screen shows more than one exit arrow, from the "arrows" property of a
  // note object drawn on it; empty when there is none.
  std::vector<std::string> arrowNotes;
  // By tileset number, which overlay codes hide what stands under them,
  // measured from the tilesets' pictures; empty when the pictures are not
  // known, and then nothing is judged hidden.
  std::vector<std::array<bool, 256>> overlayHides;

  // "screen 2 (inside, grid 1,0 layer 1), cell 4,7 (Tiled tile 20,7)";
  // column -1 leaves the cell out.
  std::string where(int screen, int column = -1, int row = -1) const;
};
