// Tiles and collision on the working layers: what blocks movement and sight,
// the map edges, the bullets' wall-foot exception, conveyors, the door and
// laser edits and the animated tiles.
#include <gtest/gtest.h>

#include "stage/TileGrid.h"

namespace {

// Floor lets both movement and sight through, and Wall is the code used for every blocking cell in
// these tests.
constexpr uint8_t Floor = 1;
constexpr uint8_t Wall = 40;

// Every base cell starts as Floor, so only the cells that put() overwrites can block. The tileset
// picks the behaviour that conveyors, door edits and animations test against.
TileGrid floorMap(int32_t tileset = 0) {
  TileGrid map;
  map.base.fill(Floor);
  map.tileset = tileset;
  return map;
}

// Writes straight into the base layer, using the same column and row to index mapping as the stage
// screens.
void put(TileGrid& map, int column, int row, uint8_t code) { map.base[StageScreen::index(column, row)] = code; }

// A 10 x 8 foot box at pixel (x, y).
struct Mover {
  // Position in sixteenths of a pixel: footBoxAt stores 16 times the box's pixel coordinates, and
  // collide's velocity uses the same units, so {16, 0} is a one-pixel step.
  SDL_Rect pos;
  SDL_Rect box;
};
Mover footBoxAt(int32_t x, int32_t y) { return {{16 * x, 16 * y, 0, 0}, {x, y, 10, 8}}; }

TEST(Collision, TileCodeTableForMovementAndSight) {
  struct Case {
    uint8_t code;
    bool blocksMovement;
    bool blocksSight;
  };
  // Read across the cases: codes up to 31 pass, 32 blocks movement but not sight, and 33, 65, 73,
  // 86 and 255 block both.
  const Case cases[] = {
      {0, false, false}, {6, false, false}, {31, false, false}, {32, true, false}, {33, true, true},
      {65, true, true},  {73, true, true},  {86, true, true},   {255, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    TileGrid map = floorMap();
    put(map, 5, 5, c.code);
    // Touching the cell's left edge from (4, 5) and stepping one pixel right.
    Mover m = footBoxAt(70, 84);
    SDL_Rect vel{16, 0, 0, 0};
    // collide returns true when the step is blocked, and it zeroes the blocked component, which
    // the next line checks.
    EXPECT_EQ(map.collide(m.pos, vel, m.box, true, false), c.blocksMovement);
    EXPECT_EQ(vel.x, c.blocksMovement ? 0 : 16);
    // The sight rectangle from x 60 with width 20 reaches pixel 80, because x + w is included, so
    // it just enters column 5.
    EXPECT_EQ(map.rectHitsWall(60, 84, 20, 1), c.blocksSight);
  }
}

TEST(Collision, MapEdgesTruncateTowardZero) {
  struct Case {
    const char* what;
    int32_t posX, posY, velX, velY;
    bool edgesBlock;
    bool blocked;
    SDL_Rect velAfter;
  };
  // The map is 256 by 208 pixels, with cell (15, 12) last. A 10 x 8 box at x 246 spans 246..255,
  // so one more pixel leaves the map, while from 245 it fits. Moving left, the new pixel is (pos +
  // vel) / 16 with C++ truncation, so a sum of -8 gives 0 and only -16 gives -1.
  const Case cases[] = {
      {"(0 - 8) / 16 is 0: inside", 0, 1600, -8, 0, true, false, {-8, 0, 0, 0}},
      {"(-8 - 8) / 16 is -1: outside", -8, 1600, -8, 0, true, true, {0, 0, 0, 0}},
      {"outside without edges", -8, 1600, -8, 0, false, false, {-8, 0, 0, 0}},
      {"right edge: box.x 246 is the last", 246 * 16, 1600, 16, 0, true, true, {0, 0, 0, 0}},
      {"right edge from 245", 245 * 16, 1600, 16, 0, true, false, {16, 0, 0, 0}},
      {"bottom edge: box.y 200 is the last", 1600, 200 * 16, 0, 16, true, true, {0, 0, 0, 0}},
      {"top edge", 1600, 0, 0, -16, true, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TileGrid map = floorMap();
    const SDL_Rect pos{c.posX, c.posY, 0, 0};
    // Integer division, so posX -8 gives box.x 0, matching the truncation the cases rely on.
    const SDL_Rect box{c.posX / 16, c.posY / 16, 10, 8};
    SDL_Rect vel{c.velX, c.velY, 0, 0};
    // With edgesBlock false, leaving the map is not a hit and the velocity is kept.
    EXPECT_EQ(map.collide(pos, vel, box, c.edgesBlock, false), c.blocked);
    EXPECT_EQ(vel.x, c.velAfter.x);
    EXPECT_EQ(vel.y, c.velAfter.y);
  }
}

TEST(Collision, DiagonalStepProbesEachAxisAlone) {
  // A wall only diagonally ahead: neither pass probes it, so both components stay.
  TileGrid map = floorMap();
  put(map, 6, 6, Wall);
  // A one-pixel step right reaches column 6 but stays in row 5. A one-pixel step down reaches row
  // 6 but stays in column 5. Only the combined move would touch cell (6, 6).
  Mover m = footBoxAt(86, 88);  // right edge 95, bottom edge 95
  SDL_Rect vel{16, 16, 0, 0};
  EXPECT_FALSE(map.collide(m.pos, vel, m.box, true, false));
  EXPECT_EQ(vel.x, 16);
  EXPECT_EQ(vel.y, 16);
}

// A 4 x 4 bullet in wall cell (5, 5), pixels 80..95.
TEST(Collision, ProjectilePassesLowerRowsOfWallAboveFloor) {
  struct Case {
    const char* what;
    int32_t x, y;   // the bullet's box
    uint8_t below;  // the code in cell (5, 6)
    int32_t row;    // the wall's row (5 unless noted)
    bool blocked;
  };
  // A bullet passes only when its whole box lies in the wall's lowest seven pixel rows, 89..95. At
  // y 88 its top is in tile row 8, so it hits.
  const Case cases[] = {
      {"lower 7 rows with floor below pass", 86, 90, Floor, 5, false},
      {"row 9 of the tile is the first that passes", 86, 89, Floor, 5, false},
      {"row 8 still hits", 86, 88, Floor, 5, true},
      {"upper 9 rows hit", 86, 84, Floor, 5, true},
      {"a solid tile below makes them hit", 86, 90, Wall, 5, true},
      {"the bottom map row always hits", 86, 202, Floor, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TileGrid map = floorMap();
    put(map, 5, c.row, Wall);
    // Row 12 is the last map row, so there is no cell below it to set.
    if (c.row < 12) put(map, 5, c.row + 1, c.below);
    const SDL_Rect pos{16 * c.x, 16 * c.y, 0, 0};
    const SDL_Rect box{c.x, c.y, 4, 4};
    // One sixteenth of a pixel leaves the box on the same pixel, so the probe tests the bullet's
    // current cells.
    SDL_Rect vel{0, 1, 0, 0};
    EXPECT_EQ(map.collide(pos, vel, box, true, true), c.blocked);
    // Walkers get no such exception.
    SDL_Rect walk{0, 1, 0, 0};
    // With projectile false, every case hits, including the lower rows over floor.
    EXPECT_TRUE(map.collide(pos, walk, box, true, false));
  }
}

TEST(Collision, ProjectileExceptionEndsOnceAProbeHasHit) {
  // Cell (5, 5) is a wall over floor; cell (6, 5) a wall over wall.
  TileGrid map = floorMap();
  put(map, 5, 5, Wall);
  put(map, 6, 5, Wall);
  put(map, 6, 6, Wall);
  // The box covers 92..95 by 90..93, in the lowest rows of cell (5, 5), with its right edge one
  // pixel short of column 6 at pixel 96.
  const SDL_Rect pos{16 * 92, 16 * 90, 0, 0};
  const SDL_Rect box{92, 90, 4, 4};
  // A one-pixel step down moves the box to 91..94, still in the passable rows over floor.
  SDL_Rect down{0, 16, 0, 0};
  EXPECT_FALSE(map.collide(pos, down, box, true, true)) << "alone, the lower rows let it pass";
  EXPECT_EQ(down.y, 16);
  // Stepping right touches (6, 5), whose wall has no floor below: that hit
  // comes first and the vertical probes in (5, 5) then hit too.
  SDL_Rect diagonal{16, 16, 0, 0};
  // Both components are zeroed, so the vertical probe lost its exception after the horizontal hit.
  EXPECT_TRUE(map.collide(pos, diagonal, box, true, true));
  EXPECT_EQ(diagonal.x, 0);
  EXPECT_EQ(diagonal.y, 0);
}

TEST(Collision, ConveyorsPushIndoorsOnly) {
  struct Case {
    int32_t tileset;
    uint8_t code;
    bool projectile;
    int32_t vx, vy;
  };
  // There is one pair per direction: 6/7 down, 14/15 left, 22/23 right and 30/31 up. The odd code
  // pushes 20 sixteenths and the even code 6. Code 5, tilesets 0 and 2, and bullets get no push.
  const Case cases[] = {
      {1, 6, false, 0, 6},  {1, 7, false, 0, 20},  {1, 14, false, -6, 0}, {1, 15, false, -20, 0},
      {1, 22, false, 6, 0}, {1, 23, false, 20, 0}, {1, 30, false, 0, -6}, {1, 31, false, 0, -20},
      {1, 5, false, 0, 0},  {0, 6, false, 0, 0},   {2, 15, false, 0, 0},  {1, 7, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tileset " << c.tileset << " code " << int(c.code) << " bullet "
                                    << c.projectile);
    TileGrid map = floorMap(c.tileset);
    put(map, 5, 5, c.code);
    Mover m = footBoxAt(83, 84);  // centre (88, 88), the middle of cell (5, 5)
    SDL_Rect vel{0, 0, 0, 0};
    // The velocity starts at zero, so what remains afterwards is the push alone, and nothing
    // blocks the call.
    EXPECT_FALSE(map.collide(m.pos, vel, m.box, true, c.projectile));
    EXPECT_EQ(vel.x, c.vx);
    EXPECT_EQ(vel.y, c.vy);
  }
}

TEST(Collision, ConveyorPushIntoAWallIsCancelledInTheSameCall) {
  TileGrid map = floorMap(1);
  put(map, 5, 5, 15);  // fast, pushing left
  put(map, 4, 5, Wall);
  // The box covers 80..89 with its centre at (85, 88) in cell (5, 5). A push of -20 gives (1280 -
  // 20) / 16 = 78, which is inside wall column 4, so the push is cancelled and a hit is reported.
  Mover m = footBoxAt(80, 84);
  SDL_Rect vel{0, 0, 0, 0};
  EXPECT_TRUE(map.collide(m.pos, vel, m.box, true, false));
  EXPECT_EQ(vel.x, 0);
}

TEST(Collision, ConveyorUnderACentreOutsideTheMapPushesNothing) {
  TileGrid map = floorMap(1);
  map.base.fill(7);
  const SDL_Rect pos{-16 * 20, 16 * 50, 0, 0};
  const SDL_Rect box{-20, 50, 10, 8};
  SDL_Rect vel{0, 0, 0, 0};
  // Edges are off, so only the velocity matters here: the centre lies at x -15, off the map, and
  // no conveyor is read for it.
  map.collide(pos, vel, box, false, false);
  EXPECT_EQ(vel.y, 0);
}

TEST(Collision, SightRectangleIncludesOnePixelBeyondAndStopsAtTheMap) {
  TileGrid map = floorMap();
  put(map, 4, 0, Wall);
  EXPECT_TRUE(map.rectHitsWall(0, 0, 64, 1)) << "x + w = 64 lies in column 4";
  EXPECT_FALSE(map.rectHitsWall(0, 0, 63, 1));
  TileGrid corner = floorMap();
  put(corner, 15, 12, Wall);
  // The part past the map is clamped away, and what is left still covers cell (15, 12).
  EXPECT_TRUE(corner.rectHitsWall(250, 200, 500, 500)) << "clamped to column 15 and row 12";
  EXPECT_FALSE(corner.rectHitsWall(300, 300, 10, 10)) << "wholly outside the map";
  // Clamped at both ends, this rectangle covers the whole map, including (15, 12).
  EXPECT_TRUE(corner.rectHitsWall(-100, -100, 400, 400));
}

TEST(Collision, DoorAndLaserEditsChangeOnlyTheirCodes) {
  struct Case {
    const char* what;
    int32_t tileset;
    void (TileGrid::*edit)();
    std::vector<std::pair<uint8_t, uint8_t>> codes;  // before, after
  };
  // Each pair is a code before the edit and the code expected after it. Codes not named by an edit
  // must stay as they were.
  const Case cases[] = {
      {"doors", 1, &TileGrid::openDoors, {{73, 65}, {81, 7}, {86, 86}, {72, 72}}},
      {"doors outside, outdoors", 0, &TileGrid::openDoorsOutside, {{73, 65}, {81, 7}}},
      {"doors outside, base", 2, &TileGrid::openDoorsOutside, {{73, 65}, {81, 7}}},
      {"doors outside, indoors: nothing", 1, &TileGrid::openDoorsOutside, {{73, 73}, {81, 81}}},
      {"lasers", 0, &TileGrid::lasersOff, {{86, 1}, {94, 1}, {87, 87}, {95, 95}, {73, 73}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TileGrid map = floorMap(c.tileset);
    // Codes go along row 3, one per column. The first code is also placed in the last cell, (15,
    // 12), to show the edit scans the whole grid.
    for (size_t i = 0; i < c.codes.size(); ++i) put(map, static_cast<int>(i), 3, c.codes[i].first);
    put(map, 15, 12, c.codes[0].first);
    (map.*c.edit)();
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(map.baseAt(static_cast<int>(i), 3), c.codes[i].second);
    EXPECT_EQ(map.baseAt(15, 12), c.codes[0].second) << "every cell is visited";
  }
}

TEST(Collision, AnimatedTilesByFrameCounter) {
  struct Case {
    int32_t tileset;
    int32_t code;
    std::vector<int32_t> framesShown;  // the tile for frame counters 0, 1, ...
    int32_t period;
  };
  // Builds the expected sequence: firstFrames copies of first, then secondFrames copies of second.
  auto run = [](int32_t first, int32_t firstFrames, int32_t second, int32_t secondFrames) {
    std::vector<int32_t> shown(firstFrames, first);
    shown.insert(shown.end(), secondFrames, second);
    return shown;
  };
  // For example, code 7 on tileset 1 shows 6 for counters 0..7 and 7 for 8..15, then repeats. A
  // period of 1 with one entry means the code never changes.
  const Case cases[] = {
      {0, 86, run(87, 4, 86, 4), 8},  {2, 94, run(95, 4, 94, 4), 8}, {1, 86, run(87, 4, 86, 4), 8},
      {1, 6, run(7, 16, 6, 16), 32},  {1, 7, run(6, 8, 7, 8), 16},   {1, 30, run(31, 16, 30, 16), 32},
      {1, 23, run(22, 8, 23, 8), 16}, {0, 6, run(6, 1, 6, 0), 1},    {1, 38, run(38, 1, 38, 0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tileset " << c.tileset << " code " << c.code);
    TileGrid map = floorMap(c.tileset);
    for (int32_t f = 0; f < 2 * c.period; ++f)
      EXPECT_EQ(map.tileFor(c.code, f + 216 * c.period), c.framesShown[f % c.period]) << "frame " << f;
  }
}

}  // namespace
