#include "TileKit.h"

#include <cstdlib>
#include <utility>

void TileKit::setRotated(int t, Dir dir, int i, int j, char code) {
  const int ox = tileX(t), oy = tileY(t);
  switch (dir) {
    case Dir::Up: c_.set(ox + i, oy + j, code); break;
    case Dir::Down: c_.set(ox + i, oy + 15 - j, code); break;
    case Dir::Left: c_.set(ox + j, oy + i, code); break;
    case Dir::Right: c_.set(ox + 15 - j, oy + i, code); break;
  }
}

void TileKit::ground(int t, char base, std::initializer_list<char> specks, int seed, int permille) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, base);
  int k = 0;
  for (char s : specks) {
    c_.speckle(ox, oy, 16, 16, s, permille / (k + 1), seed * 7 + k);
    ++k;
  }
}

void TileKit::plates(int t, char base, char hi, char seam, int size, int seed) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, base);
  for (int y = 0; y < 16; y += size)
    for (int x = 0; x < 16; x += size) {
      c_.hline(ox + x, oy + y, size - 1, hi);
      c_.vline(ox + x, oy + y, size - 1, hi);
      c_.hline(ox + x, oy + y + size - 1, size, seam);
      c_.vline(ox + x + size - 1, oy + y, size, seam);
    }
  c_.speckle(ox + 1, oy + 1, 14, 14, seam, 25, seed);
}

void TileKit::bricks(int t, char brick, char mortar, char hi, int seed) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, brick);
  for (int row = 0; row < 4; ++row) {
    const int y = oy + row * 4;
    c_.hline(ox, y + 3, 16, mortar);
    const int shift = (row & 1) ? 4 : 0;
    for (int x = shift; x < 16 + 8; x += 8) {
      c_.vline(ox + (x % 16), y, 3, mortar);
      c_.hline(ox + (x % 16) + 1, y, 3, hi);
    }
  }
  c_.speckle(ox, oy, 16, 16, mortar, 40, seed);
}

void TileKit::planks(int t, bool vertical, char wood, char gap, char hi, int seed) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, wood);
  for (int k = 0; k < 4; ++k) {
    const int end = 4 + static_cast<int>(Canvas::hash(k, 0, seed) % 8);
    if (vertical) {
      c_.vline(ox + 4 * k + 3, oy, 16, gap);
      c_.vline(ox + 4 * k, oy, 16, hi);
      c_.set(ox + 4 * k + 1, oy + end, gap);
      c_.set(ox + 4 * k + 2, oy + end, gap);
    } else {
      c_.hline(ox, oy + 4 * k + 3, 16, gap);
      c_.hline(ox, oy + 4 * k, 16, hi);
      c_.set(ox + end, oy + 4 * k + 1, gap);
      c_.set(ox + end, oy + 4 * k + 2, gap);
    }
  }
}

void TileKit::checker(int t, char a, char b, int size) {
  const int ox = tileX(t), oy = tileY(t);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) c_.set(ox + x, oy + y, ((x / size + y / size) & 1) ? b : a);
}

void TileKit::wallFace(int t, char face, char hi, char lo, char seam) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, face);
  c_.hline(ox, oy, 16, hi);
  c_.hline(ox, oy + 1, 16, seam);
  c_.vline(ox + 15, oy + 2, 11, seam);
  c_.hline(ox, oy + 13, 16, seam);
  c_.fill(ox, oy + 14, 16, 2, lo);
}

void TileKit::wallTop(int t, char top, char hi, char lo, int seed) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, top);
  c_.speckle(ox, oy, 16, 16, lo, 60, seed);
  c_.speckle(ox, oy, 16, 16, hi, 25, seed + 1);
}

void TileKit::arrow(int t, Dir dir, char paint, char shadow) {
  // An upward chevron over a shaft; its shadow is one pixel lower.
  static constexpr std::string_view kUp[] = {
      "................", "................", ".......##.......", "......####......",
      ".....######.....", "....###..###....", "...###....###...", "..###.##.#.###..",
      "......####......", "......####......", "......####......", "......####......",
      "......####......", "......####......", "................", "................",
  };
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      if (kUp[j][i] == '#' && (j + 1 > 15 || kUp[j + 1][i] != '#')) setRotated(t, dir, i, j + 1, shadow);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      if (kUp[j][i] == '#') setRotated(t, dir, i, j, paint);
}

void TileKit::hatch(int t, char metal, char hi, char lo) {
  // An open hatch: the lid thrown back flat above a square shaft with a
  // ladder going down into the dark. A closed plate would read as a fuse
  // box or a drain; the hole and the rungs say "a way down".
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox + 2, oy, 12, 5, 'k');
  c_.fill(ox + 3, oy + 1, 10, 3, metal);
  c_.hline(ox + 3, oy + 1, 10, hi);
  c_.fill(ox + 6, oy + 2, 4, 1, lo);
  c_.fill(ox + 1, oy + 4, 14, 12, 'k');
  c_.hline(ox + 1, oy + 4, 14, hi);
  c_.vline(ox + 1, oy + 4, 12, hi);
  c_.vline(ox + 14, oy + 5, 11, lo);
  c_.hline(ox + 2, oy + 15, 13, lo);
  // The ladder: rails and rungs, lit near the top and lost lower down.
  c_.vline(ox + 4, oy + 5, 10, lo);
  c_.vline(ox + 11, oy + 5, 10, lo);
  for (int k = 0; k < 4; ++k) c_.hline(ox + 4, oy + 6 + 3 * k, 8, k < 2 ? '5' : hi);
}

void TileKit::stairs(int t, bool down, char step, char hi, char lo) {
  // Four full-width steps between two side walls: treads in the floor's own
  // colour with a lit nose and a dark riser, so they read as the floor going
  // on down (or up), not as a grille. Stairs down sink into the dark toward
  // the bottom of the cell; stairs up darken toward the top, where they
  // climb out of sight.
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, 'k');
  const char tones[4] = {step, step, lo, '1'};
  for (int k = 0; k < 4; ++k) {
    const int y = oy + 4 * k;
    const int depth = down ? k : 3 - k;
    c_.fill(ox + 2, y, 12, 3, tones[depth]);
    c_.hline(ox + 2, y, 12, depth == 0 ? hi : tones[depth > 1 ? depth - 1 : 0]);
    c_.hline(ox + 2, y + 3, 12, 'k');
  }
  // The side walls, their edges drawn as a slope down the flight.
  c_.fill(ox, oy, 2, 16, lo);
  c_.fill(ox + 14, oy, 2, 16, lo);
  for (int y = 0; y < 16; ++y) {
    const int d = down ? y / 4 : 3 - y / 4;
    c_.set(ox + 1, oy + y, d < 2 ? hi : 'k');
    c_.set(ox + 14, oy + y, 'k');
  }
}

void TileKit::doorway(int t, char frame, char frameHi, char inside, char floor) {
  // A door standing open in a wall face: the leaf swung back against the
  // right jamb, and the floor running in under a lit threshold, so it
  // reads as a way in and not as a recess.
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, frame);
  c_.fill(ox + 3, oy + 2, 10, 14, inside);
  c_.fill(ox + 3, oy + 9, 10, 7, floor);
  c_.dither(ox + 3, oy + 7, 10, 2, inside, floor);
  for (int y = 11; y < 16; y += 3) c_.hline(ox + 3, oy + y, 10, 'k');
  c_.hline(ox + 3, oy + 15, 10, '5');
  c_.fill(ox + 11, oy + 2, 2, 14, frameHi);
  c_.vline(ox + 10, oy + 2, 14, 'k');
  c_.set(ox + 11, oy + 8, 'A');
  c_.vline(ox + 2, oy + 1, 15, 'k');
  c_.vline(ox + 13, oy + 1, 15, 'k');
  c_.hline(ox + 2, oy + 1, 12, 'k');
  c_.hline(ox, oy, 16, frameHi);
  c_.vline(ox + 1, oy + 1, 15, frameHi);
}

void TileKit::door(int t, char leaf, char leafHi, char leafLo, char frame, char frameHi, bool metal) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, frame);
  c_.hline(ox, oy, 16, frameHi);
  c_.vline(ox + 1, oy + 1, 15, frameHi);
  c_.frame(ox + 2, oy + 1, 12, 15, 'k');
  c_.fill(ox + 3, oy + 2, 10, 14, leaf);
  c_.vline(ox + 3, oy + 2, 14, leafHi);
  c_.vline(ox + 12, oy + 2, 14, leafLo);
  if (metal) {
    // A shutter of horizontal slats with a warning band.
    for (int y = 4; y < 16; y += 3) c_.hline(ox + 3, oy + y, 10, leafLo);
    for (int x = 3; x < 13; ++x) c_.set(ox + x, oy + 2, (x & 2) ? 'a' : 'k');
    c_.fill(ox + 7, oy + 9, 2, 2, 'k');
  } else {
    c_.frame(ox + 5, oy + 4, 6, 4, leafLo);
    c_.frame(ox + 5, oy + 10, 6, 5, leafLo);
    c_.set(ox + 11, oy + 9, 'A');
    c_.set(ox + 11, oy + 10, 'k');
  }
}

void TileKit::openFrame(int t, char frame, char frameHi, char inside, char leaf) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, frame);
  c_.hline(ox, oy, 16, frameHi);
  c_.vline(ox + 1, oy + 1, 15, frameHi);
  c_.frame(ox + 2, oy + 1, 12, 15, 'k');
  c_.fill(ox + 3, oy + 2, 10, 14, inside);
  // The leaf swung inward, seen edge-on against the left jamb.
  c_.fill(ox + 3, oy + 2, 2, 14, leaf);
  c_.vline(ox + 5, oy + 2, 14, 'k');
  c_.speckle(ox + 6, oy + 3, 7, 12, 'k', 120, t);
}

void TileKit::laser(int t, bool vertical, bool bright, char floorBase, char floorHi, char floorSeam) {
  const int ox = tileX(t), oy = tileY(t);
  plates(t, floorBase, floorHi, floorSeam, 8, t);
  // A glow either side, a hot core; the other blink frame is a thin beam.
  const char glow = bright ? 'X' : 'x';
  const char core = bright ? 'w' : 'X';
  for (int k = 0; k < 16; ++k) {
    if (vertical) {
      if (bright) {
        c_.set(ox + 5, oy + k, (k & 1) ? 'x' : floorBase);
        c_.set(ox + 10, oy + k, (k & 1) ? floorBase : 'x');
      }
      c_.set(ox + 6, oy + k, glow);
      c_.set(ox + 7, oy + k, core);
      c_.set(ox + 8, oy + k, core);
      c_.set(ox + 9, oy + k, glow);
    } else {
      if (bright) {
        c_.set(ox + k, oy + 5, (k & 1) ? 'x' : floorBase);
        c_.set(ox + k, oy + 10, (k & 1) ? floorBase : 'x');
      }
      c_.set(ox + k, oy + 6, glow);
      c_.set(ox + k, oy + 7, core);
      c_.set(ox + k, oy + 8, core);
      c_.set(ox + k, oy + 9, glow);
    }
  }
}

void TileKit::conveyor(int t, Dir dir, int phase) {
  // Drawn for an upward belt and rotated. Rails at the sides, slats that
  // shift by half their spacing between the two frames, a fixed arrow.
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      char code;
      if (i == 0 || i == 15)
        code = 'k';
      else if (i == 1)
        code = '4';
      else if (i == 14)
        code = '2';
      else {
        const int s = ((j + phase) % 4 + 4) % 4;
        code = s == 0 ? '1' : (s == 1 ? '3' : '2');
      }
      setRotated(t, dir, i, j, code);
    }
  static constexpr std::string_view kChevron[] = {
      ".....##.....", "....####....", "...##..##...", "..##....##..", ".##......##.",
  };
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 12; ++i)
      if (kChevron[j][i] == '#') {
        setRotated(t, dir, i + 2, j + 3, 'a');
        setRotated(t, dir, i + 2, j + 9, 'a');
      }
}

void TileKit::messagePlate(int x, int y, char plate, char hi, char ink, int seed) {
  // A plaque worth reading: a brass frame with rivets at its corners around
  // an engraved plate. A small grey sign with red scratches read as a
  // warning sign and nobody stopped at it.
  c_.fill(x - 1, y - 1, 12, 9, 'k');
  c_.frame(x, y, 10, 7, 'a');
  c_.hline(x, y, 10, 'A');
  c_.fill(x + 1, y + 1, 8, 5, plate);
  c_.hline(x + 1, y + 1, 8, hi);
  for (int rx : {0, 9})
    for (int ry : {0, 6}) c_.set(x + rx, y + ry, 'w');
  // Engraved words: short strokes, different on every plate.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i)
      if (Canvas::hash(i, row, seed) % 3 != 0) c_.set(x + 2 + i, y + 2 + 2 * row, ink);
}

void TileKit::railing(int t, char bar, char hi, char post, char shadow) {
  // A railing stands up from the floor: two lit rails outlined in black on
  // posts, and the shadow they cast on the floor below them. Drawn flat in
  // the floor's greys it read as a grating the player could walk over.
  const int ox = tileX(t), oy = tileY(t);
  c_.dither(ox, oy + 12, 16, 3, shadow, 'k');
  c_.hline(ox, oy + 15, 16, shadow);
  for (int x : {1, 9}) {
    c_.fill(ox + x - 1, oy + 3, 4, 11, 'k');
    c_.fill(ox + x, oy + 4, 2, 9, post);
    c_.vline(ox + x, oy + 4, 9, hi);
  }
  for (int y : {3, 8}) {
    c_.fill(ox, oy + y, 16, 3, 'k');
    c_.hline(ox, oy + y + 1, 16, hi);
  }
  c_.hline(ox, oy + 5, 16, bar);
}

void TileKit::crate(int t, char wood, char hi, char lo) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox + 1, oy + 1, 14, 14, 'k');
  c_.fill(ox + 2, oy + 2, 12, 12, wood);
  c_.frame(ox + 2, oy + 2, 12, 12, lo);
  c_.hline(ox + 2, oy + 2, 12, hi);
  c_.line(ox + 3, oy + 3, ox + 12, oy + 12, lo);
  c_.line(ox + 3, oy + 4, ox + 11, oy + 12, hi);
  c_.hline(ox + 1, oy + 15, 15, 'k');
}

void TileKit::barrels(int t, char body, char hi, char lo, char band) {
  // Two drums standing side by side, seen from the front and a little
  // above: a lid with its bung, a ribbed body lit on the left. Upright
  // drums have height; rings seen from straight above read as buttons.
  const int ox = tileX(t), oy = tileY(t);
  for (int x : {1, 8}) {
    c_.fill(ox + x, oy + 3, 7, 12, 'k');
    c_.fill(ox + x + 1, oy + 4, 5, 10, body);
    c_.vline(ox + x + 1, oy + 4, 10, hi);
    c_.vline(ox + x + 5, oy + 4, 10, lo);
    for (int y : {7, 11}) c_.hline(ox + x + 1, oy + y, 5, band);
    c_.ellipse(ox + x + 3, oy + 3, 3, 2, 'k');
    c_.ellipse(ox + x + 3, oy + 3, 2, 1, '4');
    c_.hline(ox + x + 2, oy + 2, 3, '5');
    c_.set(ox + x + 4, oy + 3, 'k');
  }
  c_.hline(ox + 1, oy + 15, 14, 'k');
}

void TileKit::pipesVertical(int t, char pipe, char hi, char lo) {
  const int ox = tileX(t), oy = tileY(t);
  for (int x : {2, 9}) {
    c_.vline(ox + x - 1, oy, 16, 'k');
    c_.fill(ox + x, oy, 4, 16, pipe);
    c_.vline(ox + x, oy, 16, hi);
    c_.vline(ox + x + 3, oy, 16, lo);
    c_.vline(ox + x + 4, oy, 16, 'k');
    c_.fill(ox + x - 1, oy + 6, 6, 2, lo);
  }
}

void TileKit::pipesHorizontal(int t, char pipe, char hi, char lo) {
  const int ox = tileX(t), oy = tileY(t);
  for (int y : {2, 9}) {
    c_.hline(ox, oy + y - 1, 16, 'k');
    c_.fill(ox, oy + y, 16, 4, pipe);
    c_.hline(ox, oy + y, 16, hi);
    c_.hline(ox, oy + y + 3, 16, lo);
    c_.hline(ox, oy + y + 4, 16, 'k');
    c_.fill(ox + 6, oy + y - 1, 2, 6, lo);
  }
}

void TileKit::console(int t, char body, char hi, char screen, char glow, int seed) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, 'k');
  c_.fill(ox + 1, oy + 1, 14, 14, body);
  c_.hline(ox + 1, oy + 1, 14, hi);
  c_.fill(ox + 3, oy + 3, 10, 5, 'k');
  c_.fill(ox + 4, oy + 4, 8, 3, screen);
  for (int i = 0; i < 6; ++i)
    if (Canvas::hash(i, 0, seed) & 1) c_.set(ox + 5 + i, oy + 5, glow);
  for (int i = 0; i < 4; ++i) c_.set(ox + 3 + 3 * i, oy + 10, (Canvas::hash(i, 1, seed) & 1) ? 'X' : 'a');
  c_.hline(ox + 2, oy + 12, 12, 'k');
  c_.hline(ox + 1, oy + 14, 14, 'k');
}

void TileKit::shelf(int t, char wood, char lo, int seed) {
  static constexpr char kSpines[] = {'x', 'D', 'e', 'N', 'R', '4', 'a', 't'};
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox, oy, 16, 16, 'k');
  c_.fill(ox + 1, oy, 14, 16, wood);
  for (int row = 0; row < 3; ++row) {
    const int y = oy + 1 + row * 5;
    c_.fill(ox + 2, y, 12, 4, 'k');
    int x = ox + 2;
    int k = 0;
    while (x < ox + 14) {
      const std::uint32_t h = Canvas::hash(k++, row, seed);
      const int w = 1 + static_cast<int>(h % 2);
      const int top = static_cast<int>((h >> 4) % 2);
      c_.fill(x, y + top, w, 4 - top, kSpines[(h >> 8) % 8]);
      x += w + ((h >> 12) % 5 == 0 ? 1 : 0);
    }
    c_.hline(ox + 1, y + 4, 14, lo);
  }
}

void TileKit::tree(int t, char leaf, char leafHi, char leafLo, char trunk) {
  const int ox = tileX(t), oy = tileY(t);
  c_.fill(ox + 7, oy + 11, 3, 4, trunk);
  c_.ellipse(ox + 8, oy + 14, 5, 1, 'g');
  c_.fill(ox + 7, oy + 11, 3, 4, trunk);
  canopy(ox + 1, oy, 14, 12, leaf, leafHi, leafLo, t);
}

void TileKit::canopy(int x, int y, int w, int h, char leaf, char leafHi, char leafLo, int seed) {
  const int cx = x + w / 2, cy = y + h / 2;
  c_.ellipse(cx, cy, w / 2, h / 2, 'k');
  c_.ellipse(cx, cy, w / 2 - 1, h / 2 - 1, leaf);
  // Leaf clumps: shade at the lower right, light at the upper left.
  for (int j = 1; j < h - 1; ++j)
    for (int i = 1; i < w - 1; ++i) {
      if (c_.at(x + i, y + j) != leaf) continue;
      const std::uint32_t r = Canvas::hash(i, j, seed) % 100;
      const int d = (i - w / 2) + (j - h / 2);
      if (d > 2 && r < 55)
        c_.set(x + i, y + j, leafLo);
      else if (d < -3 && r < 45)
        c_.set(x + i, y + j, leafHi);
      else if (r < 12)
        c_.set(x + i, y + j, leafLo);
    }
}

void TileKit::shadowBand(int t, int rows) {
  const int ox = tileX(t), oy = tileY(t);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < 16; ++i)
      if ((i + j) % 2 == 0) c_.set(ox + i, oy + j, 'k');
}
