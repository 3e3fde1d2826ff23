/*
 * Paints the three stage tilesets into the 128 x 512 canvas of a TileSheet, 8 tiles of 16 x 16 to
 * a row, and notes the meaning of each code beside its pixels. Each public function calls paint(),
 * which notes code 0 and runs paintCommon with the setting's Theme, so doors, lasers, exit
 * markings and walls sit at the same codes in every set. It then runs the setting's dress
 * function, whose drawing overwrites shared pixels and whose notes replace shared notes for the
 * same code. Several tiles copy or build on tiles painted earlier in the same sheet, so the order
 * of calls inside each paint function matters. Seeds are fixed numbers, mostly the tile's own
 * code.
 */
#include "TilesetPainter.h"

#include "TileKit.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

using Dir = TileKit::Dir;

// The colours one setting dresses the shared shapes in.
struct Theme {
  // Only paintCommon reads this theme. The floor trio paints tile 1, the plates under the exit
  // arrows and the hatch, the open shutter 7, the stairs and the ground the laser beams lie on, so
  // a switched-off beam matches the floor around it.
  char floor, floorHi, floorSeam;  // tile 1: what lasers leave behind
  // Feeds wallTop for 33 and 34 and the top band of the pillar 40.
  char top, topHi, topLo;          // wall masses seen from above
  // Face colours go to the shared faces 35 to 40 and 106, the doorway 29 and the overlays 161 and
  // 162; faceSeam also dots the archway's stones.
  char face, faceHi, faceLo, faceSeam;
  // Read only when woodenDoor is set; otherwise doors 65 and 73 take the fixed letters '3', '4'
  // and '2'.
  char leaf, leafHi, leafLo;  // door 73
  // Jambs of the open shutter 7 and of doors 65, 73 and 81.
  char frame, frameHi;
  // Fills the vent on 36, the doorway 29 and the frame 65.
  char inside;          // the dark behind an opening
  // Colours of the message plate on 38.
  char plate, plateHi;  // message plates
  // Chooses the leaf colours of 65 and 73, and its inverse is the metal flag passed for door 73.
  bool woodenDoor;
};

// Positional initialisation in field order: here face is 'n', faceHi 'N', faceLo 'b', faceSeam
// 'B', frame 'N', frameHi 's' and inside '1'. Adding or moving a field in Theme shifts every
// letter after it, so all three themes must change together.
constexpr Theme kOutdoors{'3', '4', '2', '2', '3', '1', 'n', 'N', 'b', 'B',
                          'B', 'n', 'b', 'N', 's', '1', '4', '5', true};
// Indoors keeps the outdoor floor trio and door leaf, with its own top ('q', 't', '1'), face ('t',
// 'T', 'q', 'q') and frame ('2', '4').
constexpr Theme kIndoors{'3', '4', '2', 'q', 't', '1', 't', 'T', 'q', 'q',
                         'B', 'n', 'b', '2', '4', '1', '4', '5', true};
// woodenDoor is false here, so the leaf letters are never read and door 73 is drawn as metal.
constexpr Theme kBase{'2', '3', '1', 'r', 'R', 'b', 'R', 'a', 'r', 'r', '3', '4', '2', '2', '4', '1', '4', '5', false};

// The pieces every setting has at the same codes, so a level designer who
// knows one tileset knows where doors, lasers and exits are in all three.
// Floors with a meaning: the laser floor, the opened shutter, the exit
// markings, hatch, doorway and stairs.
void commonFloors(TileKit& k, TileSheet& s, const Theme& th, bool conveyors) {
  Canvas& c = k.canvas();
  k.plates(1, th.floor, th.floorHi, th.floorSeam, 8, 1);
  s.note(1, "floor", "plain plates; switched-off lasers become this");
  // Only indoors passes conveyors true. There, tile 7 is the fast frame of the down belt, so the
  // shutter picture and its note are skipped, and the note on door 81 below says it never opens.
  if (!conveyors) {
    // Where a door 81 stood, once opened: the shutter rolled up into its
    // drum along the top, and the floor running clear between the jambs.
    // No seam crosses the opening: a line across it read as shut leaves.
    k.plates(7, th.floor, th.floorHi, th.floorSeam, 16, 7);
    const int ox = TileKit::tileX(7), oy = TileKit::tileY(7);
    // Jambs two pixels wide on each side, each with a dark line on its inner edge at columns 2 and
    // 13, so the clear floor runs over columns 3 to 12.
    c.fill(ox, oy, 2, 16, th.frame);
    c.vline(ox + 2, oy, 16, 'k');
    c.fill(ox + 14, oy, 2, 16, th.frame);
    c.vline(ox + 13, oy, 16, 'k');
    c.vline(ox, oy, 16, th.frameHi);
    // The drum is a dark band over rows 0 to 2 between the jambs. Its top two rows are filled from
    // column 3 to 12, and row 1 is dotted at columns 3, 5, 7, 9 and 11.
    c.fill(ox + 2, oy, 12, 3, 'k');
    c.hline(ox + 3, oy, 10, '3');
    c.hline(ox + 3, oy + 1, 10, '2');
    for (int x = 3; x < 13; x += 2) c.set(ox + x, oy + 1, 'a');
    // The seam on row 3 is where the rolled shutter meets the floor; below it the loop lights (8,
    // 6), (8, 10) and (8, 14).
    c.hline(ox + 3, oy + 3, 10, th.floorSeam);
    for (int y = 6; y < 16; y += 4) c.set(ox + 8, oy + y, th.floorHi);
    s.note(7, "floor", "open doorway between jambs; an opened door 81 becomes this");
  }
  // arrows and dirs run in step, with index i giving code 24 + i: 24 up, 25 down, 26 left and 27
  // right. Reordering one array without the other makes the notes stop matching the pictures.
  const char* arrows[] = {"exit marking: arrow up", "exit marking: arrow down", "exit marking: arrow left",
                          "exit marking: arrow right"};
  const Dir dirs[] = {Dir::Up, Dir::Down, Dir::Left, Dir::Right};
  for (int i = 0; i < 4; ++i) {
    // Each marking uses its code as the plate seed, so the four floors differ under the same arrow
    // letters.
    k.plates(24 + i, th.floor, th.floorHi, th.floorSeam, 8, 24 + i);
    k.arrow(24 + i, dirs[i], 'A', 'a');
    s.note(24 + i, "floor", arrows[i]);
  }
  k.plates(28, th.floor, th.floorHi, th.floorSeam, 8, 28);
  k.hatch(28, '3', '4', '1');
  s.note(28, "floor", "hatch in the floor (exit marking)");
  // The doorway takes wall colours, not floor plates, so it matches the faces beside it in a
  // wall-face row.
  k.doorway(29, th.face, th.faceHi, th.inside, th.floor);
  s.note(29, "floor", "doorway in a wall face: stand in it for a passage");
  // The stairs go straight onto whatever the cell holds. Outdoors repaints 20 and 21 over grass
  // later, and these notes still apply there.
  k.stairs(20, true, th.floorHi, '5', th.floorSeam);
  s.note(20, "floor", "stairs leading down (passage or exit)");
  k.stairs(21, false, th.floorHi, '5', th.floorSeam);
  s.note(21, "floor", "stairs leading up (passage or exit)");
}

// Wall masses and faces, and what is set in them.
void commonWalls(TileKit& k, TileSheet& s, const Theme& th) {
  Canvas& c = k.canvas();
  k.wallTop(33, th.top, th.topHi, th.topLo, 33);
  s.note(33, "solid", "top of a wall mass, seen from above");
  // 34 starts as the same top as 33. Then its bottom three rows go dark with a lit line on row 12,
  // the lip that meets a face below.
  k.wallTop(34, th.top, th.topHi, th.topLo, 34);
  {
    const int ox = TileKit::tileX(34), oy = TileKit::tileY(34);
    c.fill(ox, oy + 13, 16, 3, th.topLo);
    c.hline(ox, oy + 12, 16, th.topHi);
  }
  s.note(34, "solid", "wall top, lower edge: put it above a wall face");
  k.wallFace(35, th.face, th.faceHi, th.faceLo, th.faceSeam);
  s.note(35, "solid", "wall face");
  k.wallFace(36, th.face, th.faceHi, th.faceLo, th.faceSeam);
  {
    const int ox = TileKit::tileX(36), oy = TileKit::tileY(36);
    // The vent is a dark 10 x 6 box at (3, 4) with the inside colour within it. Louvres in faceLo
    // stand at columns 5, 7, 9 and 11, and a lit sill runs along row 10.
    c.fill(ox + 3, oy + 4, 10, 6, 'k');
    c.fill(ox + 4, oy + 5, 8, 4, th.inside);
    for (int x = 5; x < 12; x += 2) c.vline(ox + x, oy + 5, 4, th.faceLo);
    c.hline(ox + 3, oy + 10, 10, th.faceHi);
  }
  s.note(36, "solid", "wall face with a vent");
  k.wallFace(37, th.face, th.faceHi, th.faceLo, th.faceSeam);
  {
    const int ox = TileKit::tileX(37), oy = TileKit::tileY(37);
    // A down pipe on the right of 37: dark edges at columns 11 and 14, a body in columns 12 and 13
    // lit at 12, and brackets across columns 11 to 14 on rows 5 and 11.
    c.vline(ox + 11, oy + 1, 13, 'k');
    c.fill(ox + 12, oy + 1, 2, 13, '3');
    c.vline(ox + 12, oy + 1, 13, '4');
    c.vline(ox + 14, oy + 1, 13, 'k');
    c.fill(ox + 11, oy + 5, 4, 1, '2');
    c.fill(ox + 11, oy + 11, 4, 1, '2');
  }
  s.note(37, "solid", "wall face with a down pipe");
  k.wallFace(38, th.face, th.faceHi, th.faceLo, th.faceSeam);
  // The plate sits 3 in and 4 down with seed 38. Outdoors later repaints it on bricks with seed
  // 380, and this note still stands.
  k.messagePlate(TileKit::tileX(38) + 3, TileKit::tileY(38) + 4, th.plate, th.plateHi, '1', 38);
  s.note(38, "solid", "wall face with a scratched plate: put a message (spawn 40-47) here");
  k.wallFace(39, th.face, th.faceHi, th.faceLo, th.faceSeam);
  {
    const int ox = TileKit::tileX(39), oy = TileKit::tileY(39);
    c.pattern(ox + 5, oy + 3, {".kkkk.", "kaAAak", "kaAAak", ".kaak.", "..kk.."});
  }
  s.note(39, "solid", "wall face with a lamp");
  // The pillar is built in layers: top, then face, then the top band again. Where the layers
  // overlap, the last call wins.
  k.wallTop(40, th.top, th.topHi, th.topLo, 40);
  {
    const int ox = TileKit::tileX(40), oy = TileKit::tileY(40);
    k.wallFace(40, th.face, th.faceHi, th.faceLo, th.faceSeam);
    // Rows 0 to 5 become the top of the mass and row 6 its lit edge, so the face shows only below.
    // Dark lines on the left, right and top sides close the block off from its neighbours.
    c.fill(ox, oy, 16, 6, th.top);
    c.hline(ox, oy + 6, 16, th.topHi);
    c.vline(ox, oy, 16, 'k');
    c.vline(ox + 15, oy, 16, 'k');
    c.hline(ox, oy, 16, 'k');
  }
  s.note(40, "solid", "pillar: a wall block standing alone");
  k.wallFace(106, th.face, th.faceHi, th.faceLo, th.faceSeam);
  {
    // The escape-hatch sign: red, not the yellow of the way on, with a
    // figure running out of a door. Put it by an exit to the map (spawn 2),
    // which leaves the stage uncleared.
    const int ox = TileKit::tileX(106), oy = TileKit::tileY(106);
    // tileX(106) = 16 * (106 % 8) = 32 and tileY(106) = 16 * (106 / 8) = 208, so the sign lands in
    // column 2 of row 13. It is a dark 14 x 10 box at (1, 2) around a 12 x 8 panel with a lighter
    // top line.
    c.fill(ox + 1, oy + 2, 14, 10, 'k');
    c.fill(ox + 2, oy + 3, 12, 8, 'x');
    c.hline(ox + 2, oy + 3, 12, 'X');
    // The door outline fills columns 9 to 12 of the panel with a dark opening inside. The
    // running-figure pattern, five wide and seven tall, starts at column 3 to its left.
    c.frame(ox + 9, oy + 4, 4, 7, 'w');
    c.fill(ox + 10, oy + 5, 2, 6, 'k');
    c.pattern(ox + 3, oy + 4, {"..ww.", "..ww.", "wwww.", ".www.", ".w.ww", "w...w", "w...."});
  }
  s.note(106, "solid", "wall face with a red escape sign: mark an exit to the map (spawn 2), unlike the way on");
}

// Doors and the lasers, which the game opens and switches off.
void commonDoorsAndLasers(TileKit& k, TileSheet& s, const Theme& th, bool conveyors) {
  // 65 is what door 73 becomes, so its leaf letter comes from the same test as 73's leaf: the
  // theme's wood, or '3' for the metal door.
  k.openFrame(65, th.frame, th.frameHi, th.inside, th.woodenDoor ? th.leaf : '3');
  s.note(65, "door", "open door frame that still blocks; a door 73 becomes this");
  // The metal flag is the inverse of woodenDoor, so outdoors and indoors get a wooden 73 and the
  // base a metal one in '3', '4', '2'.
  k.door(73, th.woodenDoor ? th.leaf : '3', th.woodenDoor ? th.leafHi : '4', th.woodenDoor ? th.leafLo : '2', th.frame,
         th.frameHi, !th.woodenDoor);
  // The drawing is the same either way; only the note changes with conveyors.
  s.note(73, "door",
         conveyors ? "closed door; never opens in this tileset"
                   : "closed door; opens to 65, a frame you still cannot pass");
  // 81 is always metal in fixed letters, and only its frame comes from the theme. Its open form is
  // tile 7, which commonFloors draws only when conveyors is false.
  k.door(81, '3', '4', '2', th.frame, th.frameHi, true);
  s.note(81, "door",
         conveyors ? "closed security door; never opens in this tileset" : "closed shutter door; opens to 7, floor");

  // Beam pairs: 86/87 upright and 94/95 across. Each horizontal code is its vertical partner plus
  // 8, so in the 8-wide grid it sits straight below (86 at pixel (96, 160), 94 at (96, 176)). The
  // floor under each beam uses tile 1's trio, so swapping a beam for 1 leaves the same ground.
  k.laser(86, true, false, th.floor, th.floorHi, th.floorSeam);
  k.laser(87, true, true, th.floor, th.floorHi, th.floorSeam);
  k.laser(94, false, false, th.floor, th.floorHi, th.floorSeam);
  k.laser(95, false, true, th.floor, th.floorHi, th.floorSeam);
  s.note(86, "laser", "vertical beam (blinks with 87); switched off it becomes 1");
  s.note(87, "laser", "vertical beam, bright blink frame (drawn by the game, don't place)");
  s.note(94, "laser", "horizontal beam (blinks with 95); switched off it becomes 1");
  s.note(95, "laser", "horizontal beam, bright blink frame (drawn by the game, don't place)");
}

// Overlay pieces: drawn over everyone, see-through wherever key.
void commonOverlays(TileKit& k, TileSheet& s, const Theme& th) {
  Canvas& c = k.canvas();
  k.shadowBand(160, 6);
  s.note(160, "overlay", "soft shadow along the top of a cell (under a wall)");
  {
    const int ox = TileKit::tileX(161), oy = TileKit::tileY(161);
    // The lintel fills only rows 0 to 6 of 161: face colour, a lit top row, a dark line on row 5
    // and faceLo on row 6. The rest of the cell is not drawn here.
    c.fill(ox, oy, 16, 6, th.face);
    c.hline(ox, oy, 16, th.faceHi);
    c.hline(ox, oy + 5, 16, 'k');
    c.hline(ox, oy + 6, 16, th.faceLo);
  }
  s.note(161, "overlay", "lintel over a doorway: the player walks under it");
  {
    // Slim jambs and a wide, flat arch with its stones marked: the player
    // shows through all of it but the frame. Thick jambs under a round top
    // read as a tombstone and hid Varnel's body.
    const int ox = TileKit::tileX(162), oy = TileKit::tileY(162);
    // Start solid: a five-row top band and two-column jambs in the face colour.
    c.fill(ox, oy, 16, 5, th.face);
    c.fill(ox, oy, 2, 16, th.face);
    c.fill(ox + 14, oy, 2, 16, th.face);
    // Then cut the opening back to the key. The ellipse centred at (8, 5) with radii 6 and 3
    // reaches up to row 2, and the rectangle from column 2 to 13, row 5 down, clears everything
    // below it. The result is a flat arch over jambs that stay two pixels wide.
    c.ellipse(ox + 8, oy + 5, 6, 3, '~');
    c.fill(ox + 2, oy + 5, 12, 11, '~');
    // The outline is drawn after the key cut, so the cut cannot erase it where the two meet.
    c.outline(ox, oy, 16, 16, 'k');
    c.hline(ox, oy, 16, th.faceHi);
    // Seam dots on row 1 at columns 4, 8 and 11 mark the arch stones, with one lit pixel at column
    // 7.
    for (int x : {4, 8, 11}) c.set(ox + x, oy + 1, th.faceSeam);
    c.set(ox + 7, oy + 1, th.faceHi);
  }
  s.note(162, "overlay", "archway: sides and arch drawn over the player");
}

// The four helpers draw disjoint codes (1, 7, 20, 21, 24 to 29; 33 to 40 and 106; 65, 73, 81, 86,
// 87, 94, 95; 160 to 162), so their order here does not change the pixels. What matters is that
// all of them run before the setting's own dressing.
void paintCommon(TileKit& k, TileSheet& s, const Theme& th, bool conveyors) {
  commonFloors(k, s, th, conveyors);
  commonWalls(k, s, th);
  commonDoorsAndLasers(k, s, th, conveyors);
  commonOverlays(k, s, th);
}

// A flame tongue standing on (cx, baseY): white-hot at the foot, amber in the
// body, red at the licking edges. Tongues of different heights side by side
// make a fire; the hash keeps the same sources giving the same flames.
void flame(Canvas& c, int cx, int baseY, int halfWidth, int height, int seed) {
  // Rows are drawn tip first. j = 0 gives up = height - 1, the row at baseY - height + 1, and the
  // last j gives up = 0, the row on baseY.
  for (int j = 0; j < height; ++j) {
    // Narrow at the tip, widest a little above the foot.
    const int up = height - 1 - j;
    // half is halfWidth * (height - up) / height rounded to nearest. With halfWidth 4 and height
    // 12, the tip (up 11) gets (8 + 12) / 24 = 0, one pixel; up 5 gets (56 + 12) / 24 = 2; up 2
    // gets (80 + 12) / 24 = 3.
    int half = (halfWidth * (height - up) * 2 + height) / (2 * height);
    // The two foot rows override the taper: up 1 takes the full halfWidth and up 0 takes one less,
    // which puts the widest row one above the base. For halfWidth 4 that is 4, then 3.
    if (up < 2) half = halfWidth - (up == 0 ? 1 : 0);
    // half drops below zero only for a halfWidth of 0 on the foot row (0 - 1), and that row is
    // skipped.
    if (half < 0) continue;
    // Only rows in the upper half can sway. A row sways when the hash of its height and the seed
    // is a multiple of 3, and then it shifts one pixel right, so the same seed always sways the
    // same rows.
    const int sway = (up > height / 2 && Canvas::hash(seed, up, 3) % 3 == 0) ? 1 : 0;
    for (int i = -half; i <= half; ++i) {
      const int x = cx + i + sway, y = baseY - up;
      // edge counts pixels in from the nearer end of the row: 0 at either end, half at the centre.
      const int edge = half - (i < 0 ? -i : i);
      // The tests run from outer to inner and each later one overrides the last, so a pixel takes
      // the deepest colour it qualifies for. On the row at up 1 of a flame with halfWidth 4 and
      // height 12, half is 4. Edges 3 and 4 become 'w' (since up < 4), edge 2 becomes 'A', edge 1
      // becomes 'a' (since up < 6), and the two ends stay 'x'.
      char code = 'x';
      if (edge >= 1) code = 'X';
      if (edge >= 2 || (edge >= 1 && up < height / 2)) code = 'a';
      if (edge >= 2 && up < height * 2 / 3) code = 'A';
      if (edge >= 3 && up < height / 3) code = 'w';
      c.set(x, y, code);
    }
  }
}

// Thin drifting smoke: a dither of greys inside a few puffs, sparse enough to
// see the ground (and the player) through it.
void smoke(Canvas& c, int x, int y, int w, int h, int seed, bool onKey) {
  // Four puffs, each placed and sized from the hash of its index and the seed: a centre anywhere
  // inside the w x h box and a radius of 2 to 4. w and h must be positive, since they are divisors
  // here.
  for (int k = 0; k < 4; ++k) {
    const int px = x + static_cast<int>(Canvas::hash(k, 1, seed) % static_cast<unsigned>(w));
    const int py = y + static_cast<int>(Canvas::hash(k, 2, seed) % static_cast<unsigned>(h));
    const int r = 2 + static_cast<int>(Canvas::hash(k, 3, seed) % 3);
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i) {
        const int d = i * i + j * j;
        // Pixels outside the puff's circle or outside the box are skipped, so a puff near the box
        // edge is clipped rather than drawn beyond it.
        if (d > r * r || px + i < x || py + j < y || px + i >= x + w || py + j >= y + h) continue;
        // Only pixels whose x + y is even are drawn. This checkerboard leaves half of what lies
        // under the smoke showing.
        if (((px + i) + (py + j)) % 2 != 0) continue;
        // Over the key (the overlay 164), about a third of the pixels in the outer part of each
        // puff are dropped as well. That is where d exceeds half of r * r.
        if (onKey && d > (r * r) / 2 && Canvas::hash(px + i, py + j, seed) % 3 == 0) continue;
        // Inside a third of the squared radius the dither is '3', beyond it '2'. With r = 3, d up
        // to 3 gets '3' and d from 4 to 9 gets '2'.
        c.set(px + i, py + j, d <= (r * r) / 3 ? '3' : '2');
      }
  }
}

// Night grass: dark blue-green, a value below the conscripts' uniform and
// Varnel's coat so both stand out on it.
void nightGrass(TileKit& k, int t, int seed) { k.ground(t, 'q', {'g', 'd', 't'}, seed, 110); }

// Planks nailed across a door that is not for opening: two across and one
// slanting, so it reads as shut for good, not merely locked.
void boardUp(Canvas& c, int ox, int oy, char wood, char hi, char lo) {
  // Two boards across, at rows 4 and 10. Each is a dark band from y - 1 to y + 2 around two rows
  // of wood lit on the upper one, with a nail pixel near each end at columns 2 and 13.
  for (int y : {4, 10}) {
    c.fill(ox + 1, oy + y - 1, 14, 4, 'k');
    c.fill(ox + 1, oy + y, 14, 2, wood);
    c.hline(ox + 1, oy + y, 14, hi);
    c.set(ox + 2, oy + y + 1, '5');
    c.set(ox + 13, oy + y + 1, '5');
  }
  // The slanting board runs from (3, 14) up to (12, 2) in two lines, lo first, then hi one row
  // higher, with a dark line one row lower as its shadow. It is drawn after the cross boards so it
  // lies over them.
  for (int d = 0; d < 2; ++d) c.line(ox + 3, oy + 14 - d, ox + 12, oy + 2 - d, d ? hi : lo);
  c.line(ox + 3, oy + 15, ox + 12, oy + 3, 'k');
}

// The code doubles as the seed, so each day-grass cell under a prop gets its own scatter.
void dayGrass(TileKit& k, int t) { k.ground(t, 'G', {'e', 'g'}, t, 120); }

// The outdoor props that stand on grass, drawn without the ground so the
// same prop serves the day grass and the night grass.
using Prop = void (*)(Canvas&, int ox, int oy);

void boulder(Canvas& c, int ox, int oy) {
  // Nested ellipses: a dark rim, the body, a lighter patch up and to the left, one bright pixel,
  // and a shade line along row 13.
  c.ellipse(ox + 8, oy + 9, 6, 5, 'k');
  c.ellipse(ox + 8, oy + 9, 5, 4, '3');
  c.ellipse(ox + 7, oy + 8, 3, 2, '4');
  c.set(ox + 6, oy + 6, '5');
  c.hline(ox + 4, oy + 13, 8, '2');
}

void deadTree(Canvas& c, int ox, int oy) {
  // A twelve-by-twelve pattern from (2, 1), ending in a ground row at its foot.
  c.pattern(ox + 2, oy + 1,
            {"..k...k...k.", "..bk.kbk.kb.", "...bkb.bkb..", "....bb.bb...", ".....bbb....", "......bb....",
             "......bb....", "......bb....", "......bb....", "......bb....", ".....bbbb...", "....gggggg.."});
}

// Planks on posts.
void fenceAcross(Canvas& c, int ox, int oy) {
  // Two rails on rows 4 to 6 and 9 to 11, each with a dark line under it. The posts at columns 2
  // and 12 are drawn after the rails, with a dark right side, so they stand in front.
  c.fill(ox, oy + 4, 16, 3, 'N');
  c.hline(ox, oy + 4, 16, 's');
  c.hline(ox, oy + 7, 16, 'k');
  c.fill(ox, oy + 9, 16, 3, 'N');
  c.hline(ox, oy + 12, 16, 'k');
  for (int x : {2, 12}) {
    c.fill(ox + x, oy + 2, 2, 12, 'n');
    c.vline(ox + x + 2, oy + 2, 12, 'k');
  }
  c.hline(ox, oy + 14, 16, 'g');
}

void fenceAlong(Canvas& c, int ox, int oy) {
  // The same fence turned: one rail down columns 5 to 7, cross pieces on rows 3 to 5 and 11 to 13,
  // and a shade column at 9.
  c.fill(ox + 5, oy, 3, 16, 'N');
  c.vline(ox + 5, oy, 16, 's');
  c.vline(ox + 8, oy, 16, 'k');
  c.fill(ox + 4, oy + 3, 5, 3, 'n');
  c.fill(ox + 4, oy + 11, 5, 3, 'n');
  c.vline(ox + 9, oy, 16, 'g');
}

void wireFence(Canvas& c, int ox, int oy) {
  for (int y = 2; y < 14; y += 2)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 4 == 0) c.set(ox + x, oy + y, '4');
  // The mesh is two diagonal families over rows 2 to 13: pixels where x + y is a multiple of 4,
  // and pixels where x - y is; the + 16 keeps that operand non-negative. Posts two columns wide
  // close each side, and a lit line runs along row 2.
  for (int x = 0; x < 16; ++x)
    for (int y = 2; y < 14; ++y)
      if ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0) c.set(ox + x, oy + y, '3');
  c.hline(ox, oy + 2, 16, '5');
  c.fill(ox, oy, 2, 16, '2');
  c.fill(ox + 14, oy, 2, 16, '2');
  c.hline(ox, oy + 14, 16, 'g');
}

void crate(Canvas& c, int ox, int oy) {
  c.fill(ox + 1, oy + 1, 14, 14, 'k');
  c.fill(ox + 2, oy + 2, 12, 12, 'n');
  c.frame(ox + 2, oy + 2, 12, 12, 'B');
  c.hline(ox + 2, oy + 2, 12, 'N');
  c.line(ox + 3, oy + 3, ox + 12, oy + 12, 'B');
  c.line(ox + 3, oy + 4, ox + 11, oy + 12, 'N');
  c.hline(ox + 1, oy + 15, 15, 'k');
}

void tent(Canvas& c, int ox, int oy, bool left) {
  // Both halves share one 32-pixel frame: gx is x in it, with the left cell at 0 to 15, the right
  // at 16 to 31 and the ridge at gx 16. Each row from 2 down is a triangle of half-width 2 + y /
  // 2. Pixels at distance half + 1 are outline; nearer ones are 'e' left of the ridge and 'G'
  // right of it. On row 10 half is 7, so the left cell's outline falls at x 8.
  for (int y = 0; y < 14; ++y) {
    const int half = 2 + y / 2;
    for (int x = 0; x < 16; ++x) {
      const int gx = left ? x : x + 16;
      if (std::abs(gx - 16) < half + 2 && y >= 2)
        c.set(ox + x, oy + y, std::abs(gx - 16) >= half + 1 ? 'k' : ((gx < 16) ? 'e' : 'G'));
    }
  }
  c.hline(ox, oy + 14, 16, 'k');
}

void tentLeft(Canvas& c, int ox, int oy) { tent(c, ox, oy, true); }

void tentRight(Canvas& c, int ox, int oy) { tent(c, ox, oy, false); }

void well(Canvas& c, int ox, int oy) {
  c.disc(ox + 8, oy + 8, 7, 'k');
  c.disc(ox + 8, oy + 8, 6, '3');
  c.disc(ox + 8, oy + 8, 4, 'q');
  c.set(ox + 6, oy + 6, 't');
  c.hline(ox + 3, oy + 3, 4, '4');
}

void trunk(Canvas& c, int ox, int oy) {
  // A trunk in columns 6 to 9 with dark edges at 5 and 10, and a root line ten wide from column 3
  // on row 13.
  c.fill(ox + 6, oy, 4, 16, 'B');
  c.vline(ox + 6, oy, 16, 'n');
  c.vline(ox + 10, oy, 16, 'k');
  c.vline(ox + 5, oy, 16, 'k');
  c.pattern(ox + 3, oy + 13, {"kBBBBBBBBk"});
}

// The trunk of a big tree, two cells wide: its bark rises to the top edge
// under the crown overlay, roots splay out over the ground at its foot.
void bigTrunk(Canvas& c, int ox, int oy) {
  // Everything is placed around x 16, the seam between the two cells this prop spans, so it needs
  // a two-cell-wide area; onNightGrass is given 2 cells for it. The ground shadow is an ellipse
  // reaching 13 to either side of that centre.
  c.ellipse(ox + 16, oy + 14, 13, 2, 'g');
  c.fill(ox + 10, oy, 12, 14, 'k');
  c.fill(ox + 11, oy, 10, 14, 'B');
  // Bark streaks run in columns 13, 16 and 19, with about three pixels in four kept, chosen by the
  // fixed hash seed 89.
  for (int x : {13, 16, 19})
    for (int y = 0; y < 14; ++y)
      if (Canvas::hash(x, y, 89) % 4 != 0) c.set(ox + x, oy + y, 'b');
  c.vline(ox + 11, oy, 14, 'n');
  c.vline(ox + 12, oy, 12, 'n');
  c.set(ox + 14, oy + 5, 'N');
  // The root pattern is 26 columns wide from column 4, so it reaches columns 4 to 29 and splays
  // over rows 10 to 14.
  c.pattern(ox + 4, oy + 10,
            {"......kBBBBBBBBBBBBk......", "....kkBBnBBbBBbBBbBBkk....", "..kkBBnBBkkBBbbBBkkbBBkk..",
             ".kBBnBkk..kBBkkBBk..kkBBk.", "kkkkk......kk..kk......kkk"});
  // A hollow in the bark, the kind an owl would live in.
  c.fill(ox + 17, oy + 4, 2, 3, 'k');
  // After the dark fill, the top-left pixel of the hollow is set back to bark, which breaks its
  // corner.
  c.set(ox + 17, oy + 4, 'b');
}

// The dead tree's dark wood, caught by the moon so it shows on the night grass.
void deadTreeMoonlit(Canvas& c, int ox, int oy) {
  deadTree(c, ox, oy);
  // 'b' becomes 'B' within this one cell. 'B' is not in dimmed's table, so the lightened wood
  // survives onNightGrass.
  c.recolour(ox, oy, 16, 16, 'b', 'B');
}

// Night: greens sink to the darker ones and the brightest highlights lose
// their shine, so a prop sits in the moonlight like the night tree 74.
char dimmed(char p) {
  // Each listed letter moves one step down a chain such as 'E' to 'e' to 'G' to 'g' to '1'. A
  // pixel passes through only once, so 'E' ends as 'e' and goes no further. Unlisted letters come
  // back unchanged.
  switch (p) {
    case 'E': return 'e';
    case 'e': return 'G';
    case 'G': return 'g';
    case 'g': return '1';
    case '5': return '4';
    case 's': return 'N';
    case 'A': return 'a';
    case 'q': return 'k';  // a well's water would vanish into the night grass
    default: return p;
  }
}

// A prop (w cells wide from code t) painted on the key, dimmed, with the
// night grass laid under it wherever it left the key.
void onNightGrass(TileKit& k, int t, int cells, Prop prop) {
  Canvas& c = k.canvas();
  const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
  // The whole strip is filled with the key first, so after the prop draws, any pixel still key is
  // ground and any other belongs to the prop. A prop that paints the key letter itself gets grass
  // there.
  c.fill(ox, oy, 16 * cells, 16, '~');
  prop(c, ox, oy);
  for (int n = 0; n < cells; ++n) {
    // Each cell gets a fresh 16 x 16 canvas with grass painted as its tile 0, away from the prop's
    // pixels. The seed t + n gives the two cells of a two-cell prop different grass: 89 and 90 for
    // the big trunk.
    Canvas ground(16, 16);
    TileKit gk(ground);
    nightGrass(gk, 0, t + n);
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) {
        const int x = ox + 16 * n + i, y = oy + j;
        // Each prop pixel is dimmed exactly once. The strip is 16 * cells wide, so t % 8 + cells
        // must not exceed 8 or it would run past the row's end. For 89, 89 % 8 = 1, so the big
        // trunk's strip covers columns 1 and 2.
        c.set(x, y, c.at(x, y) == '~' ? ground.at(i, j) : dimmed(c.at(x, y)));
      }
  }
}

// Grass, dirt, roads, cobbles and paving, in variants so screens do not look
// tiled, and the stairs set into them.
void outdoorGround(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  // Grass 2 to 6 are variants of one ground; 4 and 6 add small patterns over plain grass.
  k.ground(2, 'G', {'e', 'g'}, 2, 120);
  k.ground(3, 'G', {'e', 'E', 'g'}, 3, 140);
  k.ground(4, 'G', {'e', 'g'}, 4, 120);
  // Flowers drawn from (3, 4): a small bloom at the top and another six columns across, lower
  // down.
  c.pattern(TileKit::tileX(4) + 3, TileKit::tileY(4) + 4,
            {".A.", "AaA", ".A.", "...", "...", "...", ".....w", "....wAw", ".....w"});
  k.ground(5, 'g', {'G', 'e'}, 5, 160);
  k.ground(6, 'G', {'e', 'g'}, 6, 120);
  c.pattern(TileKit::tileX(6) + 4, TileKit::tileY(6) + 6, {".kk.....", "k44k....", "k43k..kk", ".kk..k4k", "......kk"});
  s.note(2, "floor", "grass");
  s.note(3, "floor", "grass, light tufts");
  s.note(4, "floor", "grass with flowers");
  s.note(5, "floor", "dark grass");
  s.note(6, "floor", "grass with stones");
  // No permille is given, so ground uses its default of 90.
  k.ground(8, 'n', {'B', 'N'}, 8);
  k.ground(9, 'n', {'B', 'N', 'b'}, 9, 130);
  k.ground(10, 'B', {'n', 'b'}, 10, 120);
  k.ground(11, 'n', {'B'}, 11);
  // Tyre tracks: 2 x 2 marks down columns 3 and 11, every three rows at y 0, 3, 6, 9, 12 and 15.
  for (int x : {3, 11})
    for (int y = 0; y < 16; y += 3) c.fill(TileKit::tileX(11) + x, TileKit::tileY(11) + y, 2, 2, 'B');
  s.note(8, "floor", "dirt");
  s.note(9, "floor", "dirt, stony");
  s.note(10, "floor", "dark mud");
  s.note(11, "floor", "dirt with tyre tracks");
  k.ground(12, '2', {'3', '1'}, 12, 80);
  k.ground(13, '2', {'3', '1', 'b'}, 13, 120);
  k.ground(14, '2', {'3'}, 14, 60);
  // The centre line is a 2-wide stripe 10 long, running up and down on 14 and across on 15.
  c.fill(TileKit::tileX(14) + 7, TileKit::tileY(14) + 3, 2, 10, '5');
  k.ground(15, '2', {'3'}, 15, 60);
  c.fill(TileKit::tileX(15) + 3, TileKit::tileY(15) + 7, 10, 2, '5');
  s.note(12, "floor", "asphalt road");
  s.note(13, "floor", "cracked asphalt");
  s.note(14, "floor", "road, centre line running up and down");
  s.note(15, "floor", "road, centre line running left and right");
  // 16 and 17 use the same helper as the night props, so placed night floor matches the ground
  // painted under those props.
  nightGrass(k, 16, 16);
  nightGrass(k, 17, 17);
  {
    // Tufts catching the moonlight and a few small flat stones.
    const int ox = TileKit::tileX(17), oy = TileKit::tileY(17);
    // Four tufts, each a 4 x 3 pattern at the listed offsets, then two small stones.
    for (auto [x, y] : {std::pair{2, 4}, std::pair{10, 2}, std::pair{12, 11}, std::pair{4, 12}}) {
      c.pattern(ox + x, oy + y, {"T.T.", "tTt.", "gtgt"});
    }
    c.pattern(ox + 7, oy + 8, {".22", "231", ".1."});
    c.pattern(ox + 1, oy + 8, {"2.", "1."});
  }
  k.bricks(18, '3', '2', '4', 18);
  k.bricks(19, '4', '3', '5', 19);
  s.note(16, "floor", "night grass");
  s.note(17, "floor", "night grass with tufts and small stones");
  s.note(18, "floor", "cobblestones");
  s.note(19, "floor", "worn paving slabs");
  k.planks(22, false, 'n', 'b', 'N', 22);
  k.planks(23, true, 'n', 'b', 'N', 23);
  s.note(22, "floor", "wooden bridge, planks across (walk up and down)");
  s.note(23, "floor", "wooden bridge, planks along (walk left and right)");
  // At 250 permille this is the densest ground in the set, with a rubble pattern on top.
  k.ground(30, '2', {'1', 'b', 'B'}, 30, 250);
  c.pattern(TileKit::tileX(30) + 2, TileKit::tileY(30) + 3, {"..kk.....", ".k33k..kk", "k3443kk3", ".kkkk..kk"});
  s.note(30, "floor", "ash and rubble");
  k.ground(31, '2', {'1', 'b'}, 31, 120);
  // Scorch streaks fall where x + 2y is a multiple of 11. Row 0 gets columns 0 and 11, row 1 gets
  // column 9, so the streaks slope down to the left.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y)
      if ((x + 2 * y) % 11 == 0) c.set(TileKit::tileX(31) + x, TileKit::tileY(31) + y, 'b');
  s.note(31, "floor", "scorched ground");
  // Stairs 20 and 21 from commonFloors are redrawn here over grass in fixed stone letters. The
  // ground must come first because the stairs go over it. The notes from commonFloors still
  // describe them.
  k.ground(21, 'G', {'e'}, 21);
  k.stairs(21, false, '4', '5', '2');
  k.ground(20, 'G', {'e'}, 20);
  k.stairs(20, true, '4', '5', '2');
}

// Water the player cannot wade.
void outdoorWater(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    const int ox = TileKit::tileX(32), oy = TileKit::tileY(32);
    // Ripple rows fall every four rows from row 1. In each, pixels where x + 3y mod 8 is below 3
    // are lit, and those in the right half drop one row. On row 1 that picks columns 5 to 7 and 13
    // to 15, the latter drawn on row 2.
    c.fill(ox, oy, 16, 16, 't');
    for (int y = 1; y < 16; y += 4)
      for (int x = 0; x < 16; ++x)
        if ((x + y * 3) % 8 < 3) c.set(ox + x, oy + y + ((x / 8) & 1), 'T');
    c.set(ox + 4, oy + 2, 'y');
    c.set(ox + 12, oy + 10, 'y');
  }
  // 'low' is the kind the preamble gives code 32: it stops walking and shots but not sight.
  s.note(32, "low", "water: stops walking and shots, not sight");
}

// Roofs, brick wall faces and what is set in them: windows, plates, lamps,
// doors.
void outdoorBuildings(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  // The slate roof replaces the shared wall tops 33 and 34. It has four courses of four rows, each
  // with a dark bottom line, joints every six columns shifted three on odd courses, and a lit top
  // row.
  for (int t : {33, 34}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    c.fill(ox, oy, 16, 16, '2');
    for (int row = 0; row < 4; ++row) {
      c.hline(ox, oy + row * 4 + 3, 16, '1');
      for (int x = (row & 1) * 3; x < 16; x += 6) c.vline(ox + x, oy + row * 4, 3, '1');
      c.hline(ox, oy + row * 4, 16, '3');
    }
    // 34 gets the same dark lower edge and lit row 12 as the shared 34, so it still belongs above
    // a wall face.
    if (t == 34) {
      c.fill(ox, oy + 13, 16, 3, '1');
      c.hline(ox, oy + 12, 16, '4');
    }
  }
  s.note(33, "solid", "slate roof");
  s.note(34, "solid", "roof eaves: put it above a wall face");
  k.bricks(35, 'n', 'B', 'N', 35);
  // A two-row base along rows 14 and 15 finishes the brick face; 36 to 39 repeat it.
  c.fill(TileKit::tileX(35), TileKit::tileY(35) + 14, 16, 2, 'b');
  k.bricks(36, 'n', 'B', 'N', 36);
  {
    const int ox = TileKit::tileX(36), oy = TileKit::tileY(36);
    // A dark 10 x 10 frame around a pane, with a reflection in the top-left quarter, cross bars on
    // row 6 and column 7, and a sill on row 12.
    c.fill(ox + 3, oy + 2, 10, 10, 'k');
    c.fill(ox + 4, oy + 3, 8, 8, '1');
    c.fill(ox + 4, oy + 3, 3, 3, 'q');
    c.hline(ox + 4, oy + 6, 8, 'B');
    c.vline(ox + 7, oy + 3, 8, 'B');
    c.hline(ox + 2, oy + 12, 12, 's');
    c.fill(ox, oy + 14, 16, 2, 'b');
  }
  s.note(35, "solid", "brick wall face");
  s.note(36, "solid", "brick wall face with a window");
  k.bricks(37, 'n', 'B', 'N', 37);
  {
    const int ox = TileKit::tileX(37), oy = TileKit::tileY(37);
    c.fill(ox + 3, oy + 2, 10, 10, 'k');
    c.fill(ox + 4, oy + 3, 8, 8, '1');
    // Planks cross the dark pane on rows 4 and 8, and a diagonal board runs from the lower left to
    // the upper right.
    for (int y : {4, 8}) c.fill(ox + 2, oy + y, 12, 2, 'N');
    c.line(ox + 3, oy + 10, ox + 12, oy + 3, 'B');
    c.fill(ox, oy + 14, 16, 2, 'b');
  }
  s.note(37, "solid", "brick wall face, boarded window");
  k.bricks(38, 'n', 'B', 'N', 38);
  c.fill(TileKit::tileX(38), TileKit::tileY(38) + 14, 16, 2, 'b');
  // The message plate is redrawn on bricks with fixed letters and seed 380, replacing the shared
  // plate on 38; the shared note for 38 still applies.
  k.messagePlate(TileKit::tileX(38) + 3, TileKit::tileY(38) + 4, '4', '5', '1', 380);
  k.bricks(39, 'n', 'B', 'N', 39);
  c.fill(TileKit::tileX(39), TileKit::tileY(39) + 14, 16, 2, 'b');
  // The same lamp pattern as the shared 39, now on bricks.
  c.pattern(TileKit::tileX(39) + 5, TileKit::tileY(39) + 3, {".kkkk.", "kaAAak", "kaAAak", ".kaak.", "..kk.."});
  k.doorway(29, 'n', 'N', '1', '3');
  k.door(73, 'B', 'n', 'b', 'N', 's', false);
  k.openFrame(65, 'N', 's', '1', 'B');
}

// Props on the day grass and in the streets: trees, bushes, fences, the camp,
// the wreck, the well and the market.
void outdoorDayProps(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  // Ground goes down first so the tree draws over it.
  k.ground(41, 'G', {'e', 'g'}, 41, 120);
  k.tree(41, 'G', 'e', 'g', 'B');
  k.ground(42, 'G', {'e', 'g'}, 42, 120);
  // A bush stops the player at its cell's edge, so it fills the cell.
  k.canopy(TileKit::tileX(42), TileKit::tileY(42) + 1, 16, 15, 'G', 'e', 'g', 42);
  // A second, smaller canopy from the top-left corner, with seed 421, adds a rise above the
  // cell-filling one.
  k.canopy(TileKit::tileX(42) + 1, TileKit::tileY(42), 9, 8, 'G', 'e', 'g', 421);
  // Each entry gets day grass seeded by its code and then its prop. 171 is painted here but noted
  // in outdoorOverlays with the tree tops.
  for (auto [t, prop] : {std::pair<int, Prop>{43, boulder},
                         {44, deadTree},
                         {45, fenceAcross},
                         {46, fenceAlong},
                         {47, wireFence},
                         {48, crate},
                         {58, well},
                         {171, trunk}}) {
    dayGrass(k, t);
    prop(c, TileKit::tileX(t), TileKit::tileY(t));
  }
  s.note(41, "solid", "tree on grass");
  s.note(42, "solid", "bush on grass");
  s.note(43, "solid", "boulder on grass");
  s.note(44, "solid", "dead tree");
  s.note(45, "solid", "wooden fence, running left and right");
  s.note(46, "solid", "wooden fence, running up and down");
  s.note(47, "solid", "wire-mesh fence");
  k.ground(49, 'n', {'B'}, 49);
  k.barrels(49, 'R', 'X', 'r', 'r');
  s.note(48, "solid", "wooden crate");
  s.note(49, "solid", "oil drums");
  {
    // Sandbags: too high to shoot over, unlike water.
    const int ox = TileKit::tileX(50), oy = TileKit::tileY(50);
    k.ground(50, 'n', {'B'}, 50);
    // Three rows of bags four rows apart. Odd rows start three columns further on, so their bags
    // sit over the joins of the row below.
    for (int row = 0; row < 3; ++row)
      for (int x = (row & 1) * 3 - 3; x < 16; x += 6) {
        c.ellipse(ox + x + 3, oy + 4 + row * 4, 3, 2, 'k');
        c.ellipse(ox + x + 3, oy + 4 + row * 4, 2, 1, 'N');
        c.set(ox + x + 2, oy + 3 + row * 4, 's');
      }
  }
  s.note(50, "solid", "sandbag wall");
  // The wreck's halves form one body: the left starts two columns in and runs to its right edge,
  // and the right starts at its left edge and stops two short. Wheels sit at columns 4 to 6 on the
  // left and 8 to 10 on the right.
  for (int t : {51, 52}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.ground(t, '2', {'3', '1'}, t, 80);
    const bool left = t == 51;
    c.fill(ox + (left ? 2 : 0), oy + 3, 14, 10, 'k');
    c.fill(ox + (left ? 3 : 0), oy + 4, 12, 8, 'r');
    c.fill(ox + (left ? 6 : 0), oy + 5, 8, 6, '1');
    // Char speckles cover the body at 200 permille.
    c.speckle(ox, oy + 4, 16, 8, 'b', 200, t);
    c.fill(ox + (left ? 4 : 8), oy + 2, 3, 2, 'k');
    c.fill(ox + (left ? 4 : 8), oy + 12, 3, 2, 'k');
  }
  s.note(51, "solid", "burnt-out car, left half");
  s.note(52, "solid", "burnt-out car, right half");
  {
    const int ox = TileKit::tileX(53), oy = TileKit::tileY(53);
    k.ground(53, '2', {'3', '1'}, 53, 80);
    // Three girders welded into a star, reaching the cell's corners: it
    // blocks the whole cell, so it is drawn over the whole cell.
    c.ellipse(ox + 8, oy + 9, 7, 6, '1');
    // Each girder is drawn dark three times, shifted by d from -1 to 1, and then gets lit and mid
    // lines on top. The upright bar goes over both diagonals, and a dark square marks the weld at
    // the centre.
    for (int d = -1; d <= 1; ++d) {
      c.line(ox + 1 + d, oy + 1, ox + 14 + d, oy + 14, 'k');
      c.line(ox + 14 + d, oy + 1, ox + 1 + d, oy + 14, 'k');
    }
    c.line(ox + 1, oy + 1, ox + 14, oy + 14, '4');
    c.line(ox + 2, oy + 1, ox + 14, oy + 13, '3');
    c.line(ox + 14, oy + 1, ox + 1, oy + 14, '3');
    c.line(ox + 13, oy + 1, ox + 1, oy + 13, '4');
    c.fill(ox + 6, oy + 0, 4, 16, 'k');
    c.fill(ox + 7, oy + 0, 2, 15, '3');
    c.vline(ox + 7, oy + 0, 15, '4');
    c.fill(ox + 6, oy + 6, 4, 4, 'k');
    c.fill(ox + 7, oy + 7, 2, 2, '5');
    c.set(ox + 1, oy + 1, '5');
    c.set(ox + 14, oy + 1, '5');
  }
  s.note(53, "solid", "tank trap");
  {
    const int ox = TileKit::tileX(54), oy = TileKit::tileY(54);
    k.ground(54, '2', {'1', 'b'}, 54, 150);
    c.ellipse(ox + 8, oy + 9, 7, 6, 'k');
    c.ellipse(ox + 8, oy + 9, 6, 5, 'B');
    c.speckle(ox + 2, oy + 4, 12, 10, 'n', 300, 54);
    c.speckle(ox + 2, oy + 4, 12, 10, '3', 200, 55);
    c.pattern(ox + 4, oy + 5, {"kk....", "44k..k", ".k...4"});
  }
  s.note(54, "solid", "rubble heap");
  // 55 and 56 are the two halves of one 32-pixel tent, each on its own day grass.
  for (int t : {55, 56}) {
    dayGrass(k, t);
    (t == 55 ? tentLeft : tentRight)(c, TileKit::tileX(t), TileKit::tileY(t));
  }
  s.note(55, "solid", "army tent, left half");
  s.note(56, "solid", "army tent, right half");
  {
    const int ox = TileKit::tileX(57), oy = TileKit::tileY(57);
    k.ground(57, '2', {'3'}, 57, 60);
    c.fill(ox + 7, oy + 3, 2, 12, '1');
    c.vline(ox + 7, oy + 3, 12, '3');
    c.fill(ox + 5, oy + 1, 6, 3, 'k');
    c.fill(ox + 6, oy + 1, 4, 2, 'A');
    c.fill(ox + 5, oy + 14, 6, 2, 'k');
  }
  s.note(57, "solid", "street lamp");
  s.note(58, "solid", "stone well");
  for (int t : {59, 60}) {
    // A market stall with a striped awning.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.bricks(t, '3', '2', '4', t);
    // The awning stripes alternate every four columns. 59 closes its left edge and 60 its right,
    // so the pair reads as one stall.
    c.fill(ox, oy + 1, 16, 9, 'k');
    for (int x = 0; x < 16; ++x) c.vline(ox + x, oy + 2, 7, ((x / 4) & 1) ? 'w' : 'R');
    c.fill(ox, oy + 10, 16, 4, 'n');
    c.hline(ox, oy + 10, 16, 'N');
    c.set(ox + 3, oy + 11, 'X');
    c.set(ox + 6, oy + 11, 'E');
    c.set(ox + 11, oy + 11, 'A');
    c.hline(ox, oy + 14, 16, 'k');
    c.vline(ox + (t == 59 ? 0 : 15), oy + 1, 14, 'k');
  }
  s.note(59, "solid", "market stall, left half");
  s.note(60, "solid", "market stall, right half");
}

// The freight yard and the rooftops.
void outdoorYardsAndRooftops(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  for (int t : {61, 62}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    c.fill(ox, oy, 16, 16, t == 61 ? 'R' : 'r');
    for (int x = 1; x < 16; x += 3) c.vline(ox + x, oy, 16, t == 61 ? 'r' : 'b');
    c.hline(ox, oy, 16, t == 61 ? 'X' : 'R');
    if (t == 62) c.fill(ox, oy + 14, 16, 2, 'k');
  }
  s.note(61, "solid", "freight container, top");
  s.note(62, "solid", "freight container, side");
  {
    const int ox = TileKit::tileX(63), oy = TileKit::tileY(63);
    k.plates(63, '3', '4', '2', 16, 63);
    c.fill(ox + 3, oy + 3, 10, 10, 'k');
    c.fill(ox + 4, oy + 4, 8, 8, 'q');
    c.line(ox + 4, oy + 11, ox + 11, oy + 4, 'y');
    c.line(ox + 4, oy + 10, ox + 10, oy + 4, 't');
  }
  s.note(63, "solid", "roof skylight");
  {
    const int ox = TileKit::tileX(64), oy = TileKit::tileY(64);
    k.plates(64, '3', '4', '2', 16, 64);
    c.fill(ox + 2, oy + 2, 12, 12, 'k');
    c.fill(ox + 3, oy + 3, 10, 9, '4');
    c.disc(ox + 8, oy + 7, 3, '2');
    c.line(ox + 5, oy + 7, ox + 11, oy + 7, '4');
    c.line(ox + 8, oy + 4, ox + 8, oy + 10, '4');
  }
  s.note(64, "solid", "roof fan unit");
  {
    const int ox = TileKit::tileX(66), oy = TileKit::tileY(66);
    k.plates(66, '3', '4', '2', 16, 66);
    // The parapet on 66 runs along the top five rows; on 67 it runs down the left five columns.
    c.fill(ox, oy, 16, 5, '4');
    c.hline(ox, oy, 16, '5');
    c.hline(ox, oy + 5, 16, 'k');
    k.plates(67, '3', '4', '2', 16, 67);
    const int px = TileKit::tileX(67), py = TileKit::tileY(67);
    c.fill(px, py, 5, 16, '4');
    c.vline(px, py, 16, '5');
    c.vline(px + 5, py, 16, 'k');
  }
  s.note(66, "solid", "rooftop parapet, top edge");
  s.note(67, "solid", "rooftop parapet, left edge");
  {
    const int ox = TileKit::tileX(68), oy = TileKit::tileY(68);
    c.fill(ox, oy, 16, 16, 'q');
    for (int y = 2; y < 16; y += 5)
      for (int x = 0; x < 16; ++x)
        if ((x + y) % 7 < 2) c.set(ox + x, oy + y, 't');
  }
  s.note(68, "solid", "deep water (blocks shots too)");
  k.plates(69, '3', '4', '2', 16, 69);
  // Stacked blocks use 8-pixel plates in lighter letters than the single block 69.
  k.plates(70, '4', '5', '3', 8, 70);
  s.note(69, "solid", "concrete block");
  s.note(70, "solid", "concrete blocks, stacked");
  {
    // A watch tower seen from above: four legs splaying out to the
    // cell's corners, a plank platform and a tin pyramid roof on it.
    const int ox = TileKit::tileX(71), oy = TileKit::tileY(71);
    k.ground(71, 'n', {'B'}, 71);
    // Its shadow falls to the lower right: it stands high.
    c.fill(ox + 5, oy + 5, 11, 11, 'B');
    c.speckle(ox + 5, oy + 5, 11, 11, 'b', 300, 711);
    // Each leg runs from a cell corner to a platform corner. It is drawn three pixels thick in
    // dark by shifting it one sideways and one up and down, then a single line of wood runs down
    // its middle.
    for (auto [x0, y0, x1, y1] :
         {std::array{0, 0, 5, 5}, std::array{15, 0, 10, 5}, std::array{0, 15, 5, 10}, std::array{15, 15, 10, 10}}) {
      for (int d = -1; d <= 1; ++d) {
        c.line(ox + x0 + d, oy + y0, ox + x1 + d, oy + y1, 'k');
        c.line(ox + x0, oy + y0 + d, ox + x1, oy + y1 + d, 'k');
      }
      c.line(ox + x0, oy + y0, ox + x1, oy + y1, 'B');
    }
    // Platform: planks with a rim.
    c.fill(ox + 2, oy + 2, 12, 11, 'k');
    c.fill(ox + 3, oy + 3, 10, 9, 'N');
    c.frame(ox + 3, oy + 3, 10, 9, 'n');
    // Roof: four faces lit from the top-left, ridges to the apex.
    for (int j = 0; j < 7; ++j)
      for (int i = 0; i < 8; ++i) {
        // The roof is 8 x 7. dx runs over the odd numbers -7 to 7, and dy is 2j - 6 scaled by 8/7
        // and truncated, giving -6, -4, -2, 0, 2, 4, 6, so both axes span nearly the same range
        // and the ridges follow the diagonals. For i = 0, j = 0: dx -7 and dy -6 give |dx| = |dy|
        // + 1, so the pixel is the lit top-left ridge '5'.
        const int dx = 2 * i - 7, dy = (2 * j - 6) * 8 / 7;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        char code;
        // Where |dy| is at least |dx|, the pixel lies on the top face (lit) or the bottom face;
        // otherwise it lies on the left or right face.
        if (ady >= adx)
          code = dy < 0 ? '4' : '1';
        else
          code = dx < 0 ? '3' : '2';
        if (adx == ady || adx == ady + 1) code = (dx < 0 && dy < 0) ? '5' : 'k';
        c.set(ox + 4 + i, oy + 4 + j, code);
      }
    c.frame(ox + 4, oy + 4, 8, 7, 'k');
    c.set(ox + 7, oy + 7, '5');
    // The ladder down the front.
    c.fill(ox + 5, oy + 12, 6, 4, 'k');
    c.vline(ox + 6, oy + 12, 4, 'N');
    c.vline(ox + 9, oy + 12, 4, 'N');
    c.hline(ox + 6, oy + 14, 4, 'n');
  }
  s.note(71, "solid", "watch tower");
  k.ground(72, 'n', {'B'}, 72);
  {
    const int ox = TileKit::tileX(72), oy = TileKit::tileY(72);
    // Two strands: the one on row 6 rises where x % 4 is 1 and dips where it is 3, and the one on
    // row 10 does the opposite, so they zigzag out of step. Barbs repeat every four columns, from
    // column 0 on the upper strand and column 2 on the lower.
    for (int x = 0; x < 16; ++x) {
      c.set(ox + x, oy + 6 + ((x % 4 == 1) ? -1 : (x % 4 == 3 ? 1 : 0)), '4');
      c.set(ox + x, oy + 10 + ((x % 4 == 1) ? 1 : (x % 4 == 3 ? -1 : 0)), '3');
    }
    for (int x = 1; x < 16; x += 4) {
      c.pattern(ox + x - 1, oy + 5, {"k.k", ".4.", "k.k"});
      c.pattern(ox + x + 1, oy + 9, {"k.k", ".3.", "k.k"});
    }
  }
  s.note(72, "solid", "barbed wire");
}

// The outskirts at night: a tree and a bush on night grass, a lit window and
// a lit street lamp.
void outdoorNightStreets(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  // The crown is only 14 rows tall, leaving rows 13 to 15 for a trunk stub with a dark right edge.
  nightGrass(k, 74, 74);
  k.canopy(TileKit::tileX(74), TileKit::tileY(74), 16, 14, 'g', 't', 'k', 74);
  c.fill(TileKit::tileX(74) + 7, TileKit::tileY(74) + 13, 3, 3, 'b');
  c.vline(TileKit::tileX(74) + 10, TileKit::tileY(74) + 13, 3, 'k');
  s.note(74, "solid", "tree on night grass");
  nightGrass(k, 75, 75);
  // Like the day bush 42, but the small top canopy sits to the right, at column 6.
  k.canopy(TileKit::tileX(75), TileKit::tileY(75) + 1, 16, 15, 'g', 'G', 'q', 75);
  k.canopy(TileKit::tileX(75) + 6, TileKit::tileY(75), 9, 8, 'g', 't', 'q', 751);
  s.note(75, "solid", "bush on night grass (fills its cell)");
  {
    const int ox = TileKit::tileX(76), oy = TileKit::tileY(76);
    k.bricks(76, 'n', 'B', 'N', 76);
    c.fill(ox + 3, oy + 2, 10, 10, 'k');
    c.fill(ox + 4, oy + 3, 8, 8, 'a');
    c.fill(ox + 5, oy + 4, 2, 2, 'A');
    c.fill(ox + 9, oy + 4, 2, 2, 'A');
    c.set(ox + 5, oy + 4, 'w');
    c.hline(ox + 4, oy + 7, 8, 'b');
    c.vline(ox + 7, oy + 3, 8, 'b');
    c.hline(ox + 2, oy + 12, 12, 'A');
    c.hline(ox + 3, oy + 13, 10, 'a');
    c.fill(ox, oy + 14, 16, 2, 'b');
  }
  s.note(76, "solid", "brick wall face with a lit window");
  {
    // The lamp's pool of light is painted on the ground round its foot.
    const int ox = TileKit::tileX(77), oy = TileKit::tileY(77);
    nightGrass(k, 77, 77);
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) {
        // The pool is measured from (8, 10) with vertical distance doubled, giving a flat ellipse
        // around the lamp's foot. d up to 24 is the core, 45 percent 'e'; up to 50 is a middle
        // ring; up to 72 is a sparse rim where 45 percent get 'g' and the rest keep the night
        // grass. For (13, 10) d is 25, the middle ring; for (8, 12) it is 16, the core.
        const int dx = i - 8, dy = (j - 10) * 2;
        const int d = dx * dx + dy * dy;
        const unsigned r = Canvas::hash(i, j, 77) % 100;
        if (d <= 24)
          c.set(ox + i, oy + j, r < 45 ? 'e' : 'G');
        else if (d <= 50)
          c.set(ox + i, oy + j, r < 70 ? 'G' : 'g');
        else if (d <= 72 && r < 45)
          c.set(ox + i, oy + j, 'g');
      }
    c.fill(ox + 6, oy + 12, 5, 3, 'k');
    c.fill(ox + 7, oy + 12, 3, 2, '2');
    c.fill(ox + 7, oy + 5, 3, 8, 'k');
    c.vline(ox + 8, oy + 5, 8, '3');
    c.disc(ox + 8, oy + 4, 4, 'k');
    c.disc(ox + 8, oy + 4, 3, 'a');
    c.disc(ox + 8, oy + 4, 2, 'A');
    c.fill(ox + 7, oy + 3, 2, 2, 'w');
  }
  s.note(77, "solid", "street lamp, lit, with its pool of light on night grass");
}

// The burning checkpoint: fires, wrecks, the boom and the guard booth.
void outdoorCheckpointFires(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    // A campfire in a ring of stones, lighting the ground round it.
    const int ox = TileKit::tileX(78), oy = TileKit::tileY(78);
    nightGrass(k, 78, 78);
    c.ellipse(ox + 8, oy + 9, 8, 7, 'B');
    c.speckle(ox, oy, 16, 16, 'q', 40, 781);
    c.ellipse(ox + 8, oy + 10, 6, 5, 'k');
    c.ellipse(ox + 8, oy + 10, 5, 4, 'b');
    // Eight stones around the fire at fixed offsets, each 2 x 2 with a lit top-left pixel.
    for (int a = 0; a < 8; ++a) {
      static constexpr int sx[] = {2, 5, 9, 13, 14, 11, 6, 2};
      static constexpr int sy[] = {9, 5, 5, 8, 12, 15, 15, 13};
      c.fill(ox + sx[a] - 1, oy + sy[a] - 1, 2, 2, '3');
      c.set(ox + sx[a] - 1, oy + sy[a] - 1, '4');
    }
    c.line(ox + 4, oy + 13, ox + 12, oy + 9, 'B');
    c.line(ox + 4, oy + 9, ox + 12, oy + 13, 'n');
    // Three tongues stand on row 12: a tall middle one of height 12 and two smaller ones at the
    // sides, each with its own seed.
    flame(c, ox + 8, oy + 12, 4, 12, 78);
    flame(c, ox + 5, oy + 12, 2, 7, 79);
    flame(c, ox + 11, oy + 12, 2, 8, 80);
  }
  s.note(78, "solid", "campfire burning");
  for (int t : {79, 80}) {
    // The wreck of 51/52, alight.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    // t - 28 is 51 or 52, so the burning wreck starts as a copy of the plain wreck's pixels. That
    // only works because outdoorDayProps runs earlier in paintOutdoors.
    c.copy(TileKit::tileX(t - 28), TileKit::tileY(t - 28), 16, 16, ox, oy);
    const bool left = t == 79;
    c.speckle(ox, oy + 3, 16, 11, 'k', 120, t);
    // The flames are mirrored between the halves: the big tongue stands at column 8 on the left
    // and column 5 on the right.
    flame(c, ox + (left ? 8 : 5), oy + 11, 4, 11, t);
    flame(c, ox + (left ? 13 : 10), oy + 12, 3, 8, t + 10);
    flame(c, ox + (left ? 4 : 13), oy + 12, 2, 6, t + 20);
    // Smoke covers the top five rows and is drawn over the flames; onKey is false since this tile
    // has no key to thin against.
    smoke(c, ox, oy, 16, 5, t, false);
  }
  s.note(79, "solid", "burning car wreck, left half");
  s.note(80, "solid", "burning car wreck, right half");
  {
    const int ox = TileKit::tileX(82), oy = TileKit::tileY(82);
    // Starts from the rubble heap 54, also painted in outdoorDayProps.
    c.copy(TileKit::tileX(54), TileKit::tileY(54), 16, 16, ox, oy);
    flame(c, ox + 7, oy + 11, 4, 10, 82);
    flame(c, ox + 11, oy + 13, 2, 7, 83);
    smoke(c, ox, oy, 16, 4, 82, false);
  }
  s.note(82, "solid", "burning rubble heap");
  {
    // A boom barrier across the road: the striped bar with its hanging
    // grille, so the whole cell reads as blocked.
    const int ox = TileKit::tileX(83), oy = TileKit::tileY(83);
    k.ground(83, '2', {'3', '1'}, 83, 80);
    // Under the bar: a dark row 14, lit posts every three columns from row 9, and a line on row
    // 13. The bar is a dark band over rows 3 to 9 holding four-column stripes, with a lighter row
    // 5 and a shade line on row 8.
    c.hline(ox, oy + 14, 16, '1');
    for (int x = 1; x < 16; x += 3) c.vline(ox + x, oy + 9, 5, '4');
    c.hline(ox, oy + 13, 16, '3');
    c.fill(ox, oy + 3, 16, 7, 'k');
    for (int x = 0; x < 16; ++x) c.vline(ox + x, oy + 4, 5, ((x / 4) & 1) ? 'w' : 'x');
    c.hline(ox, oy + 4, 16, 'k');
    for (int x = 0; x < 16; ++x) c.set(ox + x, oy + 5, ((x / 4) & 1) ? 'w' : 'X');
    c.hline(ox, oy + 8, 16, 'r');
  }
  s.note(83, "solid", "checkpoint boom barrier, striped bar running left and right, on asphalt");
  {
    // A guard booth from above: tin roof over a wall with a lit window.
    const int ox = TileKit::tileX(84), oy = TileKit::tileY(84);
    k.ground(84, '2', {'3', '1'}, 84, 80);
    c.fill(ox, oy, 16, 16, 'k');
    c.fill(ox + 1, oy + 1, 14, 8, '3');
    for (int x = 2; x < 15; x += 3) c.vline(ox + x, oy + 1, 8, '2');
    c.hline(ox + 1, oy + 1, 14, '4');
    c.hline(ox, oy + 9, 16, 'k');
    c.fill(ox + 1, oy + 10, 14, 5, 'T');
    c.hline(ox + 1, oy + 10, 14, 'y');
    c.fill(ox + 3, oy + 11, 6, 3, 'a');
    c.fill(ox + 4, oy + 11, 2, 1, 'A');
    c.vline(ox + 6, oy + 11, 3, 'k');
    c.fill(ox + 11, oy + 11, 3, 4, 't');
    c.set(ox + 11, oy + 12, 'y');
  }
  s.note(84, "solid", "guard booth seen from above, with a lit window");
  {
    const int ox = TileKit::tileX(85), oy = TileKit::tileY(85);
    // 85 starts from the oil drums 49 and adds three small flames and smoke.
    c.copy(TileKit::tileX(49), TileKit::tileY(49), 16, 16, ox, oy);
    flame(c, ox + 4, oy + 4, 1, 5, 85);
    flame(c, ox + 11, oy + 6, 2, 6, 86);
    flame(c, ox + 6, oy + 11, 1, 5, 87);
    smoke(c, ox, oy, 16, 3, 85, false);
  }
  s.note(85, "solid", "burning oil drums");
}

// The cloth market: a boarded-up door, the stalls under their awnings, bales.
void outdoorClothMarket(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    // A door in a brick face, boarded up: a house nobody enters.
    const int ox = TileKit::tileX(102), oy = TileKit::tileY(102);
    k.bricks(102, 'n', 'B', 'N', 102);
    c.fill(ox, oy + 14, 16, 2, 'b');
    // The door goes over the bricks, its top row is recoloured, and then the planks go on. boardUp
    // must come last to lie over the leaf.
    k.door(102, 'B', 'n', 'b', 'N', 's', false);
    // Only row 0 is touched: 'N' becomes 's' there.
    c.recolour(ox, oy, 16, 1, 'N', 's');
    boardUp(c, ox, oy, 'n', 'N', 'b');
  }
  s.note(102, "solid", "brick wall face with a boarded-up door");
  for (int t : {103, 104}) {
    // A cloth merchant's stall: a blue awning over bolts of cloth,
    // a bale of the coarse stuff in front.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    const bool left = t == 103;
    k.bricks(t, '3', '2', '4', t);
    c.fill(ox, oy + 1, 16, 7, 'k');
    // Stripes alternate every four columns over rows 2 to 6. The scallop pixels on row 7 give each
    // blue stripe a hanging edge.
    for (int x = 0; x < 16; ++x) c.vline(ox + x, oy + 2, 5, ((x / 4) & 1) ? 'w' : 'D');
    for (int x = 0; x < 16; x += 4) {
      c.set(ox + x + 1, oy + 7, 'D');
      c.set(ox + x + 2, oy + 7, 'D');
    }
    c.fill(ox, oy + 8, 16, 6, 'b');
    // Eight cloth letters: 103 takes the first four and 104 the last four.
    static constexpr char kBolts[] = {'x', 'a', 'e', 'l', 'R', 'N', 'D', 'E'};
    for (int i = 0; i < 4; ++i) {
      const char cloth = kBolts[(left ? 0 : 4) + i];
      c.fill(ox + 1 + 4 * i, oy + 8, 3, 5, cloth);
      c.vline(ox + 1 + 4 * i, oy + 8, 5, 'k');
      c.set(ox + 2 + 4 * i, oy + 9, 'w');
    }
    c.fill(ox, oy + 12, 16, 3, 'n');
    c.hline(ox, oy + 12, 16, 'N');
    c.hline(ox, oy + 15, 16, 'k');
    c.vline(ox + (left ? 0 : 15), oy + 1, 15, 'k');
  }
  s.note(103, "solid", "cloth stall under a blue awning, left half");
  s.note(104, "solid", "cloth stall under a blue awning, right half");
  {
    // Bales of cloth, corded, stacked for the market.
    const int ox = TileKit::tileX(105), oy = TileKit::tileY(105);
    k.bricks(105, '3', '2', '4', 105);
    // The tuples are std::array<int, 4>, so the letters travel as ints and are cast back when
    // drawn. Two bales sit on the bottom row and one is set back on top at (3, 1).
    for (auto [x, y, cloth, hi] :
         {std::array<int, 4>{0, 7, 's', 'w'}, std::array<int, 4>{8, 7, 'l', 'w'}, std::array<int, 4>{3, 1, 'R', 'X'}}) {
      c.fill(ox + x, oy + y, 8, 8, 'k');
      c.fill(ox + x + 1, oy + y + 1, 6, 6, static_cast<char>(cloth));
      c.hline(ox + x + 1, oy + y + 1, 6, static_cast<char>(hi));
      c.vline(ox + x + 4, oy + y + 1, 6, 'B');
      c.hline(ox + x + 1, oy + y + 4, 6, 'B');
    }
    c.hline(ox, oy + 15, 16, 'k');
  }
  s.note(105, "solid", "bales of cloth");
}

// The grass props again, on night grass.
void outdoorNightProps(TileKit& k, TileSheet& s) {
  // Each code is paired with its cell count and prop. Only the big trunk takes two cells, so its
  // right half 90 has no entry and is noted by hand below.
  const struct {
    int code, cells;
    Prop prop;
    const char* meaning;
  } nightProps[] = {
      {88, 1, trunk, "tree trunk at night: put a tree top (163) on the overlay above it"},
      {89, 2, bigTrunk,
       "big tree trunk at night, left half (89 90): the night crown's lower half 181 182 on the overlay over it, "
       "173 174 above"},
      {91, 1, fenceAcross, "wooden fence at night, running left and right"},
      {92, 1, fenceAlong, "wooden fence at night, running up and down"},
      {93, 1, wireFence, "wire-mesh fence at night"},
      {96, 1, crate, "wooden crate at night"},
      {97, 1, tentLeft, "army tent at night, left half"},
      {98, 1, tentRight, "army tent at night, right half"},
      {99, 1, deadTreeMoonlit, "dead tree at night"},
      {100, 1, boulder, "boulder at night"},
      {101, 1, well, "stone well at night"},
  };
  for (const auto& p : nightProps) {
    onNightGrass(k, p.code, p.cells, p.prop);
    s.note(p.code, "solid", p.meaning);
  }
  s.note(90, "solid", "big tree trunk at night, right half");
  // The crown over the big trunk, in the colours of the small night top 163.
  k.canopy(TileKit::tileX(173), TileKit::tileY(173), 31, 31, 'g', 't', 'q', 173);
  s.note(173, "overlay", "big tree top at night, top-left quarter (173 174 / 181 182)");
  s.note(174, "overlay", "big tree top at night, top-right quarter");
  s.note(181, "overlay", "big tree top at night, bottom-left quarter");
  s.note(182, "overlay", "big tree top at night, bottom-right quarter");
}

// Overlay pieces: tree tops, smoke and the roof edge the player passes under.
void outdoorOverlays(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  k.canopy(TileKit::tileX(168), TileKit::tileY(168), 15, 15, 'G', 'e', 'g', 168);
  {
    // A 2 x 2 crown: draw once across four tiles.
    const int ox = TileKit::tileX(169), oy = TileKit::tileY(169);
    // One canopy drawn from 169's corner covers 169 and 170 over 177 and 178.
    k.canopy(ox, oy, 31, 31, 'G', 'e', 'g', 169);
  }
  s.note(168, "overlay", "small tree top");
  k.canopy(TileKit::tileX(163), TileKit::tileY(163), 15, 15, 'g', 't', 'q', 163);
  s.note(163, "overlay", "small tree top at night");
  // Two passes with seeds 164 and 1640 give up to eight puffs in the one cell. onKey is true, so
  // their rims thin out.
  smoke(c, TileKit::tileX(164), TileKit::tileY(164), 16, 16, 164, true);
  smoke(c, TileKit::tileX(164), TileKit::tileY(164), 16, 16, 1640, true);
  s.note(164, "overlay", "drifting smoke (see-through)");
  s.note(169, "overlay", "big tree top, top-left quarter (169 170 / 177 178)");
  s.note(170, "overlay", "big tree top, top-right quarter");
  s.note(177, "overlay", "big tree top, bottom-left quarter");
  s.note(178, "overlay", "big tree top, bottom-right quarter");
  s.note(171, "solid", "tree trunk: put a tree top on the overlay above it");
  {
    // Roof edge that hangs over the wall face the player walks along.
    const int ox = TileKit::tileX(172), oy = TileKit::tileY(172);
    // Five rows of roof edge with a dark line under them and dark marks every four columns.
    c.fill(ox, oy, 16, 5, '2');
    c.hline(ox, oy, 16, '3');
    c.hline(ox, oy + 5, 16, 'k');
    for (int x = 1; x < 16; x += 4) c.vline(ox + x, oy + 1, 3, '1');
  }
  s.note(172, "overlay", "overhanging roof edge");
}

// The order matters for copies: outdoorDayProps paints 49, 51, 52 and 54 before
// outdoorCheckpointFires copies them.
void paintOutdoors(TileKit& k, TileSheet& s) {
  outdoorGround(k, s);
  outdoorWater(k, s);
  outdoorBuildings(k, s);
  outdoorDayProps(k, s);
  outdoorYardsAndRooftops(k, s);
  outdoorNightStreets(k, s);
  outdoorCheckpointFires(k, s);
  outdoorClothMarket(k, s);
  outdoorNightProps(k, s);
  outdoorOverlays(k, s);
}

// Floor plates, belts, carpet, boards, office tiles and sewer stones.
void indoorFloors(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  // Floors 2 to 5 all start from the same plates and add one mark each.
  k.plates(2, '3', '4', '2', 8, 2);
  c.speckle(TileKit::tileX(2), TileKit::tileY(2), 16, 16, '2', 40, 2);
  k.plates(3, '3', '4', '2', 16, 3);
  c.fill(TileKit::tileX(3) + 5, TileKit::tileY(3) + 5, 6, 6, '1');
  for (int y = 6; y < 11; y += 2) c.hline(TileKit::tileX(3) + 6, TileKit::tileY(3) + y, 4, '3');
  k.plates(4, '3', '4', '2', 8, 4);
  c.speckle(TileKit::tileX(4), TileKit::tileY(4), 16, 16, 'B', 60, 4);
  k.plates(5, '3', '4', '2', 8, 5);
  c.line(TileKit::tileX(5) + 2, TileKit::tileY(5) + 3, TileKit::tileX(5) + 12, TileKit::tileY(5) + 13, '1');
  s.note(2, "floor", "floor plates, worn");
  s.note(3, "floor", "floor plate with a drain");
  s.note(4, "floor", "floor plates, dirty");
  s.note(5, "floor", "floor plates, cracked");
  // belts and beltNames run in step. Belt i sits at 6 + 8i (slow) and 7 + 8i (fast): 6/7 down,
  // 14/15 left, 22/23 right and 30/31 up, the pairs the table's preamble lists. Phase 0 and phase
  // 2 give the two frames.
  const Dir belts[] = {Dir::Down, Dir::Left, Dir::Right, Dir::Up};
  const char* beltNames[] = {"down", "left", "right", "up"};
  for (int i = 0; i < 4; ++i) {
    k.conveyor(6 + 8 * i, belts[i], 0);
    k.conveyor(7 + 8 * i, belts[i], 2);
    s.note(6 + 8 * i, "conveyor", std::string("belt pushing ") + beltNames[i] + ", slow (frames 6/7 of one belt)");
    s.note(7 + 8 * i, "conveyor", std::string("belt pushing ") + beltNames[i] + ", fast");
  }
  for (int t : {8, 9, 10, 11}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    c.fill(ox, oy, 16, 16, 'r');
    c.speckle(ox, oy, 16, 16, 'R', 120, t);
    // 9 gets a border on row 1 and 11 on row 14, and 10 gets the emblem pattern in the middle.
    if (t == 9 || t == 11)
      for (int x = 0; x < 16; ++x) c.set(ox + x, oy + (t == 9 ? 1 : 14), 'a');
    if (t == 10)
      c.pattern(ox + 4, oy + 4,
                {"...aa...", "..a..a..", ".a.RR.a.", "a.R..R.a", "a.R..R.a", ".a.RR.a.", "..a..a..", "...aa..."});
  }
  s.note(8, "floor", "red carpet");
  s.note(9, "floor", "red carpet, gold border at the top");
  s.note(10, "floor", "red carpet with an emblem");
  s.note(11, "floor", "red carpet, gold border at the bottom");
  k.planks(12, false, 'B', 'b', 'n', 12);
  k.planks(13, true, 'B', 'b', 'n', 13);
  s.note(12, "floor", "wooden floor");
  s.note(13, "floor", "wooden floor, boards up and down");
  k.checker(16, '4', '3', 4);
  k.checker(17, '5', '4', 8);
  s.note(16, "floor", "small office tiles");
  s.note(17, "floor", "large checker tiles");
  k.bricks(18, '2', '1', '3', 18);
  k.bricks(19, 'q', '1', 't', 19);
  c.speckle(TileKit::tileX(19), TileKit::tileY(19), 16, 16, 'T', 40, 190);
  s.note(18, "floor", "sewer walkway stones");
  s.note(19, "floor", "wet sewer stones");
}

// Office furniture: railings, shelves, cabinets, desks, consoles, lockers,
// crates, the copier and plants.
void indoorOffices(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  k.plates(32, '3', '4', '2', 8, 32);
  k.railing(32, '4', '5', '3', '2');
  s.note(32, "low", "railing: stops walking and shots, not sight");

  k.shelf(41, 'B', 'b', 41);
  k.shelf(42, 'B', 'b', 42);
  s.note(41, "solid", "bookshelf");
  s.note(42, "solid", "bookshelf, other books");
  for (int t : {43, 44}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    c.fill(ox, oy, 16, 16, 'k');
    c.fill(ox + 1, oy, 14, 15, t == 43 ? '3' : 'B');
    // Cabinet 43 has three drawers and 44 has four, each 15 / rows tall (5 or 3 rows), with a lit
    // top line and a dark bottom line. 43 adds a handle per drawer and 44 three labels.
    const int rows = t == 43 ? 3 : 4;
    for (int r = 0; r < rows; ++r) {
      const int h = 15 / rows;
      const int y = oy + r * h;
      c.hline(ox + 1, y, 14, t == 43 ? '4' : 'n');
      c.hline(ox + 1, y + h - 1, 14, 'k');
      if (t == 43)
        c.fill(ox + 6, y + 2, 4, 1, '5');
      else
        for (int x : {3, 8, 12}) c.set(ox + x, y + 1, 'A');
    }
  }
  s.note(43, "solid", "filing cabinet");
  s.note(44, "solid", "archive drawers");
  for (int t : {45, 46}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.plates(t, '3', '4', '2', 8, t);
    // Both desks share a dark band over rows 2 to 13, a wooden top from row 3 and a front edge on
    // rows 11 and 12. 45 adds papers; 46 adds a terminal whose dark case rises above the desk to
    // row 1.
    c.fill(ox, oy + 2, 16, 12, 'k');
    c.fill(ox, oy + 3, 16, 8, 'n');
    c.hline(ox, oy + 3, 16, 'N');
    c.fill(ox, oy + 11, 16, 2, 'B');
    if (t == 45) {
      c.fill(ox + 3, oy + 4, 5, 6, 'w');
      c.fill(ox + 8, oy + 5, 5, 5, '5');
      c.hline(ox + 4, oy + 6, 3, '3');
      c.hline(ox + 9, oy + 7, 3, '3');
    } else {
      c.fill(ox + 4, oy + 1, 8, 7, 'k');
      c.fill(ox + 5, oy + 2, 6, 4, 'q');
      c.hline(ox + 6, oy + 3, 3, 'c');
      c.fill(ox + 4, oy + 9, 8, 2, '4');
    }
  }
  s.note(45, "solid", "desk with papers");
  s.note(46, "solid", "desk with a terminal");
  k.console(47, '3', '4', 'q', 'c', 47);
  k.console(48, 't', 'T', 'q', 'c', 48);
  s.note(47, "solid", "console");
  s.note(48, "solid", "console, teal");
  {
    const int ox = TileKit::tileX(49), oy = TileKit::tileY(49);
    c.fill(ox, oy, 16, 16, 'k');
    // Two locker doors at columns 1 and 9, each with a lit edge, two vent lines and a handle pixel
    // on row 8.
    for (int x : {1, 9}) {
      c.fill(ox + x, oy, 6, 15, 't');
      c.vline(ox + x, oy, 15, 'T');
      for (int y : {2, 4}) c.hline(ox + x + 1, oy + y, 4, 'q');
      c.set(ox + x + 4, oy + 8, 'y');
    }
  }
  s.note(49, "solid", "lockers");
  k.plates(50, '3', '4', '2', 8, 50);
  k.crate(50, 'n', 'N', 'B');
  {
    const int ox = TileKit::tileX(51), oy = TileKit::tileY(51);
    k.plates(51, '3', '4', '2', 8, 51);
    c.fill(ox + 1, oy + 2, 8, 7, 'k');
    c.fill(ox + 2, oy + 3, 6, 5, 'N');
    c.hline(ox + 2, oy + 5, 6, 'n');
    c.fill(ox + 6, oy + 7, 9, 8, 'k');
    c.fill(ox + 7, oy + 8, 7, 6, 's');
    c.vline(ox + 10, oy + 8, 6, 'N');
  }
  s.note(50, "solid", "crate");
  s.note(51, "solid", "cardboard boxes");
  {
    // The copier of the copy office.
    const int ox = TileKit::tileX(52), oy = TileKit::tileY(52);
    k.plates(52, '3', '4', '2', 8, 52);
    c.fill(ox + 1, oy + 1, 14, 14, 'k');
    c.fill(ox + 2, oy + 2, 12, 12, '5');
    c.fill(ox + 2, oy + 2, 12, 4, '4');
    c.hline(ox + 3, oy + 3, 10, 'w');
    c.fill(ox + 9, oy + 7, 4, 2, 'k');
    c.set(ox + 10, oy + 7, 'c');
    c.set(ox + 4, oy + 8, 'X');
    c.fill(ox + 3, oy + 10, 10, 1, '3');
    c.fill(ox + 4, oy + 11, 8, 2, 'w');
  }
  s.note(52, "solid", "copying machine");
  {
    const int ox = TileKit::tileX(53), oy = TileKit::tileY(53);
    k.plates(53, '3', '4', '2', 8, 53);
    // The pot goes down first and the plant canopy over it, so leaves hang over the rim.
    c.fill(ox + 5, oy + 10, 6, 5, 'k');
    c.fill(ox + 6, oy + 10, 4, 4, 'R');
    k.canopy(ox + 2, oy + 1, 12, 10, 'G', 'e', 'g', 53);
  }
  s.note(53, "solid", "potted plant");
}

// The sewers: mossy walls, channels and pipes.
void indoorSewers(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  k.bricks(54, '2', '1', '3', 54);
  c.speckle(TileKit::tileX(54), TileKit::tileY(54), 16, 16, 'G', 50, 54);
  c.fill(TileKit::tileX(54), TileKit::tileY(54) + 14, 16, 2, '1');
  k.wallTop(55, '1', '2', 'k', 55);
  s.note(54, "solid", "sewer brick wall face, mossy");
  s.note(55, "solid", "sewer wall top");
  for (int t : {56, 57}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    // Channel water with streaks where 2x + y mod 9 is below 2 on rows 2, 6, 10 and 14. 57 adds a
    // grate frame with bars every three columns.
    c.fill(ox, oy, 16, 16, 'q');
    for (int y = 2; y < 16; y += 4)
      for (int x = 0; x < 16; ++x)
        if ((x * 2 + y) % 9 < 2) c.set(ox + x, oy + y, 'G');
    if (t == 57) {
      c.frame(ox + 1, oy + 1, 14, 14, '2');
      for (int x = 3; x < 14; x += 3) c.vline(ox + x, oy + 1, 14, '2');
    }
  }
  s.note(56, "solid", "sewer channel, deep water");
  s.note(57, "solid", "sewer channel behind a grate");
  k.plates(58, '3', '4', '2', 8, 58);
  k.pipesVertical(58, '4', '5', '2');
  k.plates(59, '3', '4', '2', 8, 59);
  k.pipesHorizontal(59, '4', '5', '2');
  s.note(58, "solid", "pipes running up and down");
  s.note(59, "solid", "pipes running left and right");
}

// Rooms lived and stored in: the boiler, bed and armchair, the archive of the
// dead, the wine cellar.
void indoorRooms(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    const int ox = TileKit::tileX(60), oy = TileKit::tileY(60);
    k.plates(60, '3', '4', '2', 8, 60);
    c.disc(ox + 8, oy + 8, 7, 'k');
    c.disc(ox + 8, oy + 8, 6, 'R');
    c.disc(ox + 7, oy + 7, 3, 'X');
    c.disc(ox + 8, oy + 8, 1, 'k');
  }
  s.note(60, "solid", "boiler");
  {
    const int ox = TileKit::tileX(61), oy = TileKit::tileY(61);
    k.planks(61, false, 'B', 'b', 'n', 61);
    c.fill(ox, oy + 1, 16, 14, 'k');
    c.fill(ox + 1, oy + 2, 14, 12, 'D');
    c.fill(ox + 1, oy + 2, 14, 4, 'l');
    c.fill(ox + 2, oy + 3, 5, 2, 'w');
    c.hline(ox + 1, oy + 8, 14, 'd');
  }
  s.note(61, "solid", "bed");
  {
    const int ox = TileKit::tileX(62), oy = TileKit::tileY(62);
    k.planks(62, false, 'B', 'b', 'n', 62);
    c.fill(ox + 1, oy + 2, 14, 13, 'k');
    c.fill(ox + 2, oy + 3, 12, 8, 'x');
    c.fill(ox + 2, oy + 3, 12, 3, 'X');
    c.fill(ox + 2, oy + 11, 12, 3, 'r');
  }
  s.note(62, "solid", "armchair");
  {
    // Niches of urns: the archive of the dead. Arched niches, each with a
    // round-bellied urn and a name plate under it; thin upright urns in
    // square holes read as candles on shelves.
    const int ox = TileKit::tileX(63), oy = TileKit::tileY(63);
    c.fill(ox, oy, 16, 16, '2');
    // Four niches at columns 1 and 9 and rows 0 and 8. Each is a dark 6 x 6 hole with a short line
    // above it, an urn pattern inside, and a plate line under it.
    for (int x : {1, 9})
      for (int y : {0, 8}) {
        c.fill(ox + x, oy + y + 1, 6, 6, 'k');
        c.hline(ox + x + 1, oy + y, 4, 'k');
        c.pattern(ox + x, oy + y + 1, {"..sN..", "..bb..", ".bNNb.", "bNsNnb", ".bnnb.", "..bb.."});
        c.hline(ox + x + 1, oy + y + 7, 4, '4');
        c.set(ox + x + 2, oy + y + 7, '1');
      }
  }
  s.note(63, "solid", "wall of urn niches");
  {
    const int ox = TileKit::tileX(64), oy = TileKit::tileY(64);
    k.plates(64, '3', '4', '2', 8, 64);
    c.fill(ox + 1, oy + 4, 14, 9, 'k');
    c.fill(ox + 2, oy + 5, 12, 7, 'N');
    c.hline(ox + 2, oy + 5, 12, 's');
    c.fill(ox + 2, oy + 10, 12, 2, 'n');
  }
  s.note(64, "solid", "low cabinet");
  {
    // The cellar's wine: bottle ends in a diamond rack.
    const int ox = TileKit::tileX(66), oy = TileKit::tileY(66);
    c.fill(ox, oy, 16, 16, 'k');
    c.fill(ox + 1, oy, 14, 15, 'B');
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Rack cells are 4 x 4, three across and three down five rows apart, with odd rows shifted
        // two columns to form the diamond. The hash bit of (i, j) picks a green or a red bottle
        // end.
        const int x = ox + 2 + 4 * i + (j & 1) * 2, y = oy + 1 + 5 * j;
        if (x + 3 > ox + 15) continue;
        c.fill(x, y, 4, 4, 'b');
        c.fill(x + 1, y + 1, 2, 2, (Canvas::hash(i, j, 66) & 1) ? 'g' : 'r');
        c.set(x + 1, y + 1, (Canvas::hash(i, j, 66) & 1) ? 'e' : 'R');
      }
    c.vline(ox + 1, oy, 15, 'n');
  }
  s.note(66, "solid", "wine rack");
  {
    // Barrels on their sides, two rows stacked, hooped ends out.
    const int ox = TileKit::tileX(67), oy = TileKit::tileY(67);
    k.plates(67, '3', '4', '2', 8, 67);
    for (auto [x, y] : {std::pair{4, 4}, std::pair{11, 4}, std::pair{4, 11}, std::pair{11, 11}}) {
      c.disc(ox + x, oy + y, 4, 'k');
      c.disc(ox + x, oy + y, 3, 'n');
      c.disc(ox + x, oy + y, 2, 'B');
      c.disc(ox + x, oy + y, 1, 'n');
      c.set(ox + x, oy + y, 'b');
      c.set(ox + x - 2, oy + y - 2, 'N');
    }
  }
  s.note(67, "solid", "barrels stacked on their sides");
  {
    // A stone sarcophagus seen from above: a carved figure on the lid.
    const int ox = TileKit::tileX(68), oy = TileKit::tileY(68);
    k.plates(68, '3', '4', '2', 8, 68);
    c.fill(ox + 1, oy, 14, 16, 'k');
    c.fill(ox + 2, oy + 1, 12, 14, '4');
    c.fill(ox + 3, oy + 2, 10, 12, '3');
    c.hline(ox + 2, oy + 1, 12, '5');
    c.vline(ox + 2, oy + 1, 14, '5');
    c.pattern(ox + 5, oy + 3,
              {"..44..", ".4554.", "..44..", "444444", ".4554.", ".4554.", ".4554.", ".4..4.", ".4..4.", "44..44"});
    c.speckle(ox + 3, oy + 2, 10, 12, 'G', 40, 68);
  }
  s.note(68, "solid", "stone sarcophagus");
  {
    // Urns standing on the floor in rows, the big ones at the back.
    const int ox = TileKit::tileX(69), oy = TileKit::tileY(69);
    k.plates(69, '3', '4', '2', 8, 69);
    c.fill(ox, oy + 13, 16, 3, '2');
    // big is 1 for the two back urns on row 1 and 0 for the three front urns on row 8, choosing
    // between an 8-row and a 7-row pattern.
    for (auto [x, y, big] :
         {std::array{1, 1, 1}, std::array{9, 1, 1}, std::array{0, 8, 0}, std::array{5, 8, 0}, std::array{10, 8, 0}}) {
      c.pattern(
          ox + x, oy + y,
          big ? std::initializer_list<std::string_view>{".kkkk.", "kNsNNk", ".kkkk.", "knNNnk", "knNnnk", "knnnBk",
                                                        ".kBBk.", "..kk.."}
              : std::initializer_list<std::string_view>{".kkk.", "kRXRk", "kRRrk", "kRRrk", "krrrk", ".krk.", "..k.."});
    }
  }
  s.note(69, "solid", "urns standing on the floor");
}

// Sewer wall faces with a vent or a pipe, and a boarded-up door.
void indoorCellarWalls(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  for (int t : {70, 71}) {
    // The mossy sewer face of 54, with a vent or a down pipe.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    // Copies the mossy face 54 from indoorSewers, which paintIndoors runs first.
    c.copy(TileKit::tileX(54), TileKit::tileY(54), 16, 16, ox, oy);
    if (t == 70) {
      c.fill(ox + 3, oy + 3, 10, 7, 'k');
      c.fill(ox + 4, oy + 4, 8, 5, 'q');
      for (int x = 5; x < 12; x += 2) c.vline(ox + x, oy + 4, 5, '2');
      c.hline(ox + 3, oy + 10, 10, '3');
      c.set(ox + 6, oy + 11, 'G');
      c.set(ox + 9, oy + 12, 'e');
    } else {
      c.vline(ox + 10, oy, 14, 'k');
      c.fill(ox + 11, oy, 3, 14, '3');
      c.vline(ox + 11, oy, 14, '4');
      c.vline(ox + 14, oy, 14, 'k');
      for (int y : {3, 9}) c.fill(ox + 10, oy + y, 5, 1, '2');
      c.fill(ox + 9, oy + 12, 7, 2, 'k');
      c.fill(ox + 10, oy + 12, 5, 1, '2');
      c.set(ox + 12, oy + 14, 'T');
      c.set(ox + 12, oy + 15, 'T');
      c.set(ox + 11, oy + 6, 'G');
    }
  }
  s.note(70, "solid", "sewer brick wall face, mossy, with a vent");
  s.note(71, "solid", "sewer brick wall face, mossy, with a down pipe");
  k.door(72, 'B', 'n', 'b', '2', '4', false);
  boardUp(c, TileKit::tileX(72), TileKit::tileY(72), 'n', 'N', 'b');
  s.note(72, "solid", "boarded-up door in a wall face");
}

// Overlay pieces for the cellars and offices.
void indoorOverlays(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    const int ox = TileKit::tileX(168), oy = TileKit::tileY(168);
    // 168 fills its cell with the key first, then draws a pipe across rows 5 to 10 with a collar
    // at columns 6 and 7.
    c.fill(ox, oy, 16, 16, '~');
    c.hline(ox, oy + 5, 16, 'k');
    c.fill(ox, oy + 6, 16, 4, '3');
    c.hline(ox, oy + 6, 16, '4');
    c.hline(ox, oy + 10, 16, 'k');
    c.fill(ox + 6, oy + 5, 2, 6, '2');
  }
  s.note(168, "overlay", "pipe overhead, left and right");
  {
    const int ox = TileKit::tileX(169), oy = TileKit::tileY(169);
    c.vline(ox + 5, oy, 16, 'k');
    c.fill(ox + 6, oy, 4, 16, '3');
    c.vline(ox + 6, oy, 16, '4');
    c.vline(ox + 10, oy, 16, 'k');
  }
  s.note(169, "overlay", "pipe overhead, up and down");
  {
    const int ox = TileKit::tileX(170), oy = TileKit::tileY(170);
    c.vline(ox + 8, oy, 5, 'k');
    c.pattern(ox + 4, oy + 5, {".kkkkkk.", "k222222k", "kAAAAAAk", ".kaaaak."});
  }
  s.note(170, "overlay", "hanging lamp");
}

// indoorSewers must run before indoorCellarWalls, which copies tile 54.
void paintIndoors(TileKit& k, TileSheet& s) {
  indoorFloors(k, s);
  indoorOffices(k, s);
  indoorSewers(k, s);
  indoorRooms(k, s);
  indoorCellarWalls(k, s);
  indoorOverlays(k, s);
}

// Steel, concrete, rails, yard asphalt and the painted and raised floors.
void baseFloors(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  k.plates(2, '2', '3', '1', 16, 2);
  // Rivets at the four points (2, 2), (2, 13), (13, 2) and (13, 13).
  for (int x : {2, 13})
    for (int y : {2, 13}) c.set(TileKit::tileX(2) + x, TileKit::tileY(2) + y, '4');
  {
    const int ox = TileKit::tileX(3), oy = TileKit::tileY(3);
    c.fill(ox, oy, 16, 16, '1');
    for (int y = 1; y < 16; y += 3) c.hline(ox, oy + y, 16, '3');
    for (int x = 0; x < 16; x += 4) c.vline(ox + x, oy, 16, '2');
  }
  k.plates(4, '2', '3', '1', 8, 4);
  c.speckle(TileKit::tileX(4), TileKit::tileY(4), 16, 16, 'R', 140, 4);
  c.speckle(TileKit::tileX(4), TileKit::tileY(4), 16, 16, 'r', 80, 5);
  {
    // Painted on the floor, not standing on it: steel plates with worn
    // hazard paint only along the two sides, so a gap in a wall marked
    // with it reads as open floor between warnings (the standing barrier
    // is 32).
    const int ox = TileKit::tileX(5), oy = TileKit::tileY(5);
    k.plates(5, '2', '3', '1', 16, 5);
    // Stripes run diagonally in three-pixel steps, alternating by the parity of (side + x + y) /
    // 3. At column 0, rows 0 to 2 are 'a' and rows 3 to 5 are '1'. The right band starts at column
    // 13 and continues the same count.
    for (int side : {0, 13})
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 16; ++y) c.set(ox + side + x, oy + y, ((side + x + y) / 3) % 2 ? '1' : 'a');
    c.speckle(ox, oy, 3, 16, '2', 120, 5);
    c.speckle(ox + 13, oy, 3, 16, '2', 120, 6);
  }
  k.plates(6, '2', '3', '1', 8, 6);
  s.note(2, "floor", "steel plate with rivets");
  s.note(3, "floor", "floor grating");
  s.note(4, "floor", "rusty plates");
  s.note(5, "floor", "floor plates, hazard paint along both sides (an open gap in a wall)");
  s.note(6, "floor", "steel plates");
  k.ground(8, '3', {'2', '4'}, 8, 70);
  k.ground(9, '3', {'2'}, 9, 70);
  c.line(TileKit::tileX(9) + 1, TileKit::tileY(9) + 4, TileKit::tileX(9) + 9, TileKit::tileY(9) + 14, '1');
  k.ground(10, '3', {'2'}, 10, 70);
  c.ellipse(TileKit::tileX(10) + 8, TileKit::tileY(10) + 8, 5, 3, '1');
  k.ground(11, '3', {'2'}, 11, 70);
  c.fill(TileKit::tileX(11), TileKit::tileY(11) + 7, 16, 2, 'A');
  k.ground(12, '3', {'2'}, 12, 70);
  c.fill(TileKit::tileX(12) + 7, TileKit::tileY(12), 2, 16, 'A');
  k.ground(13, '3', {'2'}, 13, 70);
  c.frame(TileKit::tileX(13) + 2, TileKit::tileY(13) + 2, 12, 12, 'A');
  c.frame(TileKit::tileX(13) + 6, TileKit::tileY(13) + 6, 4, 4, 'X');
  s.note(8, "floor", "concrete");
  s.note(9, "floor", "concrete, cracked");
  s.note(10, "floor", "concrete, oil stain");
  s.note(11, "floor", "concrete, painted line left and right");
  s.note(12, "floor", "concrete, painted line up and down");
  s.note(13, "floor", "concrete, painted target square");
  // Sleepers three pixels wide every five, at 1, 6 and 11; then two rails at 4 and 11, each with a
  // shade line just after. 14 runs across and 15 up and down.
  for (int t : {14, 15}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.ground(t, 'B', {'n', 'b'}, t, 150);
    // Named k2 because k is the kit.
    for (int k2 = 1; k2 < 16; k2 += 5) {
      if (t == 14)
        c.fill(ox + k2, oy + 2, 3, 12, 'b');
      else
        c.fill(ox + 2, oy + k2, 12, 3, 'b');
    }
    if (t == 14) {
      c.hline(ox, oy + 4, 16, '4');
      c.hline(ox, oy + 11, 16, '4');
      c.hline(ox, oy + 5, 16, '2');
      c.hline(ox, oy + 12, 16, '2');
    } else {
      c.vline(ox + 4, oy, 16, '4');
      c.vline(ox + 11, oy, 16, '4');
      c.vline(ox + 5, oy, 16, '2');
      c.vline(ox + 12, oy, 16, '2');
    }
  }
  s.note(14, "floor", "rail track, left and right");
  s.note(15, "floor", "rail track, up and down");
  k.ground(16, '2', {'3', '1'}, 16, 80);
  k.ground(17, '2', {'1', 'r'}, 17, 120);
  s.note(16, "floor", "yard asphalt");
  s.note(17, "floor", "yard asphalt, rust stains");
  {
    const int ox = TileKit::tileX(18), oy = TileKit::tileY(18);
    k.plates(18, '2', '3', '1', 16, 18);
    c.fill(ox + 3, oy + 3, 10, 10, 'k');
    for (int y = 4; y < 13; y += 2) c.hline(ox + 4, oy + y, 8, '3');
    k.plates(19, '2', '3', '1', 16, 19);
    c.disc(TileKit::tileX(19) + 8, TileKit::tileY(19) + 8, 6, 'a');
    c.disc(TileKit::tileX(19) + 8, TileKit::tileY(19) + 8, 4, '2');
    c.fill(TileKit::tileX(19) + 6, TileKit::tileY(19) + 5, 1, 7, 'a');
    c.fill(TileKit::tileX(19) + 10, TileKit::tileY(19) + 5, 1, 7, 'a');
    c.hline(TileKit::tileX(19) + 6, TileKit::tileY(19) + 8, 5, 'a');
  }
  s.note(18, "floor", "floor vent");
  s.note(19, "floor", "landing pad mark");
  k.plates(22, 'r', 'R', 'b', 8, 22);
  k.plates(23, 'r', 'R', 'b', 16, 23);
  s.note(22, "floor", "rust-red plates");
  s.note(23, "floor", "rust-red slab");
  {
    const int ox = TileKit::tileX(30), oy = TileKit::tileY(30);
    k.plates(30, '3', '4', '2', 16, 30);
    // Two-pixel stripes run along the top and bottom rows, dark where x / 2 is odd, and an
    // up-pointing mark sits in the middle.
    for (int x = 0; x < 16; ++x) {
      c.set(ox + x, oy, ((x / 2) & 1) ? 'k' : 'a');
      c.set(ox + x, oy + 15, ((x / 2) & 1) ? 'k' : 'a');
    }
    c.pattern(ox + 4, oy + 5, {"...kk...", "..kAAk..", ".kAAAAk.", "..kkkk.."});
  }
  s.note(30, "floor", "lift platform");
  {
    // Where a boom was raised: clear lane with chevrons painted on it
    // pointing on through. A bar or a post drawn in each cell of the lane
    // read as a barrier still down.
    const int ox = TileKit::tileX(31), oy = TileKit::tileY(31);
    k.plates(31, '2', '3', '1', 8, 31);
    // Two chevrons, at rows 3 and 9. Their arms spread out from columns 7 and 8 as i runs from 0
    // to 3 downward, so each points up, with a second colour one row lower.
    for (int y : {3, 9})
      for (int i = 0; i < 4; ++i) {
        c.set(ox + 7 - i, oy + y + i, 'a');
        c.set(ox + 8 + i, oy + y + i, 'a');
        c.set(ox + 7 - i, oy + y + i + 1, 'R');
        c.set(ox + 8 + i, oy + y + i + 1, 'R');
      }
  }
  s.note(31, "floor", "raised gate: clear lane, chevrons painted pointing on through");
}

// The hazard barrier, the emblem, and the machines and stores of the halls.
void baseMachinery(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  k.plates(32, '2', '3', '1', 8, 32);
  {
    const int ox = TileKit::tileX(32), oy = TileKit::tileY(32);
    c.fill(ox, oy + 5, 16, 5, 'k');
    for (int x = 0; x < 16; ++x) c.vline(ox + x, oy + 6, 3, ((x / 3) & 1) ? 'k' : 'a');
    c.hline(ox, oy + 6, 16, 'A');
    c.fill(ox + 2, oy + 10, 2, 4, '3');
    c.fill(ox + 12, oy + 10, 2, 4, '3');
    c.hline(ox, oy + 14, 16, '1');
  }
  s.note(32, "low", "hazard barrier: stops walking and shots, not sight");

  {
    // The Directorate's emblem: an amber eye in a ring.
    k.wallFace(41, 'R', 'a', 'r', 'r');
    const int ox = TileKit::tileX(41), oy = TileKit::tileY(41);
    c.disc(ox + 8, oy + 7, 5, 'k');
    c.disc(ox + 8, oy + 7, 4, 'a');
    c.disc(ox + 8, oy + 7, 2, 'k');
    c.set(ox + 8, oy + 7, 'A');
  }
  s.note(41, "solid", "wall face with the Directorate's emblem");
  k.plates(42, '2', '3', '1', 8, 42);
  k.crate(42, '3', '4', '2');
  k.plates(43, '2', '3', '1', 8, 43);
  k.barrels(43, 'a', 'A', 'R', 'k');
  s.note(42, "solid", "steel crate");
  s.note(43, "solid", "fuel drums");
  k.console(44, 'r', 'R', 'q', 'c', 44);
  k.console(45, '2', '3', 'b', 'a', 45);
  s.note(44, "solid", "control desk");
  s.note(45, "solid", "control desk, amber screens");
  {
    const int ox = TileKit::tileX(46), oy = TileKit::tileY(46);
    c.fill(ox, oy, 16, 16, 'k');
    c.fill(ox + 1, oy, 14, 15, '2');
    // Shelves every three rows from row 1 (1, 4, 7, 10, 13). Odd rows get a 'c' light and even
    // rows an 'X', each followed by an 'a'.
    for (int y = 1; y < 15; y += 3) {
      c.hline(ox + 2, oy + y, 12, '1');
      c.set(ox + 3, oy + y + 1, (y % 2) ? 'c' : 'X');
      c.set(ox + 5, oy + y + 1, 'a');
    }
  }
  s.note(46, "solid", "machine rack");
  {
    const int ox = TileKit::tileX(47), oy = TileKit::tileY(47);
    // A machine with height: a lit top, a front of cooling fins, a gauge
    // and an exhaust stack. A round light on a flat plate read as a button.
    k.plates(47, '2', '3', '1', 8, 47);
    c.fill(ox + 1, oy + 1, 14, 14, 'k');
    c.fill(ox + 2, oy + 2, 12, 4, '4');
    c.hline(ox + 2, oy + 2, 12, '5');
    c.fill(ox + 2, oy + 6, 12, 8, '3');
    for (int x = 3; x < 13; x += 2) c.vline(ox + x, oy + 7, 6, '1');
    c.fill(ox + 10, oy, 3, 3, 'k');
    c.set(ox + 11, oy + 1, '2');
    c.fill(ox + 3, oy + 3, 3, 2, 'k');
    c.set(ox + 4, oy + 3, 'E');
    c.hline(ox + 1, oy + 15, 14, 'k');
  }
  s.note(47, "solid", "generator");
}

// The yard: the armoured car, the searchlight, concrete and pipes.
void baseYard(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  for (int t : {48, 49}) {
    // An armoured car, two tiles long.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.ground(t, '3', {'2'}, t, 70);
    const bool left = t == 48;
    // The armoured car's halves work like the wreck's: the left starts one column in and runs to
    // its right edge, and the right starts at its left edge. Only the right half gets the turret
    // disc and a gun running to column 14.
    c.fill(ox + (left ? 1 : 0), oy + 2, 15, 12, 'k');
    c.fill(ox + (left ? 2 : 0), oy + 3, 13, 10, 'G');
    c.hline(ox + (left ? 2 : 0), oy + 3, 13, 'e');
    c.fill(ox + (left ? 2 : 0), oy + 1, left ? 13 : 14, 2, 'k');
    c.fill(ox + (left ? 2 : 0), oy + 13, left ? 13 : 14, 2, 'k');
    if (!left) {
      c.disc(ox + 4, oy + 8, 3, 'g');
      c.fill(ox + 7, oy + 7, 8, 2, 'g');
    }
  }
  s.note(48, "solid", "armoured car, left half");
  s.note(49, "solid", "armoured car, right half");
  {
    const int ox = TileKit::tileX(50), oy = TileKit::tileY(50);
    k.plates(50, '2', '3', '1', 8, 50);
    c.disc(ox + 8, oy + 8, 6, 'k');
    c.disc(ox + 8, oy + 8, 5, '3');
    c.disc(ox + 8, oy + 7, 3, 'A');
    c.disc(ox + 8, oy + 7, 1, 'w');
  }
  s.note(50, "solid", "searchlight");
  k.plates(51, '4', '5', '3', 16, 51);
  c.fill(TileKit::tileX(51), TileKit::tileY(51) + 13, 16, 3, '2');
  s.note(51, "solid", "concrete block");
  k.plates(52, '2', '3', '1', 8, 52);
  k.pipesVertical(52, 'R', 'a', 'r');
  k.plates(53, '2', '3', '1', 8, 53);
  k.pipesHorizontal(53, 'R', 'a', 'r');
  s.note(52, "solid", "pipes running up and down");
  s.note(53, "solid", "pipes running left and right");
}

// The vault door and the ember core.
void baseVault(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    // The vault door, two by two: 54 55 over 62 63.
    for (int t : {54, 55, 62, 63}) {
      // 54 and 55 sit side by side, with 62 and 63 eight codes on, straight under them. Their
      // pixel corners are (96, 96), (112, 96), (96, 112) and (112, 112).
      const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
      c.fill(ox, oy, 16, 16, 'r');
    }
    const int ox = TileKit::tileX(54), oy = TileKit::tileY(54);
    // Drawing from 54's corner with the centre at (16, 16) puts the wheel where the four cells
    // meet. A radius of 14 keeps it inside the 32 x 32 block.
    c.disc(ox + 16, oy + 16, 14, 'k');
    c.disc(ox + 16, oy + 16, 13, '3');
    c.disc(ox + 16, oy + 16, 10, '2');
    c.disc(ox + 16, oy + 16, 4, '4');
    // Six spokes from the hub, to (±9, 0) and (±5, ±8).
    for (int a = 0; a < 6; ++a) {
      static constexpr int dx[] = {9, 5, -5, -9, -5, 5};
      static constexpr int dy[] = {0, 8, 8, 0, -8, -8};
      c.line(ox + 16, oy + 16, ox + 16 + dx[a], oy + 16 + dy[a], '4');
    }
    c.disc(ox + 16, oy + 16, 2, 'a');
  }
  s.note(54, "solid", "vault door, top-left quarter (54 55 / 62 63)");
  s.note(55, "solid", "vault door, top-right quarter");
  s.note(62, "solid", "vault door, bottom-left quarter");
  s.note(63, "solid", "vault door, bottom-right quarter");
  {
    // The fortress core where the Hollow Ember sleeps, glowing.
    const int ox = TileKit::tileX(56), oy = TileKit::tileY(56);
    k.plates(56, '2', '3', '1', 8, 56);
    c.disc(ox + 8, oy + 8, 7, 'k');
    c.disc(ox + 8, oy + 8, 6, 'r');
    c.disc(ox + 8, oy + 8, 4, 'R');
    c.disc(ox + 8, oy + 8, 2, 'a');
    c.set(ox + 8, oy + 8, 'A');
  }
  s.note(56, "solid", "ember core housing");
}

// Containers, ammunition, fences, missiles, the pit and the barred shutter.
void baseStores(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  for (int t : {57, 58}) {
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    k.ground(t, '3', {'2'}, t, 70);
    c.fill(ox, oy + 1, 16, 14, 'k');
    c.fill(ox, oy + 2, 16, 12, t == 57 ? 'D' : 'R');
    for (int x = 1; x < 16; x += 3) c.vline(ox + x, oy + 2, 12, t == 57 ? 'd' : 'r');
    c.hline(ox, oy + 2, 16, t == 57 ? 'l' : 'a');
  }
  s.note(57, "solid", "cargo container, blue");
  s.note(58, "solid", "cargo container, rust");
  {
    const int ox = TileKit::tileX(59), oy = TileKit::tileY(59);
    k.plates(59, '2', '3', '1', 8, 59);
    c.fill(ox + 1, oy + 3, 14, 11, 'k');
    c.fill(ox + 2, oy + 4, 12, 9, 'G');
    for (int x = 3; x < 13; x += 3) c.fill(ox + x, oy + 5, 2, 7, 'g');
    c.hline(ox + 2, oy + 4, 12, 'e');
  }
  s.note(59, "solid", "ammunition boxes");
  k.plates(60, '2', '3', '1', 8, 60);
  {
    const int ox = TileKit::tileX(60), oy = TileKit::tileY(60);
    for (int y = 2; y < 14; y += 2)
      for (int x = 0; x < 16; ++x)
        if ((x + y) % 4 == 0) c.set(ox + x, oy + y, '4');
    for (int x = 0; x < 16; ++x)
      for (int y = 2; y < 14; ++y)
        if ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0) c.set(ox + x, oy + y, '4');
    c.fill(ox, oy, 2, 16, '3');
    c.fill(ox + 14, oy, 2, 16, '3');
    c.hline(ox, oy + 1, 16, '5');
    c.hline(ox, oy + 14, 16, 'k');
  }
  s.note(60, "solid", "wire-mesh fence");
  {
    // Heavy cannon mounts and missiles racked for the war to come.
    const int ox = TileKit::tileX(61), oy = TileKit::tileY(61);
    k.plates(61, '2', '3', '1', 8, 61);
    for (int x : {2, 7, 12}) {
      c.fill(ox + x - 1, oy + 1, 4, 14, 'k');
      c.fill(ox + x, oy + 3, 2, 11, '4');
      c.fill(ox + x, oy + 2, 2, 1, 'X');
      c.vline(ox + x, oy + 3, 11, '5');
    }
  }
  s.note(61, "solid", "missile rack");
  k.ground(64, '2', {'1'}, 64, 60);
  {
    // A drop, not gravel: black, with a few embers glowing far below.
    const int ox = TileKit::tileX(64), oy = TileKit::tileY(64);
    c.fill(ox, oy, 16, 16, 'k');
    c.speckle(ox, oy, 16, 16, 'b', 90, 64);
    c.speckle(ox, oy, 16, 16, 'r', 25, 65);
  }
  s.note(64, "solid", "dark pit: a drop, black with embers far below");
  // A shutter of 81 welded shut and barred with planks: no way through.
  k.door(66, '3', '4', '2', '2', '4', true);
  boardUp(c, TileKit::tileX(66), TileKit::tileY(66), 'n', 'N', 'b');
  s.note(66, "solid", "boarded-up shutter door");
}

// The director's office: the desk, the campaign map and the notice board.
void baseOffices(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  for (int t : {67, 68}) {
    // The director's desk, two cells wide: dark wood, a leather top,
    // papers, a lamp, a telephone and the Directorate's eye on the front.
    const int ox = TileKit::tileX(t), oy = TileKit::tileY(t);
    const bool left = t == 67;
    k.plates(t, 'r', 'R', 'b', 8, t);
    c.fill(ox, oy + 1, 16, 14, 'k');
    c.fill(ox, oy + 2, 16, 8, 'B');
    c.hline(ox, oy + 2, 16, 'n');
    // The leather top starts two columns in on the left half and stops two short of the right
    // half's edge, so it spans the desk as one surface.
    c.fill(ox + (left ? 2 : 0), oy + 3, 14, 5, 'r');
    c.fill(ox, oy + 10, 16, 4, 'b');
    c.hline(ox, oy + 10, 16, 'n');
    if (left) {
      c.vline(ox + 1, oy + 2, 12, 'n');
      c.fill(ox + 4, oy + 4, 5, 3, 'w');
      c.hline(ox + 5, oy + 5, 3, '3');
      c.fill(ox + 10, oy + 3, 4, 4, 's');
      c.hline(ox + 11, oy + 4, 2, '3');
      c.set(ox + 12, oy + 11, 'A');
      c.fill(ox + 14, oy + 11, 2, 2, 'k');
    } else {
      c.vline(ox + 14, oy + 2, 12, 'b');
      c.fill(ox + 2, oy + 3, 4, 3, 'k');
      c.hline(ox + 2, oy + 3, 4, '2');
      c.pattern(ox + 9, oy + 2, {"..kk..", ".kAAk.", "kaAAak", "..kk..", "..kk.."});
      c.fill(ox, oy + 11, 2, 2, 'k');
      c.set(ox + 4, oy + 11, 'A');
    }
  }
  s.note(67, "solid", "director's desk, left half");
  s.note(68, "solid", "director's desk, right half");
  {
    // The campaign map on the wall: the land in greens, the river in
    // blue, the Directorate's arrows in red.
    k.wallFace(69, 'R', 'a', 'r', 'r');
    const int ox = TileKit::tileX(69), oy = TileKit::tileY(69);
    c.fill(ox + 1, oy + 2, 14, 11, 'k');
    c.fill(ox + 2, oy + 3, 12, 9, 's');
    c.speckle(ox + 2, oy + 3, 12, 9, 'e', 250, 69);
    c.line(ox + 2, oy + 9, ox + 13, oy + 5, 'D');
    c.line(ox + 4, oy + 10, ox + 8, oy + 6, 'x');
    c.line(ox + 9, oy + 10, ox + 11, oy + 8, 'x');
    c.set(ox + 8, oy + 5, 'x');
    c.set(ox + 11, oy + 7, 'x');
    c.set(ox + 6, oy + 4, 'k');
  }
  s.note(69, "solid", "wall face with a campaign map");
  {
    // A notice board: orders and photographs pinned to cork.
    k.wallFace(70, 'R', 'a', 'r', 'r');
    const int ox = TileKit::tileX(70), oy = TileKit::tileY(70);
    c.fill(ox + 1, oy + 2, 14, 11, 'k');
    c.fill(ox + 2, oy + 3, 12, 9, 'n');
    c.speckle(ox + 2, oy + 3, 12, 9, 'B', 150, 70);
    c.fill(ox + 3, oy + 4, 4, 5, 'w');
    c.hline(ox + 4, oy + 6, 2, '3');
    c.hline(ox + 4, oy + 7, 2, '3');
    c.fill(ox + 8, oy + 4, 4, 3, '4');
    c.fill(ox + 9, oy + 5, 2, 1, '2');
    c.fill(ox + 8, oy + 8, 5, 3, 'A');
    c.hline(ox + 9, oy + 9, 3, 'a');
    for (auto [x, y] : {std::pair{4, 4}, std::pair{9, 4}, std::pair{10, 8}}) c.set(ox + x, oy + y, 'x');
  }
  s.note(70, "solid", "wall face with a notice board");
}

// Base overlay: gantry beams.
void baseOverlays(TileKit& k, TileSheet& s) {
  Canvas& c = k.canvas();
  {
    // Base overlay: a gantry beam above the floor.
    const int ox = TileKit::tileX(168), oy = TileKit::tileY(168);
    c.fill(ox, oy + 4, 16, 6, 'k');
    c.fill(ox, oy + 5, 16, 4, 'R');
    c.hline(ox, oy + 5, 16, 'a');
    // Diagonal braces every four columns across rows 5 to 8.
    for (int x = 0; x < 16; x += 4) c.line(ox + x, oy + 8, ox + x + 3, oy + 5, 'r');
  }
  s.note(168, "overlay", "gantry beam overhead, left and right");
  {
    const int ox = TileKit::tileX(169), oy = TileKit::tileY(169);
    c.fill(ox + 5, oy, 6, 16, 'k');
    c.fill(ox + 6, oy, 4, 16, 'R');
    c.vline(ox + 6, oy, 16, 'a');
  }
  s.note(169, "overlay", "gantry beam overhead, up and down");
}

// Each step paints its own codes.
void paintBase(TileKit& k, TileSheet& s) {
  baseFloors(k, s);
  baseMachinery(k, s);
  baseYard(k, s);
  baseVault(k, s);
  baseStores(k, s);
  baseOffices(k, s);
  baseOverlays(k, s);
}

TileSheet paint(const char* title, const Theme& theme, bool conveyors, void (*dress)(TileKit&, TileSheet&)) {
  // Each call builds a fresh sheet with the canvas size TileSheet sets, so nothing carries over
  // between tilesets.
  TileSheet sheet;
  sheet.title = title;
  TileKit kit(sheet.canvas);
  // Code 0 is noted first in every sheet; nothing here paints it.
  sheet.note(0, "overlay", "nothing (fully transparent); a base cell of 0 shows red");
  paintCommon(kit, sheet, theme, conveyors);
  // dress runs last, so wherever it draws or notes a shared code, its version wins.
  dress(kit, sheet);
  return sheet;
}

}  // namespace

// Each call paints a whole tileset from scratch; TileTable calls these again just to read the
// notes.
TileSheet TilesetPainter::outdoors() {
  return paint("Tileset 0: outdoors (tilesets/outdoors.bmp)", kOutdoors, false, paintOutdoors);
}

TileSheet TilesetPainter::indoors() {
  return paint("Tileset 1: indoors (tilesets/indoors.bmp)", kIndoors, true, paintIndoors);
}

TileSheet TilesetPainter::base() { return paint("Tileset 2: base (tilesets/base.bmp)", kBase, false, paintBase); }
