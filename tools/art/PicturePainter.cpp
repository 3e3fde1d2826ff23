/*
 * Paints the game's full-screen pictures: a studio splash, the title logo and the story scenes,
 * each returned as a finished Canvas. Scenes with a sky paint it with sky() on a separate back
 * canvas and draw buildings on a second canvas, leaving holes as key. fillKey() then copies the
 * sky into every key pixel, so it shows through gaps and behind roofs. Ground, fires, lights and
 * figures go on afterwards. Figures bigger than sprites are patterned on small canvases and copied
 * at twice the scale as 2 x 2 blocks.
 */
#include "PicturePainter.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// A sky that lightens toward the horizon through three colours, blended by
// a 4 x 4 ordered dither so the bands don't show as stripes.
void sky(Canvas& c, int horizon, char top, char mid, char low) {
  // Thresholds 0-15: a pixel takes the next colour when its band's fraction is above its
  // threshold.
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Band 0 blends black into top, band 1 top into mid, and band 2 mid into low. band + 1 is at
  // most 3, so steps stays in range.
  const char steps[] = {'k', top, mid, low};
  for (int y = 0; y < horizon; ++y) {
    const int pos = y * 3 * 16 / horizon;  // 0 .. 47: band * 16 + fraction
    const int band = pos / 16, fraction = pos % 16;
    // Example, horizon 96, row 40: pos = 20, band 1, fraction 4. The four pixels of each 4 x 4
    // block with thresholds 0-3 take mid and the rest take top. Row 0 is all black.
    for (int x = 0; x < c.width(); ++x) c.set(x, y, fraction > kBayer[y & 3][x & 3] ? steps[band + 1] : steps[band]);
  }
}

void stars(Canvas& c, int horizon, int seed) {
  // Stars only in the upper half of the sky: white and grey scatters with different seeds.
  c.speckle(0, 0, c.width(), horizon / 2, 'w', 6, seed);
  c.speckle(0, 0, c.width(), horizon / 2, '4', 10, seed + 1);
}

// Broken buildings along the horizon; `fires` lights some windows.
void skyline(Canvas& c, int base, int seed, char body, char edge, bool ruined, bool fires) {
  int x = 0;
  int k = 0;
  while (x < c.width()) {
    // One hash per building, k counting buildings. Its low bits give a width of 10-27, bits from 5
    // up a height of 14-43, and bits from 12 up a gap of 0-2 pixels before the next building.
    const std::uint32_t h = Canvas::hash(k++, 0, seed);
    const int w = 10 + static_cast<int>(h % 18);
    const int height = 14 + static_cast<int>((h >> 5) % 30);
    c.fill(x, base - height, w, height, body);
    c.vline(x, base - height, height, edge);
    if (ruined) {
      // Bite jagged holes out of the roof line.
      for (int i = 0; i < w; ++i) {
        const int bite = static_cast<int>(Canvas::hash(i, k, seed) % 7);
        // Only buildings whose hash has bit 9 set get bites. Each bite of 0-6 pixels is cut as
        // key, so fillKey later shows sky there. Columns with i % 5 of 3 or 4 stay whole, keeping
        // stumps between the gaps.
        if ((h >> 9) & 1) c.fill(x + i, base - height, 1, bite * (i % 5 < 3 ? 1 : 0), '~');
      }
    }
    // Window grid every 5 rows and 4 columns inside the walls. A window lights when its hash is a
    // multiple of 5: amber or red light with fires, light amber without. Otherwise it goes dark
    // when the hash is a multiple of 3, or stays wall.
    for (int wy = base - height + 4; wy < base - 3; wy += 5)
      for (int wx = x + 2; wx < x + w - 2; wx += 4) {
        const std::uint32_t r = Canvas::hash(wx, wy, seed);
        if (r % 5 == 0)
          c.fill(wx, wy, 2, 2, fires ? (r % 3 ? 'a' : 'X') : 'A');
        else if (r % 3 == 0)
          c.fill(wx, wy, 2, 2, 'k');
      }
    x += w + static_cast<int>((h >> 12) % 3);
  }
}

// Fills every key pixel left by the shapes above with what is behind them.
void fillKey(Canvas& c, const Canvas& behind) {
  // behind must cover every coordinate of c; pixels already painted keep their colour.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.isKey(x, y)) c.set(x, y, behind.at(x, y));
}

void fire(Canvas& c, int cx, int base, int h, int seed) {
  for (int y = 0; y < h; ++y) {
    // The flame narrows upward: h = 14 gives a half width of 5 at the base (11 wide) and 1 on the
    // top row.
    const int half = (h - y) / 3 + 1;
    for (int x = -half; x <= half; ++x) {
      const std::uint32_t r = Canvas::hash(x, y, seed) % 100;
      // About a fifth of the outermost pixels are skipped, giving a ragged rim.
      if (r < 20 && std::abs(x) == half) continue;
      // y counts up from the base. The lowest third is amber, lightest near the centre; the middle
      // third is light red and the top third red.
      const char col = y < h / 3 ? (std::abs(x) < half / 2 + 1 ? 'A' : 'a') : (y < 2 * h / 3 ? 'X' : 'x');
      c.set(cx + x, base - y, col);
    }
  }
  // Smoke: a grey scatter in a box 2h wide, from 2h to h rows above the base.
  c.speckle(cx - h, base - 2 * h, 2 * h, h, '3', 60, seed);
}

// Varnel standing from behind at picture scale: coat, scarf, dark hair.
void heroFromBehind(Canvas& c, int x, int y) {
  c.pattern(
      x, y,
      {
          "......kkkkk......",  ".....kbbBbbk.....",  ".....kbBbbbk.....",  ".....kbbbbbk.....",  "......kbbbk......",
          "....kkaaAaakkk...",  "...k22aaaaa222kaa",  "..k2322aaa22222kaa", "..k2322aa222221k.a", "..k232222222221k..",
          "..k232222222221k..", "..k2k22222222k1k..", "..k2k22222222k1k..", "..kfk22222222kfk..", "...k.22222222.k...",
          "....k22222222k....", "....k2222k222k....", "....k111kk111k....", "....k111kk111k....", "....k111kk111k....",
          "....k111kk111k....", "....kbbbkkbbbk....", "....kkkkkkkkkk....",
      });
}

}  // namespace

Canvas PicturePainter::splash() {
  // The studio mark: a lantern over the name, on black.
  Canvas c(112, 64, 'k');
  // The lantern pattern is 20 wide at x = 44, so its flame centres near (54, 9), the point the
  // halo is measured from.
  c.pattern(44, 2,
            {
                "........kkkk........",
                ".......k5445k.......",
                "........k44k........",
                "......kkkkkkkk......",
                ".....k33333333k.....",
                "....k3kaaaaaak3k....",
                "....k3kaAAAAak3k....",
                "....k3kaAwwAak3k....",
                "....k3kaAwwAak3k....",
                "....k3kaAAAAak3k....",
                "....k3kaaaaaak3k....",
                ".....k33333333k.....",
                "......kkkkkkkk......",
                ".......k2222k.......",
            });
  // A soft halo around the flame.
  for (int y = 0; y < 24; ++y)
    for (int x = 30; x < 82; ++x) {
      const int dx = x - 54, dy = y - 9;
      // dy counts twice, so the ring is wider than tall. The halo lands only on black pixels with
      // x + y odd, between d2 = 150 and 380: rust inside 260, dark brown beyond. Example: (55, 0)
      // has d2 = 1 + 162 = 163 and turns rust.
      const int d2 = dx * dx + dy * dy * 2;
      if (c.at(x, y) == 'k' && d2 < 380 && d2 > 150 && ((x + y) & 1)) c.set(x, y, d2 < 260 ? 'r' : 'b');
    }
  const int w = Canvas::textWidth("THE VARNEL TEAM");
  // Centred by measured text width; the underline below uses the same x and width.
  c.text((112 - w) / 2, 30, "THE VARNEL TEAM", '5');
  c.hline((112 - w) / 2, 40, w, 'a');
  const int w2 = Canvas::textWidth("PRESENTS");
  c.text((112 - w2) / 2, 46, "PRESENTS", '3');
  return c;
}

Canvas PicturePainter::title() {
  Canvas c(144, 48, 'k');
  // The ember: a coal burning hollow at its heart.
  c.disc(15, 22, 12, 'r');
  c.disc(15, 22, 10, 'R');
  c.disc(14, 21, 8, 'a');
  c.disc(15, 22, 5, 'k');
  c.disc(15, 22, 3, 'r');
  c.set(9, 15, 'A');
  c.set(10, 14, 'A');
  c.set(11, 14, 'w');
  // Black lines break the rim as cracks.
  c.line(5, 28, 9, 25, 'k');
  c.line(22, 12, 25, 16, 'k');
  // Sparks rising from it.
  c.set(21, 6, 'A');
  c.set(24, 3, 'a');
  c.set(18, 2, 'X');
  c.set(27, 8, 'a');
  // VARNEL in three rows of colour with a dark drop shadow.
  const int x = 35, y = 8;
  // Shadow first, two pixels down-right, so the main lettering covers all of it except the
  // lower-right edge.
  c.text(x + 2, y + 2, "VARNEL", 'r', 3);
  c.text(x, y, "VARNEL", 'a', 3);
  // Recolours only the amber of the main letters inside their 105 x 21 box. Rows y to y + 5 become
  // light amber, y + 6 to y + 13 stay amber, and y + 14 on become rust. The 'r' shadow is
  // untouched.
  for (int yy = y; yy < y + 21; ++yy)
    for (int xx = x; xx < x + 105; ++xx)
      if (c.at(xx, yy) == 'a') c.set(xx, yy, yy < y + 6 ? 'A' : (yy < y + 14 ? 'a' : 'R'));
  c.hline(x, y + 25, 105, 'R');
  c.hline(x + 4, y + 27, 97, 'r');
  return c;
}

Canvas PicturePainter::war() {
  Canvas back(192, 96);
  sky(back, 96, 'b', 'r', 'R');
  Canvas c(192, 96);
  // Ruined buildings with burning windows stand on row 80. Their bites and every pixel left
  // unpainted take the sky from back.
  skyline(c, 80, 11, '1', '2', true, true);
  fillKey(c, back);
  // Ground strip under the skyline, roughened by two scatters.
  c.fill(0, 80, 192, 16, 'b');
  c.speckle(0, 80, 192, 16, '1', 200, 3);
  c.speckle(0, 80, 192, 16, 'B', 80, 4);
  fire(c, 30, 82, 14, 1);
  fire(c, 120, 84, 18, 2);
  fire(c, 170, 81, 10, 3);
  // Searchlights sweep the smoke.
  c.line(60, 80, 20, 0, '3');
  c.line(61, 80, 24, 0, '2');
  c.line(150, 80, 175, 0, '3');
  // Bombers in a line overhead.
  for (int i = 0; i < 3; ++i) c.pattern(70 + 22 * i, 10 + 4 * i, {"....k....", "kkkkkkkkk", "....k....", "...kkk..."});
  return c;
}

Canvas PicturePainter::resistance() {
  Canvas c(192, 96, 'b');
  // Cellar bricks, lit by one lantern on the table.
  for (int y = 0; y < 96; y += 6)
    for (int x = (y / 6 % 2) * 8; x < 192; x += 16) {
      // Bricks 15 x 5 on a 16 x 6 grid, with every other row shifted 8 pixels; each brick's top
      // row is the lighter 'n'.
      c.fill(x, y, 15, 5, 'B');
      c.hline(x, y, 15, 'n');
    }
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      const int dx = x - 96, dy = (y - 50) * 2;
      // Distance from the lantern at (96, 50), with dy doubled so the light spreads wider than
      // tall. Beyond 5200 half the pixels go black in a checkerboard; beyond 3000 some light brick
      // tops dim; within 900 brick faces brighten. The tests run darkest first, so each pixel
      // takes at most one.
      const int d2 = dx * dx + dy * dy;
      if (d2 > 5200 && ((x + y) & 1))
        c.set(x, y, 'k');
      else if (d2 > 3000 && ((x ^ y) & 2) && c.at(x, y) == 'n')
        c.set(x, y, 'B');
      else if (d2 < 900 && c.at(x, y) == 'B')
        c.set(x, y, 'n');
    }
  // The table and the map on it.
  c.fill(46, 66, 100, 8, 'n');
  c.hline(46, 66, 100, 'N');
  c.fill(46, 74, 100, 3, 'b');
  c.fill(52, 88, 4, 8, 'b');
  c.fill(136, 88, 4, 8, 'b');
  c.fill(60, 77, 4, 19, 'B');
  c.fill(128, 77, 4, 19, 'B');
  c.fill(70, 63, 28, 5, 's');
  c.line(74, 64, 92, 66, 'x');
  c.set(88, 65, 'x');
  // The lantern.
  c.pattern(104, 46, {"..kkk..", "...k...", ".kkkkk.", "k3aAa3k", "k3AwA3k", "k3aAa3k", ".kkkkk.", "..k2k.."});
  // Three of the Lantern around the light, lit on the side that faces it.
  const int lampX = 107;
  // One member of the Lantern, centred on x with the head at y. toward is +1 for a figure left of
  // the lamp and -1 for one to its right; it picks the side that gets the rim light and the lit
  // half of the face.
  auto figure = [&](int x, int y, char coat, char rim, bool scarf) {
    const int toward = x < lampX ? 1 : -1;
    // Black shapes one pixel larger go down first, so the coat drawn over them keeps a black
    // outline. The body reaches down to row 66, over the table top.
    c.ellipse(x, y + 17, 13, 7, 'k');
    c.fill(x - 13, y + 17, 27, 50 - y, 'k');
    c.ellipse(x, y + 17, 12, 6, coat);
    c.fill(x - 12, y + 17, 25, 49 - y, coat);
    // Rim light goes on the coat's outer column facing the lamp, and on every other row of the
    // column just inside it.
    for (int yy = y + 13; yy < 66; ++yy) {
      const int edge = x + toward * 12;
      if (c.at(edge, yy) == coat) c.set(edge, yy, rim);
      if (c.at(edge - toward, yy) == coat && (yy & 1)) c.set(edge - toward, yy, rim);
    }
    c.ellipse(x, y + 2, 6, 8, 'k');
    c.ellipse(x, y + 2, 5, 7, 'b');
    // Skin only on the lamp side of the head, starting one column out from the centre. Columns 1-3
    // from the centre get the shadow tone, 4-5 the lit skin.
    for (int yy = y - 2; yy < y + 9; ++yy)
      for (int xx = x; xx != x + toward * 6; xx += toward)
        if (c.at(xx, yy) == 'b' && std::abs(xx - x) >= 1 && yy > y - 1)
          c.set(xx, yy, std::abs(xx - x) >= 4 ? 'f' : 'F');
    c.set(x + toward * 3, y + 2, 'k');
    if (scarf) {
      c.fill(x - 6, y + 10, 13, 3, 'a');
      c.hline(x - 5, y + 10, 6, 'A');
      c.fill(x + 3, y + 13, 3, 7, 'a');
    }
    // Hands resting on the table edge.
    c.fill(x + toward * 6 - 2, 63, 5, 3, 'F');
    c.hline(x + toward * 6 - 2, 63, 5, 'f');
  };
  figure(34, 28, '1', '3', false);
  figure(96, 18, '2', '4', true);
  figure(158, 28, 'G', 'e', false);
  // The table top, map and lantern are painted again because the figures' bodies were drawn over
  // them; repainting puts them in front.
  c.fill(46, 66, 100, 8, 'n');
  c.hline(46, 66, 100, 'N');
  c.fill(70, 63, 28, 5, 's');
  c.line(74, 64, 92, 66, 'x');
  c.set(88, 65, 'x');
  c.pattern(104, 46, {"..kkk..", "...k...", ".kkkkk.", "k3aAa3k", "k3AwA3k", "k3aAa3k", ".kkkkk.", "..k2k.."});
  // Light falling on the table top around the lantern.
  c.speckle(88, 66, 40, 2, 's', 300, 2);
  return c;
}

Canvas PicturePainter::setOut() {
  Canvas back(192, 96);
  // Night sky down to row 60, with dark green ground below it, on the back canvas.
  sky(back, 60, 'd', 'D', 'R');
  back.fill(0, 60, 192, 36, 'g');
  Canvas c(192, 96);
  // The fortress on the far hill, one window lit.
  c.fill(120, 40, 40, 20, '1');
  c.fill(126, 28, 8, 12, '1');
  c.fill(146, 22, 8, 18, '1');
  // Key gaps every 4 pixels along row 38 cut the battlement line; fillKey fills them with sky.
  for (int x = 120; x < 160; x += 4) c.fill(x, 38, 2, 2, '~');
  c.fill(149, 27, 2, 2, 'a');
  c.fill(129, 33, 2, 2, 'a');
  fillKey(c, back);
  for (int x = 0; x < 192; ++x) {
    // The hill edge rises and falls by up to 6 pixels about row 60, along a sine with a period
    // near 188 pixels (2 pi x 30). Each column is filled green below the edge, with a lighter top
    // pixel.
    const int hill = 60 - static_cast<int>(6 * std::sin(x / 30.0));
    c.fill(x, hill, 1, 96 - hill, 'g');
    c.set(x, hill, 'G');
  }
  // The road runs from Varnel's feet to the fortress.
  for (int y = 60; y < 96; ++y) {
    // Perspective road: its half width grows from 2 at row 60 to 23 at row 95 while its centre
    // slides from x = 138 to 80. At row 78, half = 13 and the centre is 108. Rows above 70 use the
    // darker brown.
    const int half = 2 + (y - 60) * 22 / 36;
    const int cx = 138 - (y - 60) * 60 / 36;
    c.fill(cx - half, y, 2 * half, 1, y < 70 ? 'B' : 'n');
  }
  c.speckle(0, 62, 192, 34, 'G', 60, 5);
  // Varnel goes last, standing over the near end of the road.
  heroFromBehind(c, 64, 64);
  return c;
}

Canvas PicturePainter::dataDisk() {
  Canvas c(192, 96, 'k');
  // Green terminal light on a dark vault wall.
  for (int y = 0; y < 96; y += 8) c.hline(0, y, 192, '1');
  // Faint teal glow in an ellipse round the centre, wider than tall since dy is weighted by 3. It
  // is checkerboarded and only replaces black, so the wall lines stay grey.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      const int dx = x - 96, dy = y - 48;
      if (dx * dx + dy * dy * 3 < 2600 && ((x + y) & 1) && c.at(x, y) == 'k') c.set(x, y, 'q');
    }
  // The gloved hand.
  c.fill(40, 56, 60, 24, 'k');
  c.fill(42, 58, 56, 20, '2');
  for (int i = 0; i < 4; ++i) {
    c.fill(98, 44 + 7 * i, 28, 6, 'k');
    c.fill(99, 45 + 7 * i, 26, 4, '2');
    c.hline(99, 45 + 7 * i, 26, '3');
  }
  // The disk itself, held up to the light.
  c.fill(70, 20, 52, 52, 'k');
  c.fill(72, 22, 48, 48, 'D');
  c.fill(72, 22, 48, 2, 'l');
  c.fill(84, 22, 24, 16, '4');
  c.fill(98, 24, 6, 12, '2');
  c.fill(78, 46, 36, 22, 'w');
  c.text(81, 49, "EMBER", 'x');
  c.hline(80, 59, 32, '3');
  c.hline(80, 63, 24, '3');
  c.fill(116, 64, 3, 3, 'k');
  // Fingers over the front.
  for (int i = 0; i < 4; ++i) {
    c.fill(118, 30 + 9 * i, 12, 7, 'k');
    c.fill(119, 31 + 9 * i, 10, 5, '3');
    c.hline(119, 31 + 9 * i, 10, '4');
  }
  // A last block of glove over the lower left of the disk.
  c.fill(60, 60, 20, 16, '2');
  c.fill(60, 60, 20, 1, '3');
  return c;
}

Canvas PicturePainter::radio() {
  Canvas back(192, 96);
  sky(back, 96, 'd', 'q', 't');
  // Copies the sky outright; nothing in this scene needs key holes filled.
  Canvas c = back;
  stars(c, 96, 21);
  c.disc(160, 18, 8, '5');
  // A dark disc offset up and right of the pale one leaves a crescent moon.
  c.disc(163, 16, 7, 'd');
  // Rooftop edge where Varnel crouches.
  c.fill(0, 78, 192, 18, '1');
  c.hline(0, 78, 192, '3');
  // Varnel crouched at the edge, radio to the ear, scarf in the wind;
  // drawn at twice the scale of the sprites.
  Canvas figure(26, 22);
  figure.pattern(0, 0,
                 {
                     "..........kkkk............", ".........kbbbbk...........", "........kbbbbbfk..........",
                     "........kbbbfffk..kk......", "........kbbffkfk.kGGk.....", ".........kbfffk..kGgk.....",
                     "..........kfFk..kfGGk.....", ".......kkaaaaaakfffGk.....", "..aaaaaaaAaaa2kffkGGk.....",
                     "aaAaa.k22222222kkkkk......", ".aa..k2222222222k.........", ".....k2232222222k.........",
                     ".....k2232222222k.........", ".....k2232222222kk........", ".....k22322222222k........",
                     "......k222222222222k......", "......k2222kk1111111k.....", ".....k1111k.k11111111k....",
                     "....k1111k...kkkk1111k....", "....k111k.......k111k.....", "....kbbbbk......kbbbbk....",
                     "....kkkkkk......kkkkkk....",
                 });
  // Each non-key pattern pixel becomes a 2 x 2 block, placing the 26 x 22 figure over x 56-107 and
  // y 34-77, just above the roof edge.
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 26; ++x)
      if (!figure.isKey(x, y)) c.fill(56 + 2 * x, 34 + 2 * y, 2, 2, figure.at(x, y));
  // Antenna on x = 94 from row 12 to 41, with a red tip at row 11.
  c.vline(94, 12, 30, 'k');
  c.set(94, 11, 'X');
  // Radio waves.
  for (int r : {8, 13, 18}) {
    // Arcs of radius 8, 13 and 18 round the antenna top, from -30 to +30 degrees in 6-degree
    // steps, opening to the right. For r = 8 at 0 degrees the point is (102, 12). The casts
    // truncate toward zero.
    for (int a = -30; a <= 30; a += 6) {
      const double t = a * 3.14159 / 180.0;
      c.set(94 + static_cast<int>(r * std::cos(t)), 12 + static_cast<int>(r * std::sin(t)), 'c');
    }
  }
  return c;
}

Canvas PicturePainter::running() {
  Canvas back(192, 96);
  sky(back, 75, 'b', 'r', 'x');
  Canvas c(192, 96);
  // The fortress behind: towers, battlements, alarms lit red.
  c.fill(96, 26, 96, 50, '1');
  c.fill(112, 8, 18, 20, '1');
  c.fill(158, 12, 16, 16, '1');
  c.fill(140, 40, 20, 36, '2');
  for (int x = 96; x < 192; x += 6) c.fill(x, 24, 3, 2, '1');
  for (int x : {112, 116, 120, 124, 128}) c.fill(x, 6, 2, 2, '1');
  c.fill(144, 52, 12, 24, 'k');
  // Window grid that skips x 140 to 160, where the lighter gate block stands. A window is red
  // light when its hash is a multiple of 3, otherwise black.
  for (int y = 32; y < 72; y += 8)
    for (int x = 100; x < 190; x += 10)
      if (x < 140 || x > 160) c.fill(x, y, 3, 3, Canvas::hash(x, y, 5) % 3 ? 'k' : 'X');
  c.disc(121, 14, 2, 'X');
  c.disc(166, 18, 2, 'X');
  fillKey(c, back);
  // Searchlights hunting over the yard.
  c.line(121, 12, 40, 0, '4');
  c.line(121, 12, 56, 0, '3');
  c.line(166, 16, 10, 40, '3');
  c.fill(0, 75, 192, 21, 'b');
  c.speckle(0, 75, 192, 21, 'B', 150, 9);
  c.speckle(0, 75, 192, 21, 'n', 40, 10);
  // Varnel running left at twice the scale, coat and scarf streaming.
  Canvas runner(24, 21);
  runner.pattern(
      0, 0,
      {
          ".........kkkk..........", "........kbbbbk.........", ".......kfbbbbbk........", ".......kkfbbbk.........",
          "........kffbk..........", "......kkaaaaakaaaaa....", ".....k22aaAa2kkaaaaaa..", "....kf2222222222k..aa..",
          "...kf.k222222222k......", "..kf...k22222222k......", "........k2222222kk.....", "........k22222222k.....",
          "........k222222222k....", ".......k1111kk22222k...", "......k111k..k11111k...", ".....k111k....k111k....",
          "....k111k......k111k...", "...kbbbk........k111k..", "...kbbk..........kbbbk.", "...kkk...........kkkkk.",
      });
  // The runner pattern is copied at twice the scale, 2 x 2 per non-key pixel, starting at (24,
  // 36).
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 24; ++x)
      if (!runner.isKey(x, y)) c.fill(24 + 2 * x, 36 + 2 * y, 2, 2, runner.at(x, y));
  // Dust kicked up behind.
  c.speckle(66, 70, 30, 8, 'n', 80, 4);
  c.speckle(70, 72, 24, 6, 'N', 40, 5);
  return c;
}
