#include "SpritePainter.h"

#include <cmath>

#include "info/ArtManifest.h"
#include "info/SpriteCells.h"

namespace {

// Where each picture goes is the game's: the cells of SpriteCells, on a
// sheet of the manifest's size.
struct Size {
  int w, h;
};
Size sheetSize(SheetId sheet) {
  const ArtFile& file = artFile(SheetArt[static_cast<int>(sheet)]);
  return {file.width, file.height};
}
SDL_Rect cellOf(CellId id) { return spriteCell(id).rect; }
SDL_Rect itemCell(int kind) { return spriteGrid(GridId::Item).nth(kind); }

// A pick-up: its picture, centred in a 16 x 16 cell, outlined in black.
void item(Canvas& sheet, int kind, std::initializer_list<std::string_view> rows) {
  Canvas s(16, 16);
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.begin()->size());
  s.pattern((16 - w) / 2, (16 - h) / 2 + 1, rows);
  s.outline(0, 0, 16, 16);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      if (!s.isKey(i, j)) sheet.set(itemCell(kind).x + i, itemCell(kind).y + j, s.at(i, j));
}

// A pick-up painted by hand into its own 16 x 16 cell, then outlined in black.
template <typename Paint>
void loot(Canvas& sheet, int kind, Paint paint) {
  Canvas s(16, 16);
  paint(s);
  s.outline(0, 0, 16, 16);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      if (!s.isKey(i, j)) sheet.set(itemCell(kind).x + i, itemCell(kind).y + j, s.at(i, j));
}

// A star-shaped burst of the given radius, brightest at the centre.
void burst(Canvas& c, int cx, int cy, int radius, char outer, char mid, char core, int seed) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      const double d = std::sqrt(static_cast<double>(x * x + y * y));
      const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x));
      const double spike = radius * (0.6 + 0.4 * std::fabs(std::cos(angle * 2.0 + seed)));
      if (d > spike) continue;
      const double f = d / spike;
      c.set(cx + x, cy + y, f < 0.35 ? core : (f < 0.7 ? mid : outer));
    }
}

// The colours of one gun: its plate, turret and barrel, their light, and
// the lit ring of its muzzle.
struct GunColours {
  char plate, turret, barrel, light, muzzle;
};

// A 12 x 12 cannon seen from above in `cell`: a low plate bolted down at
// its corners, a round turret on it, and a barrel reaching well past the
// plate to a muzzle wider than itself, all outlined in black so the gun
// reads on any floor. `width` is the barrel's, 2 or 3 pixels.
void cannon(Canvas& sheet, SDL_Rect cell, GunColours g, int width) {
  Canvas s(12, 12);
  s.fill(1, 1, 10, 5, g.plate);
  s.hline(1, 1, 10, g.light);
  for (int bx : {2, 9})
    for (int by : {2, 4}) s.set(bx, by, 'k');
  s.disc(6, 3, 3, 'k');
  s.disc(6, 3, 2, g.turret);
  s.set(5, 2, g.light);
  const int bx = 6 - width / 2;
  s.fill(bx - 1, 5, width + 2, 5, 'k');
  s.fill(bx, 5, width, 4, g.barrel);
  s.vline(bx, 5, 4, g.light);
  // The muzzle: a black bore in a lit ring, wider than the barrel.
  s.fill(bx - 1, 8, width + 2, 3, g.muzzle);
  s.fill(bx, 9, width, 1, 'k');
  s.outline(0, 0, 12, 12);
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i)
      if (!s.isKey(i, j)) sheet.set(cell.x + i, cell.y + j, s.at(i, j));
}

}  // namespace

Canvas SpritePainter::robots() {
  Canvas c(sheetSize(SheetId::Robots).w, sheetSize(SheetId::Robots).h);
  // Sentinels: small hovering drones with one eye. The elite one is
  // Directorate rust with an amber eye.
  c.pattern(cellOf(CellId::Sentinel).x, cellOf(CellId::Sentinel).y,
            {"..kkkk..", ".k5444k.", "k44kk44k", "k4kXwk4k", "k43kk34k", ".k3333k.", "k.k22k.k", "kk.kk.kk"});
  c.pattern(cellOf(CellId::EliteSentinel).x, cellOf(CellId::EliteSentinel).y,
            {"..kkkk..", ".kaRRRk.", "kRRkkRRk", "kRkAwkRk", "kRrkkrRk", ".krrrrk.", "k.kbbk.k", "kk.kk.kk"});
  // Cannons: a gun, not a box. A turret on a bolted plate, its barrel
  // reaching past the plate toward the front and ending in a wide muzzle
  // whose lit ring is the first thing seen of it. The elite gun is the
  // Directorate's rust with a heavier barrel and an amber muzzle.
  cannon(c, cellOf(CellId::Cannon), {'2', '4', '3', '5', 'X'}, 2);
  cannon(c, cellOf(CellId::EliteCannon), {'r', 'R', '2', 'a', 'A'}, 3);
  return c;
}

Canvas SpritePainter::items() {
  Canvas c(sheetSize(SheetId::Items).w, sheetSize(SheetId::Items).h);
  // Points are loot, rising in value, bright against any ground: nothing
  // in the scenery is gold, paper-white or jewel-coloured.
  // 100: a few gold coins, a short stack and one lying flat.
  loot(c, 0, [](Canvas& s) {
    for (int y = 11; y >= 7; y -= 2) {
      s.ellipse(6, y, 3, 1, 'a');
      s.hline(4, y + 1, 5, 'R');
    }
    s.ellipse(6, 6, 3, 1, 'A');
    s.hline(5, 6, 2, 'w');
    s.ellipse(11, 10, 2, 2, 'a');
    s.ellipse(11, 10, 1, 1, 'A');
    s.set(10, 9, 'w');
  });
  // 500: a bundle of banknotes with a paper band.
  loot(c, 1, [](Canvas& s) {
    s.fill(2, 5, 12, 7, 'e');
    s.fill(2, 4, 12, 7, 'E');
    s.frame(3, 5, 10, 5, 'e');
    s.fill(6, 6, 3, 3, 'G');
    s.set(7, 7, 'E');
    s.hline(2, 11, 12, 'G');
    s.fill(9, 3, 2, 10, 'w');
    s.vline(11, 3, 10, '5');
  });
  // 1000: a gold pocket watch on its chain.
  loot(c, 2, [](Canvas& s) {
    s.disc(7, 8, 5, 'a');
    s.disc(7, 8, 4, 'A');
    s.disc(7, 8, 3, 'w');
    s.vline(7, 6, 3, 'k');
    s.hline(7, 8, 2, 'k');
    s.fill(6, 2, 3, 2, 'A');
    s.set(6, 2, 'w');
    for (int i = 0; i < 4; ++i) s.set(10 + i, 2 + (i & 1), 'a');
    s.set(14, 4, 'a');
  });
  // 5000: papers bearing the Directorate's seal.
  loot(c, 3, [](Canvas& s) {
    s.fill(5, 2, 9, 11, '5');
    s.fill(2, 3, 9, 11, 'w');
    for (int y = 5; y < 12; y += 2) s.hline(3, y, y == 11 ? 3 : 7, '3');
    s.disc(9, 11, 2, 'R');
    s.set(9, 11, 'A');
    s.set(8, 10, 'a');
    s.vline(8, 13, 2, 'x');
    s.vline(10, 13, 2, 'x');
  });
  // 10000: a strongbox, the bank's kind: a blue steel safe with a brass
  // dial and handle, its lid ajar on gold. Nothing on it is red or white,
  // so it is never taken for the field kit.
  loot(c, 4, [](Canvas& s) {
    s.fill(2, 5, 12, 9, 'D');
    s.fill(2, 3, 12, 2, 'l');
    s.hline(3, 2, 10, 'a');
    s.set(5, 1, 'A');
    s.set(9, 1, 'A');
    s.hline(4, 2, 3, 'A');
    s.hline(2, 5, 12, 'd');
    s.frame(3, 6, 10, 7, 'd');
    s.disc(7, 9, 2, '5');
    s.set(7, 9, 'k');
    s.set(7, 7, 'w');
    s.vline(11, 8, 3, 'A');
    s.set(11, 11, 'a');
    s.hline(2, 13, 12, 'd');
    s.set(3, 14, 'k');
    s.set(12, 14, 'k');
  });
  // 50000: a gold ingot, stamped.
  loot(c, 5, [](Canvas& s) {
    s.fill(1, 8, 14, 5, 'a');
    s.hline(1, 12, 14, 'R');
    for (int j = 0; j < 4; ++j) s.hline(4 - j, 4 + j, 8 + 2 * j, 'A');
    s.hline(5, 4, 5, 'w');
    s.set(3, 6, 'w');
    s.pattern(6, 9, {"RRRR", "R..R", "RRRR"});
    s.set(1, 8, 'R');
    s.set(14, 8, 'R');
  });
  item(c, 6, {".kk..kk.", "kXXkkxxk", "kXwXxxxk", "kXXxxxxk", ".kxxxxk.", "..kxxk..", "...kk..."});
  // An extra life is Varnel's own face and scarf.
  item(c, 7,
       {"..kkkkk..", ".kbBbbbk.", ".kbffffk.", ".kfkffkf.", ".kffffFk.", "..kFFFk..", ".kaaAaaak", ".kaaaaak.",
        "..kk.kk.."});
  // Ammunition: three brass rounds standing in a clip, copper tips up. A
  // comb of rounds, not a box: at 1x it must not share an outline with the
  // field kit, the strongbox or the coins.
  loot(c, 8, [](Canvas& s) {
    for (int n = 0; n < 3; ++n) {
      const int x = 2 + 5 * n, top = n == 1 ? 1 : 3;
      s.fill(x, top, 2, 2, 'R');
      s.set(x, top, 'X');
      s.fill(x, top + 2, 2, 10 - top, 'a');
      s.vline(x, top + 2, 10 - top, 'A');
    }
    s.fill(1, 11, 14, 3, '3');
    s.hline(1, 11, 14, '4');
    s.hline(1, 13, 14, '2');
  });
  item(c, 9,
       {"..........k...", "kkkkkkkkkk3kkk", "kBNNk333333333", "kBBBk111111111", "kkkBBk1kkkkkkk", "...kBBk1k.....",
        "....kkkkk....."});
  item(c, 10,
       {"kkkkkkkkkkkkkk", "kNNNk33333333k", "kBBNk33333333k", "kBBBk11111111k", "kkkBBkkkkkkkk.", "...kBBk.......",
        "....kkk......."});
  item(c, 11,
       {"...k..........", "kkkkkkkkkkkkk.", "k445555555555k", "k44kkkkkkkkkk.", "k4444k........", "kk4k4k........",
        ".kBBkk........", ".kBBk.........", "kBBBk.........", "kkkk.........."});
  item(c, 12,
       {"....kkkkk....", "...k2...2k...", "kkkkkkkkkkkkk", "kwwwwwxwwwwwk", "kwwwwxxxwwww5k", "kwwxxxxxxxww5k",
        "kwwwwxxxwwww5k", "kwwwwwxwwwww5k", "k55555555555k.", "kkkkkkkkkkkkk."});
  // The keycard: a white card most of the cell wide on a red lanyard looped
  // above it, a blue band and a gold chip: the brightest thing in any room,
  // and no box.
  loot(c, 13, [](Canvas& s) {
    s.line(4, 6, 7, 0, 'x');
    s.line(11, 6, 8, 0, 'x');
    s.line(5, 6, 8, 0, 'X');
    s.fill(2, 6, 12, 8, 'w');
    s.fill(2, 7, 12, 2, 'D');
    s.hline(2, 7, 12, 'l');
    s.fill(3, 10, 4, 3, 'A');
    s.hline(3, 12, 4, 'a');
    s.set(4, 11, 'a');
    s.hline(8, 10, 5, '3');
    s.hline(8, 12, 3, '3');
    s.hline(2, 13, 12, '5');
  });
  item(c, 14,
       {"..kkk.........", "kkaAakkkkkkkkk", "kRRRRk33333335", "kRrRRk11111111", "kkkRRkkk1kk1kk", "...kRR1111k...",
        "...kRRk11k....", "...kkkkkk....."});
  return c;
}

Canvas SpritePainter::misc() {
  Canvas c(sheetSize(SheetId::Misc).w, sheetSize(SheetId::Misc).h);
  // Laser switch: a pad set flush into the floor, painted round with
  // hazard marks, and one big mushroom button in the middle to step on.
  // Up, the button is red and casts a shadow, and a red beam is drawn
  // between two studs above it; pressed, it sits flat and green and the
  // beam is dark.
  for (int on = 0; on < 2; ++on) {
    const int x = cellOf(on ? CellId::LaserSwitchThrown : CellId::LaserSwitch).x;
    c.fill(x + 1, 1, 14, 14, 'k');
    for (int i = 1; i < 15; ++i)
      for (int j = 1; j < 15; ++j)
        if (i == 1 || j == 1 || i == 14 || j == 14) c.set(x + i, j, ((i + j) / 2) % 2 ? 'k' : 'a');
    c.fill(x + 2, 2, 12, 12, '2');
    c.hline(x + 2, 2, 12, '3');
    // The beam it switches, between two studs.
    c.set(x + 3, 4, '4');
    c.set(x + 12, 4, '4');
    c.hline(x + 4, 4, 8, on ? '1' : 'X');
    if (on) {
      c.disc(x + 8, 9, 3, 'k');
      c.disc(x + 8, 9, 2, 'G');
      c.hline(x + 7, 8, 3, 'E');
    } else {
      c.disc(x + 9, 10, 3, '1');
      c.disc(x + 8, 8, 3, 'k');
      c.disc(x + 8, 8, 2, 'x');
      c.hline(x + 7, 7, 2, 'X');
      c.set(x + 7, 7, 'w');
    }
  }
  // Scanner: a card reader on the wall, a slot for the card and a lamp
  // over it, red while locked; open, the card stands in the slot and the
  // lamp is green.
  for (int open = 0; open < 2; ++open) {
    const int x = cellOf(open ? CellId::ScannerOpen : CellId::ScannerLocked).x;
    c.fill(x + 3, 1, 10, 14, 'k');
    c.fill(x + 4, 2, 8, 12, '3');
    c.hline(x + 4, 2, 8, '4');
    c.vline(x + 11, 3, 11, '2');
    // The lamp, with its glow on the housing.
    c.fill(x + 6, 3, 4, 3, 'k');
    c.fill(x + 7, 4, 2, 1, open ? 'E' : 'X');
    c.hline(x + 7, 3, 2, open ? 'G' : 'x');
    // The slot: a dark slit with a lit lip below it.
    c.fill(x + 5, 8, 6, 2, 'k');
    c.hline(x + 5, 10, 6, '5');
    if (open) {
      c.fill(x + 6, 6, 4, 3, 'w');
      c.hline(x + 6, 7, 4, 'l');
      c.set(x + 9, 6, '5');
    } else {
      c.hline(x + 6, 8, 4, '1');
    }
    // A card drawn on the plate under the slot: put one in here.
    c.fill(x + 6, 11, 4, 2, open ? 'G' : 'D');
    c.set(x + 6, 11, 'A');
  }
  // Gate switch: the gate's control box, big on the wall in a yellow and
  // black hazard frame; its sign shows the portcullis and its lever is
  // thrown from up to down. Thrown, the gate on the sign stands raised
  // over a green arrow and the lamp beside the lever turns green.
  for (int on = 0; on < 2; ++on) {
    const SDL_Rect cell = cellOf(on ? CellId::GateSwitchThrown : CellId::GateSwitch);
    const int x = cell.x, y = cell.y;
    c.fill(x, y, 16, 32, 'k');
    for (int j = 1; j < 31; ++j)
      for (int i = 1; i < 15; ++i) c.set(x + i, y + j, ((i + j) / 3) % 2 ? 'k' : 'A');
    c.fill(x + 3, y + 3, 10, 26, '3');
    c.hline(x + 3, y + 3, 10, '4');
    c.vline(x + 12, y + 4, 25, '2');
    c.hline(x + 3, y + 28, 10, '2');
    // The sign.
    c.fill(x + 3, y + 4, 9, 10, 'k');
    c.fill(x + 4, y + 5, 7, 8, 'q');
    c.pattern(x + 4, y + 5,
              on ? std::initializer_list<std::string_view>{"5.5.5.5", "4.4.4.4", ".......", "...E...", "..EEE..",
                                                           ".E.E.E.", "...E...", "2222222"}
                 : std::initializer_list<std::string_view>{"5555555", "5.5.5.5", "5555555", "5.5.5.5", "5.5.5.5",
                                                           "4.4.4.4", ".......", "2222222"});
    // The lever in its slot, with its knob.
    c.fill(x + 7, y + 16, 2, 11, 'k');
    c.vline(x + 9, y + 16, 11, '4');
    const int knobY = on ? y + 24 : y + 15;
    c.line(x + 8, y + 21, x + 8, knobY + 1, '5');
    c.fill(x + 5, knobY, 6, 4, 'k');
    c.fill(x + 6, knobY + 1, 4, 2, 'x');
    c.hline(x + 6, knobY + 1, 4, 'X');
    c.disc(x + 8, y + 21, 1, '4');
    // The state lamps: red while the gate is shut, green once open.
    c.fill(x + 3, y + 19, 3, 3, 'k');
    c.set(x + 4, y + 20, on ? 'r' : 'X');
    c.fill(x + 10, y + 19, 3, 3, 'k');
    c.set(x + 11, y + 20, on ? 'E' : 'g');
  }
  // Target: a bullseye on a stand; its 12 x 12 hit area is the top-left.
  {
    const int x = cellOf(CellId::Target).x, y = cellOf(CellId::Target).y;
    c.fill(x + 5, y + 11, 2, 5, 'B');
    c.hline(x + 2, y + 15, 8, 'k');
    c.disc(x + 6, y + 6, 6, 'k');
    c.disc(x + 6, y + 6, 5, 'w');
    c.disc(x + 6, y + 6, 4, 'x');
    c.disc(x + 6, y + 6, 2, 'w');
    c.disc(x + 6, y + 6, 1, 'x');
    c.fill(x + 6, y + 6, 1, 1, 'X');
    c.outline(x, y, 16, 16);
  }
  return c;
}

Canvas SpritePainter::effects() {
  Canvas c(sheetSize(SheetId::Effects).w, sheetSize(SheetId::Effects).h);
  const SpriteGrid& bullet = spriteGrid(GridId::Bullet);
  // Bullets: the muzzle flash of the first frames, a round, a heavy slug.
  // A round is a lit ball with a black shadow under and right of it: the
  // light half stands out on the dark floors, the black half on the light
  // ones (the art test measures both against every floor).
  c.pattern(bullet.nth(0).x, bullet.nth(0).y, {"A.wA", ".wwA", "Aww.", "A..A"});
  c.pattern(bullet.nth(1).x, bullet.nth(1).y, {"kAAk", "AwAk", "AAAk", "kkkk"});
  c.pattern(bullet.nth(2).x, bullet.nth(2).y, {"kXXk", "XwAk", "XAXk", "kkkk"});
  // The alert mark, blinking between two colourings of the same "!".
  c.pattern(cellOf(CellId::AlertMark).x, cellOf(CellId::AlertMark).y,
            {".kkkkk..", "kwwxwwk.", "kwwxwwk.", "kwwxwwk.", "kwwwwwk.", "kwwxwwk.", ".kkkkkk.", "...kk..."});
  c.pattern(cellOf(CellId::AlertMarkBlink).x, cellOf(CellId::AlertMarkBlink).y,
            {".kkkkk..", "kxxwxxk.", "kxxwxxk.", "kxxwxxk.", "kxxxxxk.", "kxxwxxk.", ".kkkkkk.", "...kk..."});
  // The hit spark where a shot ends.
  const SDL_Rect spark = cellOf(CellId::HitSpark);
  burst(c, spark.x + spark.w / 2, spark.y + spark.h / 2, 5, 'a', 'A', 'w', 1);
  // Splashes: a burst that spreads into drops, in blood and in oil and sparks.
  for (int v = 0; v < 2; ++v) {
    const int y = spriteGrid(v ? GridId::Sparks : GridId::Blood).y;
    const char a = v ? '1' : 'x', b = v ? '3' : 'X', hot = v ? 'A' : 'X', drop = v ? '2' : 'r';
    burst(c, 8, y + 8, 4, a, b, hot, 2 + v);
    for (int i = 0; i < 6; ++i) {
      static constexpr int dx[] = {-5, 5, -3, 4, 0, -6};
      static constexpr int dy[] = {-3, -4, 5, 3, -6, 2};
      c.set(16 + 8 + dx[i], y + 8 + dy[i], a);
      c.set(16 + 8 + dx[i] / 2, y + 8 + dy[i] / 2, b);
      c.set(32 + 8 + dx[i] + (dx[i] > 0 ? 1 : -1), y + 8 + dy[i] + 1, drop);
      c.set(32 + 8 + dx[i], y + 8 + dy[i] + 2, drop);
    }
    burst(c, 24, y + 8, 3, a, b, b, 4 + v);
    c.disc(40, y + 9, 2, drop);
    c.set(39, y + 8, a);
    if (v) {
      for (int i = 0; i < 5; ++i) {
        c.set(16 + 3 + 2 * i, y + 2 + (i * 5) % 11, 'A');
        c.set(32 + 2 + 3 * i, y + 3 + (i * 7) % 10, 'w');
      }
    }
  }
  // The blast: a white flash, a fireball, its red rim, then smoke.
  const int radius[] = {3, 5, 7, 7, 7};
  for (int i = 0; i < 5; ++i) {
    const SDL_Rect cell = spriteGrid(GridId::Explosion).nth(i);
    const int cx = cell.x + cell.w / 2, cy = cell.y + cell.h / 2;
    if (i == 0) {
      burst(c, cx, cy, 3, 'A', 'w', 'w', 0);
    } else if (i < 3) {
      burst(c, cx, cy, radius[i], 'x', i == 1 ? 'A' : 'X', i == 1 ? 'w' : 'A', i);
    } else {
      for (int k = 0; k < 6; ++k) {
        const int px = cx + static_cast<int>(Canvas::hash(k, i, 7) % 9) - 4;
        const int py = cy + static_cast<int>(Canvas::hash(k, i, 8) % 9) - 4;
        c.disc(px, py, i == 3 ? 3 : 2, i == 3 ? '2' : '3');
      }
      if (i == 3) {
        c.disc(cx, cy, 2, 'X');
        c.set(cx, cy, 'A');
      } else {
        c.speckle(cx - 7, cy - 7, 15, 15, '~', 250, 9);
      }
    }
  }
  return c;
}
