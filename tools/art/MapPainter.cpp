/*
 * Builds the world map's tileset and the walker sprite sheet. tiles() paints each numbered 16 x 16
 * tile into one 128 x 512 canvas at TileKit::tileX/tileY of its code. For each tile it records
 * with note() whether it is open, solid or an entrance, and what it shows. The helpers grass, path
 * and roofs and the TileKit calls all address tiles this way. Many tiles are painted in layers or
 * start from a copy of another tile, so the order of calls inside each block matters. walker()
 * draws each pose on a scratch canvas, then copies it into its cell.
 */
#include "MapPainter.h"

#include "TileKit.h"

#include <cstdlib>
#include <utility>

namespace {

// Side bits for path(): combine them with |, so W | E is 10 and a full crossing is 15.
constexpr int N = 1, E = 2, S = 4, W = 8;

// Fills one tile with base, then scatters two other greens over it. With the default 'e' the first
// scatter is the darker 'G'; with any other base it is 'g'. The second scatter is seeded with seed
// + 1 so it does not match the first.
void grass(Canvas& c, int t, int seed, char base = 'e') {
  const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
  c.fill(ox, oy, 16, 16, base);
  c.speckle(ox, oy, 16, 16, base == 'e' ? 'G' : 'g', 120, seed);
  c.speckle(ox, oy, 16, 16, 'E', 40, seed + 1);
}

// A dirt path six pixels wide that joins the sides named in `sides`.
void path(Canvas& c, int t, int sides, char dirt = 'N', char edge = 'n', char ground = 'e') {
  grass(c, t, t, ground);
  const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
  // band paints the edge colour one pixel wider on every side than the dirt rectangle it
  // surrounds.
  auto band = [&](int x, int y, int w, int h) { c.fill(ox + x - 1, oy + y - 1, w + 2, h + 2, edge); };
  auto fillBand = [&](int x, int y, int w, int h) { c.fill(ox + x, oy + y, w, h, dirt); };
  // All edge bands go down before any dirt, so each arm's dirt covers the other arms' edges where
  // they meet and the edge stays only round the outside. Interleaving them would leave edge lines
  // across the junction. For W | E, dirt covers rows 5-10 across the tile, with edge rows at 4 and
  // 11.
  band(5, 5, 6, 6);
  if (sides & N) band(5, 0, 6, 6);
  if (sides & S) band(5, 10, 6, 6);
  if (sides & W) band(0, 5, 6, 6);
  if (sides & E) band(10, 5, 6, 6);
  fillBand(5, 5, 6, 6);
  if (sides & N) fillBand(5, 0, 6, 6);
  if (sides & S) fillBand(5, 10, 6, 6);
  if (sides & W) fillBand(0, 5, 6, 6);
  if (sides & E) fillBand(10, 5, 6, 6);
  // Roughens the centre square with the edge colour, seeded by the tile code.
  c.speckle(ox + 5, oy + 5, 6, 6, edge, 80, t);
}

// Four 6 x 5 roofs in a 2 x 2 grid on a lo ground. Each has a hi ridge on its top row and a black
// shadow row just below it, at y + 6.
void roofs(Canvas& c, int t, char roof, char hi, char lo) {
  const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
  c.fill(ox, oy, 16, 16, lo);
  for (int x : {0, 8})
    for (int y : {0, 8}) {
      c.fill(ox + x + 1, oy + y + 1, 6, 5, roof);
      c.hline(ox + x + 1, oy + y + 1, 6, hi);
      c.hline(ox + x + 1, oy + y + 6, 6, 'k');
    }
}

}  // namespace

TileSheet MapPainter::tiles() {
  TileSheet s;
  s.title = "World map (tilesets/map.bmp)";
  // Black background; any pixel the painting below leaves alone stays black.
  s.canvas = Canvas(128, 512, 'k');
  Canvas& c = s.canvas;
  TileKit k(c);
  grass(c, 0, 0);
  s.note(0, "open", "grass");
  grass(c, 1, 1);
  // Flower clusters go over the grass of tile 1, painted after grass() so they land on top.
  c.pattern(TileKit::tileX(1) + 3, TileKit::tileY(1) + 4,
            {".A.", "AaA", ".A.", "....", "......w.", ".....wAw", "......w."});
  s.note(1, "open", "grass with flowers");
  // Each row gives a tile code, its side bits for path() and its note. Code 13 draws exactly like
  // 3 and differs only in what it means to the game.
  const struct {
    int code, sides;
    const char* meaning;
  } paths[] = {
      {2, W | E, "path, left-right"},
      {3, N | S, "path, up-down"},
      {4, N | E | S | W, "path crossing"},
      {5, E | S, "path bend, right and down"},
      {6, W | S, "path bend, left and down"},
      {7, E | N, "path bend, right and up"},
      {8, W | N, "path bend, left and up"},
      {9, W | E | S, "path fork, left, right and down"},
      {10, W | E | N, "path fork, left, right and up"},
      {11, N | S | E, "path fork, up, down and right"},
      {12, N | S | W, "path fork, up, down and left"},
      {13, N | S, "path, up-down: the cell that opens once stage 8 is cleared"},
      {24, N, "path end, from above"},
      {25, S, "path end, from below"},
  };
  for (const auto& p : paths) {
    path(c, p.code, p.sides);
    s.note(p.code, "open", p.meaning);
  }
  // Stage markers: the marker layer is not drawn, so the ground shows them.
  path(c, 14, N | S);
  // A flag on a pole over the up-down path; tile 26 repeats the same pattern on a crossing.
  c.pattern(TileKit::tileX(14) + 5, TileKit::tileY(14) + 1,
            {"kkkkk..", "kxXXxk.", "kxXxxxk", "kxxxxk.", "kkkkk..", "k......", "k......", "k......", "k......",
             "k......", "kk....."});
  s.note(14, "open", "stage marker: red flag on an up-down path");
  path(c, 15, W | E);
  c.pattern(
      TileKit::tileX(15) + 3, TileKit::tileY(15) + 2,
      {"kkkkkkkkkk", "kAAAAAAAAk", "kAaaaaaaAk", "kAa.aa.aAk", "kAaaaaaaAk", "kAAAAAAAAk", "kkkkkkkkkk", "....kk...."});
  // Red studs placed over the amber plate drawn just before.
  c.pattern(TileKit::tileX(15) + 6, TileKit::tileY(15) + 5, {"x..x", "....", "x..x"});
  s.note(15, "open", "stage marker: amber plate on a left-right path");
  path(c, 26, N | E | S | W);
  c.pattern(TileKit::tileX(26) + 5, TileKit::tileY(26) + 1,
            {"kkkkk..", "kxXXxk.", "kxXxxxk", "kxxxxk.", "kkkkk..", "k......", "k......", "k......", "k......",
             "k......", "kk....."});
  s.note(26, "open", "stage marker: red flag on a crossing");
  // Plank bridges: black strips are laid after the planks along the two edges that run with the
  // crossing direction.
  k.planks(16, true, 'n', 'b', 'N', 16);
  c.fill(TileKit::tileX(16), TileKit::tileY(16), 16, 2, 'k');
  c.fill(TileKit::tileX(16), TileKit::tileY(16) + 14, 16, 2, 'k');
  s.note(16, "open", "bridge, left-right");
  k.planks(17, false, 'n', 'b', 'N', 17);
  c.fill(TileKit::tileX(17), TileKit::tileY(17), 2, 16, 'k');
  c.fill(TileKit::tileX(17) + 14, TileKit::tileY(17), 2, 16, 'k');
  s.note(17, "open", "bridge, up-down");
  k.ground(18, '2', {'3'}, 18, 60);
  // Two light dashes on row 7 mark the centre line; tile 19 puts them on column 7 for the up-down
  // road.
  c.fill(TileKit::tileX(18) + 2, TileKit::tileY(18) + 7, 4, 2, '5');
  c.fill(TileKit::tileX(18) + 10, TileKit::tileY(18) + 7, 4, 2, '5');
  s.note(18, "open", "road, left-right");
  k.ground(19, '2', {'3'}, 19, 60);
  c.fill(TileKit::tileX(19) + 7, TileKit::tileY(19) + 2, 2, 4, '5');
  c.fill(TileKit::tileX(19) + 7, TileKit::tileY(19) + 10, 2, 4, '5');
  s.note(19, "open", "road, up-down");
  k.plates(20, '4', '5', '3', 8, 20);
  s.note(20, "open", "city pavement");
  k.plates(21, 'R', 'a', 'r', 8, 21);
  s.note(21, "open", "fortress courtyard");
  k.ground(22, 's', {'N'}, 22);
  s.note(22, "open", "sand");
  k.ground(23, '2', {'1', 'b'}, 23, 200);
  s.note(23, "open", "ash field");
  k.stairs(27, false, '4', '5', '2');
  s.note(27, "open", "stairs up a cliff");
  // Dark grass: base 'G' makes grass() scatter the darker 'g'.
  grass(c, 28, 28, 'G');
  s.note(28, "open", "dark grass");
  k.plates(29, '4', '5', '3', 8, 29);
  c.pattern(TileKit::tileX(29) + 4, TileKit::tileY(29) + 2,
            {"kkkkkkkk", "kwwwwwwk", "kwxxxxwk", "kwxwwxwk", "kwxxxxwk", "kwwwwwwk", "kkkkkkkk", "...kk...", "...kk...",
             "..kkkk.."});
  s.note(29, "open", "stage marker: sign on the pavement");
  {
    // The ledge: grass that breaks off into a drop at its lower edge.
    grass(c, 30, 30);
    const int ox = TileKit::tileX(30), oy = TileKit::tileY(30);
    // Rows 9-15 filled with cliff brown; the lip drawn per column below lies over their top.
    c.fill(ox, oy + 9, 16, 7, 'B');
    for (int x = 0; x < 16; ++x) {
      // The lip sits at row 8 or 9, picked per column by a hash, so the break is ragged. Example:
      // a column with lip 9 gets black at row 9 and light brown at 10. If x % 4 == 1 (columns 1,
      // 5, 9, 13), it also gets a dark streak on rows 11-15.
      const int lip = 8 + static_cast<int>(Canvas::hash(x, 0, 30) % 2);
      c.set(ox + x, oy + lip, 'k');
      c.set(ox + x, oy + lip + 1, 'N');
      if (x % 4 == 1) c.vline(ox + x, oy + lip + 2, 5, 'b');
    }
    // The tuft is drawn in black, then its black pixels within the 5 x 3 box are recoloured to
    // 'G'.
    c.pattern(ox + 5, oy + 2, {"..k..", ".kkk.", "kkkkk"});
    c.recolour(ox + 5, oy + 2, 5, 3, 'k', 'G');
  }
  s.note(30, "open", "ledge: can be jumped down, never climbed");
  // A path with grey paving and grey edges on ordinary grass.
  path(c, 31, W | E, '4', '3', 'e');
  s.note(31, "open", "paved path, left-right");

  // Solid terrain.
  {
    const int ox = TileKit::tileX(32), oy = TileKit::tileY(32);
    c.fill(ox, oy, 16, 16, 't');
    // Ripple rows at y = 2, 7 and 12. A pixel lights where (x + 2y) % 7 < 3, so on row 2 columns
    // 3-5 and 10-12 light.
    for (int y = 2; y < 16; y += 5)
      for (int x = 0; x < 16; ++x)
        if ((x + y * 2) % 7 < 3) c.set(ox + x, oy + y, 'T');
    c.set(ox + 5, oy + 3, 'y');
  }
  s.note(32, "solid", "water");
  {
    // Starts from a copy of the water tile, so 32 must be painted first. The shore then covers the
    // copy's top six rows.
    c.copy(TileKit::tileX(32), TileKit::tileY(32), 16, 16, TileKit::tileX(33), TileKit::tileY(33));
    const int ox = TileKit::tileX(33), oy = TileKit::tileY(33);
    c.fill(ox, oy, 16, 4, 'e');
    c.hline(ox, oy + 4, 16, 'N');
    c.hline(ox, oy + 5, 16, 'y');
  }
  s.note(33, "solid", "water with a shore above");
  {
    const int ox = TileKit::tileX(34), oy = TileKit::tileY(34);
    c.fill(ox, oy, 16, 16, 'B');
    // Dark streaks in every third column. Each starts 0-3 rows down, chosen by a hash, and runs 12
    // rows.
    for (int x = 0; x < 16; x += 3) c.vline(ox + x, oy + static_cast<int>(Canvas::hash(x, 1, 34) % 4), 12, 'b');
    c.speckle(ox, oy, 16, 16, 'n', 120, 34);
  }
  s.note(34, "solid", "cliff face");
  {
    grass(c, 35, 35, 'G');
    const int ox = TileKit::tileX(35), oy = TileKit::tileY(35);
    // Cliff face from row 6 down, with a black crease on row 5 between it and the grass.
    c.fill(ox, oy + 6, 16, 10, 'B');
    c.hline(ox, oy + 5, 16, 'k');
    c.speckle(ox, oy + 7, 16, 9, 'b', 200, 35);
  }
  s.note(35, "solid", "cliff top edge (grass above the face)");
  {
    const int ox = TileKit::tileX(36), oy = TileKit::tileY(36);
    c.fill(ox, oy, 16, 16, 'g');
    // Four overlapping 8 x 8 canopies, each seeded with x + y so they differ.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{8, 2}, std::pair{3, 7}, std::pair{10, 9}})
      k.canopy(ox + x, oy + y, 8, 8, 'G', 'e', 'g', x + y);
  }
  s.note(36, "solid", "forest");
  {
    grass(c, 37, 37);
    const int ox = TileKit::tileX(37), oy = TileKit::tileY(37);
    k.canopy(ox + 3, oy + 1, 10, 10, 'G', 'e', 'g', 37);
    // Trunk under the canopy, on rows 11-13.
    c.fill(ox + 7, oy + 11, 2, 3, 'B');
  }
  s.note(37, "solid", "a single tree");
  roofs(c, 38, 'R', 'X', 'r');
  s.note(38, "solid", "houses, red roofs");
  {
    // The stage entrance: a door in a building front.
    const int ox = TileKit::tileX(39), oy = TileKit::tileY(39);
    k.bricks(39, 'n', 'B', 'N', 39);
    // A rust lintel over the top four rows of brick, with a black line on row 3. Below it is a
    // black door frame holding a brown door; the door's top two rows and the pixel at (9, 12) are
    // amber.
    c.fill(ox, oy, 16, 4, 'r');
    c.hline(ox, oy + 3, 16, 'k');
    c.fill(ox + 4, oy + 6, 8, 10, 'k');
    c.fill(ox + 5, oy + 7, 6, 9, 'b');
    c.fill(ox + 5, oy + 7, 6, 2, 'A');
    c.set(ox + 9, oy + 12, 'A');
  }
  s.note(39, "entrance", "building door: walk up into it to enter the stage its marker names");
  k.bricks(40, 'n', 'B', 'N', 40);
  c.fill(TileKit::tileX(40) + 3, TileKit::tileY(40) + 4, 4, 4, 'q');
  c.fill(TileKit::tileX(40) + 10, TileKit::tileY(40) + 4, 4, 4, 'q');
  s.note(40, "solid", "building wall with windows");
  roofs(c, 41, '3', '4', '1');
  s.note(41, "solid", "city block, grey roofs");
  {
    k.ground(42, '2', {'1', 'b'}, 42, 200);
    const int ox = TileKit::tileX(42), oy = TileKit::tileY(42);
    c.fill(ox + 1, oy + 3, 5, 10, 'n');
    c.fill(ox + 9, oy + 6, 6, 7, 'n');
    c.pattern(ox + 1, oy + 1, {"k.k..", "kkkkk"});
    c.speckle(ox, oy, 16, 16, 'k', 80, 43);
  }
  s.note(42, "solid", "ruins");
  {
    const int ox = TileKit::tileX(43), oy = TileKit::tileY(43);
    k.bricks(43, '2', '1', '3', 43);
    // Black notches 2 wide and 3 tall at x = 0, 4, 8 and 12 cut the battlements.
    for (int x = 0; x < 16; x += 4) c.fill(ox + x, oy, 2, 3, 'k');
  }
  s.note(43, "solid", "fortress wall with battlements");
  {
    const int ox = TileKit::tileX(44), oy = TileKit::tileY(44);
    k.bricks(44, '2', '1', '3', 44);
    // Tower body set two columns in from each side, with a dark window and its amber light in the
    // middle. Black pixels every third column along the top.
    c.fill(ox + 2, oy, 12, 16, '1');
    c.fill(ox + 3, oy + 1, 10, 14, '2');
    c.fill(ox + 6, oy + 5, 4, 5, 'k');
    c.fill(ox + 7, oy + 6, 2, 3, 'a');
    for (int x = 2; x < 14; x += 3) c.set(ox + x, oy, 'k');
  }
  s.note(44, "solid", "fortress tower, a lit window");
  {
    const int ox = TileKit::tileX(45), oy = TileKit::tileY(45);
    k.bricks(45, '2', '1', '3', 45);
    c.fill(ox + 3, oy + 4, 10, 12, 'k');
    c.fill(ox + 4, oy + 5, 8, 11, 'r');
    // Bars on columns 5, 7, 9 and 11 over the red gate.
    for (int x = 5; x < 12; x += 2) c.vline(ox + x, oy + 5, 11, 'k');
    c.disc(ox + 8, oy + 2, 1, 'a');
  }
  s.note(45, "solid", "fortress gate (closed)");
  {
    const int ox = TileKit::tileX(46), oy = TileKit::tileY(46);
    c.fill(ox, oy, 16, 16, 'g');
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Column height peaks at 15 in column 8 and drops by 2 per column; each column is painted
        // from row 15 - h down. So column 8 fills rows 0-15, column 1 (h = 1) only rows 14-15, and
        // column 0 (h = -1) nothing. Left of the peak is the lighter grey.
        const int h = 15 - std::abs(x - 8) * 2;
        if (y >= 15 - h) c.set(ox + x, oy + y, x < 8 ? '4' : '3');
        // Snow caps the top three painted rows where h > 8, which is columns 5 to 11.
        if (y >= 15 - h && y < 15 - h + 3 && h > 8) c.set(ox + x, oy + y, 'w');
      }
  }
  s.note(46, "solid", "mountain");
  {
    path(c, 47, N | S);
    const int ox = TileKit::tileX(47), oy = TileKit::tileY(47);
    c.fill(ox + 2, oy + 5, 12, 6, 'k');
    // Stripes in pairs of columns. (x / 2) & 1 gives black for columns 3, 6-7 and 10-11, and amber
    // for 4-5, 8-9 and 12.
    for (int x = 3; x < 13; ++x) c.vline(ox + x, oy + 6, 4, ((x / 2) & 1) ? 'k' : 'a');
    c.fill(ox + 3, oy + 11, 2, 3, 'k');
    c.fill(ox + 11, oy + 11, 2, 3, 'k');
  }
  s.note(47, "solid", "barricade across a path: put it where a path opens later (13 replaces it)");
  {
    grass(c, 48, 48);
    const int ox = TileKit::tileX(48), oy = TileKit::tileY(48);
    c.hline(ox, oy + 6, 16, 'N');
    c.hline(ox, oy + 10, 16, 'N');
    // Posts 2 wide at x = 1, 6 and 11, over the rails on rows 6 and 10.
    for (int x = 1; x < 16; x += 5) c.fill(ox + x, oy + 4, 2, 9, 'n');
  }
  s.note(48, "solid", "fence");
  {
    grass(c, 49, 49);
    const int ox = TileKit::tileX(49), oy = TileKit::tileY(49);
    // Each rock is a black ellipse with a smaller grey one inside, which leaves a one-pixel
    // outline.
    c.ellipse(ox + 5, oy + 9, 4, 3, 'k');
    c.ellipse(ox + 5, oy + 9, 3, 2, '3');
    c.ellipse(ox + 11, oy + 6, 3, 3, 'k');
    c.ellipse(ox + 11, oy + 6, 2, 2, '4');
  }
  s.note(49, "solid", "rocks");
  {
    // The fortress roof over the vault of the Hollow Ember.
    const int ox = TileKit::tileX(50), oy = TileKit::tileY(50);
    c.fill(ox, oy, 16, 16, 'r');
    c.speckle(ox, oy, 16, 16, 'R', 150, 50);
    // Concentric discs drawn largest first, so each smaller one stays visible.
    c.disc(ox + 8, oy + 8, 5, 'k');
    c.disc(ox + 8, oy + 8, 4, 'a');
    c.disc(ox + 8, oy + 8, 2, 'k');
    c.set(ox + 8, oy + 8, 'A');
  }
  s.note(50, "solid", "fortress roof with the Directorate's eye");
  {
    const int ox = TileKit::tileX(51), oy = TileKit::tileY(51);
    k.plates(51, '2', '3', '1', 8, 51);
    // Rust across the top three rows of the plates, with a black line under them.
    c.fill(ox, oy, 16, 3, 'R');
    c.hline(ox, oy + 3, 16, 'k');
  }
  s.note(51, "solid", "base building, steel roof");
  return s;
}

Canvas MapPainter::walker() {
  // Two step frames across, four facings down. Each pose is painted on its own 16 x 16 scratch
  // canvas so it can be outlined and mirrored alone.
  Canvas sheet(32, 64);
  for (int dir = 0; dir < 4; ++dir)
    for (int frame = 0; frame < 2; ++frame) {
      Canvas s(16, 16);
      // Left and right share one drawing that faces right: face at columns 8-9, scarf tail
      // trailing out to columns 3-5. Left is its mirror.
      const bool side = dir == 1 || dir == 2;
      // Legs apart on the step frame, together at rest.
      if (side) {
        if (frame) {
          s.fill(5, 12, 2, 2, '1');
          s.fill(9, 12, 2, 2, '1');
          s.set(4, 14, 'b');
          s.set(5, 14, 'b');
          s.set(10, 14, 'b');
          s.set(11, 14, 'b');
        } else {
          s.fill(7, 12, 2, 2, '1');
          s.fill(7, 14, 3, 1, 'b');
        }
        s.fill(6, 8, 4, 4, '2');
        s.vline(7, 8, 4, '3');
        s.fill(6, 3, 4, 4, 'b');
        s.fill(8, 4, 2, 3, 'f');
        s.set(9, 5, 'k');
        s.fill(6, 7, 4, 1, 'a');
        s.set(4, 7, 'a');
        s.set(5, 7, 'A');
        s.set(3, 8, 'a');
      } else {
        // Front and back step: the right leg stops a row higher, so its boot sits at row 13
        // instead of 14.
        if (frame) {
          s.fill(6, 12, 1, 2, '1');
          s.fill(9, 12, 1, 1, '1');
          s.fill(6, 14, 1, 1, 'b');
          s.fill(9, 13, 1, 1, 'b');
        } else {
          s.fill(6, 12, 1, 2, '1');
          s.fill(9, 12, 1, 2, '1');
          s.fill(6, 14, 1, 1, 'b');
          s.fill(9, 14, 1, 1, 'b');
        }
        s.fill(5, 8, 6, 4, '2');
        s.vline(6, 8, 4, '3');
        s.fill(6, 3, 4, 4, 'b');
        // Facing down shows the face, both eyes and the scarf end on the chest. Facing up shows
        // the scarf hanging down the back.
        if (dir == 0) {
          s.fill(6, 5, 4, 2, 'f');
          s.set(6, 5, 'k');
          s.set(9, 5, 'k');
          s.fill(5, 7, 6, 1, 'a');
          s.set(9, 8, 'a');
          s.set(9, 9, 'a');
        } else {
          s.fill(5, 7, 6, 1, 'a');
          s.fill(7, 8, 2, 3, 'a');
        }
      }
      // The outline is made before the mirror, so the flipped left pose carries it too.
      s.outline(0, 0, 16, 16);
      if (dir == 1) s.copyFlippedX(0, 0, 16, 16, 0, 0);
      // Only non-key pixels are copied, so the sheet keeps what it holds under the figure's empty
      // parts. Cell (frame, dir) starts at (16 * frame, 16 * dir).
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          if (!s.isKey(i, j)) sheet.set(16 * frame + i, 16 * dir + j, s.at(i, j));
    }
  return sheet;
}
