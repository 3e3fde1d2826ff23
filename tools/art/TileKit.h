#pragma once

#include "Canvas.h"

#include <initializer_list>
#include <string_view>

// The building blocks of the three stage tilesets: floors, wall faces,
// doors, lasers, markings. Each draws one 16 x 16 tile at the top-left
// corner (ox, oy) and takes its colours as palette letters, so one shape
// serves the outskirts, the offices and the Directorate's base alike.
class TileKit {
 public:
  enum class Dir { Down, Left, Right, Up };

  explicit TileKit(Canvas& canvas) : c_(canvas) {}

  // The top-left corner of tile code t in a 8-tiles-wide set.
  static int tileX(int t) { return 16 * (t % 8); }
  static int tileY(int t) { return 16 * (t / 8); }

  // Flat ground with a scatter of up to three detail colours.
  void ground(int t, char base, std::initializer_list<char> specks, int seed, int permille = 90);
  // Square plates with lit top-left and dark bottom-right seams.
  void plates(int t, char base, char hi, char seam, int size, int seed);
  void bricks(int t, char brick, char mortar, char hi, int seed);
  void planks(int t, bool vertical, char wood, char gap, char hi, int seed);
  void checker(int t, char a, char b, int size);
  // A wall face: the upright front of a wall, lit at the top edge, with a
  // dark skirting at the foot where it meets the floor.
  void wallFace(int t, char face, char hi, char lo, char seam);
  // The top of a wall mass seen from above.
  void wallTop(int t, char top, char hi, char lo, int seed);
  // Arrows painted on the floor: a way out is here.
  void arrow(int t, Dir dir, char paint, char shadow);
  void hatch(int t, char metal, char hi, char lo);
  void stairs(int t, bool down, char step, char hi, char lo);
  // A dark opening in a wall face row that the player can walk into.
  void doorway(int t, char frame, char frameHi, char inside, char floor);
  void door(int t, char leaf, char leafHi, char leafLo, char frame, char frameHi, bool metal);
  void openFrame(int t, char frame, char frameHi, char inside, char leaf);
  void laser(int t, bool vertical, bool bright, char floorBase, char floorHi, char floorSeam);
  void conveyor(int t, Dir dir, int phase);
  void messagePlate(int x, int y, char plate, char hi, char ink, int seed);
  void railing(int t, char bar, char hi, char post, char shadow);
  void crate(int t, char wood, char hi, char lo);
  void barrels(int t, char body, char hi, char lo, char band);
  void pipesVertical(int t, char pipe, char hi, char lo);
  void pipesHorizontal(int t, char pipe, char hi, char lo);
  void console(int t, char body, char hi, char screen, char glow, int seed);
  void shelf(int t, char wood, char lo, int seed);
  void tree(int t, char leaf, char leafHi, char leafLo, char trunk);
  void canopy(int x, int y, int w, int h, char leaf, char leafHi, char leafLo, int seed);
  void shadowBand(int t, int rows);

  Canvas& canvas() { return c_; }

  // Draws pattern pixel (i, j) of an upward-facing 16 x 16 design so that
  // it points `dir`: the one design gives all four arrows and belts.
  void setRotated(int t, Dir dir, int i, int j, char code);

 private:
  Canvas& c_;
};
