/*
 * Paints the player and soldier sprite sheets from Look records. Each figure is drawn on a scratch
 * 16 x 32 canvas in layers: legs, torso, head and collar, then arms and gun for the pose, so later
 * layers overwrite earlier ones. The figure is then outlined and copied into its sheet cell,
 * mirrored for direction 1. Direction 0 faces front, 3 faces back, and the others use the
 * right-facing side view. The sheet positions come from the SpriteCells grids, and each sheet's
 * size comes from the art manifest.
 */
#include "FigurePainter.h"

#include <array>
#include <stdexcept>

#include "info/ArtManifest.h"
#include "info/SpriteCells.h"

namespace {

using Look = FigurePainter::Look;
using Headgear = FigurePainter::Headgear;
using Pose = FigurePainter::Pose;

enum class Facing { Front, Side, Back };

// A darker step of a colour, for the far leg and arm.
char darker(char c) {
  switch (c) {
    case '5': return '4';
    case '4': return '3';
    case '3': return '2';
    case '2': return '1';
    case '1': return 'k';
    case 'E': return 'e';
    case 'e': return 'G';
    case 'G': return 'g';
    case 'g': return 'k';
    case 'l': return 'D';
    case 'D': return 'd';
    case 'd': return 'k';
    case 'N': return 'n';
    case 'n': return 'B';
    case 'B': return 'b';
    default: return c;
  }
}

// Varnel: dark coat, amber scarf, bare head; the one warm colour in a crowd.
constexpr Look kVarnel{Headgear::Hair, 'b', 'B', '2', '3', '1', '1', 'b', 'a', 'A', 'k', true, true, false};

// Kinds 0 to 4: green conscript, grey rifleman, blue officer, armoured
// trooper, and the darkest armour of the fortress guard.
constexpr std::array<Look, 5> kSoldiers{{
    {Headgear::Helmet, 'G', 'e', 'G', 'e', 'g', 'g', 'b', 'e', 'E', 'k', false, false, false},
    {Headgear::Helmet, '3', '4', '3', '4', '2', '2', '1', '4', '5', 'k', false, false, false},
    {Headgear::Cap, 'D', 'l', 'D', 'l', 'd', 'd', 'k', 'w', 'w', 'k', true, false, false},
    {Headgear::HeavyHelmet, '4', '5', '4', '5', '3', '2', '1', '3', '4', 'c', false, false, true},
    {Headgear::HeavyHelmet, '2', '3', '2', '3', '1', '1', 'k', 'r', 'R', 'X', false, false, true},
}};

// Every head stays within rows 5 to 13 of the scratch canvas, just above the collar on row 14.
void head(Canvas& s, const Look& L, Facing f) {
  const char skin = 'f', shade = 'F';
  switch (L.head) {
    case Headgear::Hair:
      if (f == Facing::Back) {
        s.fill(5, 7, 6, 6, L.hair);
        s.set(6, 8, L.hairHi);
        s.set(7, 7, L.hairHi);
        s.fill(6, 13, 4, 1, shade);
      } else if (f == Facing::Front) {
        s.fill(5, 7, 6, 3, L.hair);
        s.fill(6, 10, 4, 4, skin);
        s.fill(5, 10, 1, 2, L.hair);
        s.fill(10, 10, 1, 2, L.hair);
        s.fill(5, 12, 1, 1, shade);
        s.fill(10, 12, 1, 1, shade);
        s.set(6, 7, L.hairHi);
        s.set(7, 7, L.hairHi);
        s.set(6, 11, 'k');
        s.set(9, 11, 'k');
        s.set(7, 13, shade);
        s.set(8, 13, shade);
      } else {
        s.fill(5, 7, 6, 3, L.hair);
        s.fill(5, 10, 3, 3, L.hair);
        s.fill(8, 10, 3, 4, skin);
        s.set(11, 11, skin);
        s.set(7, 13, shade);
        s.set(9, 11, 'k');
        s.set(7, 7, L.hairHi);
        s.set(8, 7, L.hairHi);
      }
      break;
    case Headgear::Helmet:
      if (f == Facing::Back) {
        s.fill(6, 10, 4, 3, 'b');
        s.fill(6, 13, 4, 1, shade);
      } else if (f == Facing::Front) {
        s.fill(5, 11, 6, 3, skin);
        s.set(6, 11, 'k');
        s.set(9, 11, 'k');
        s.fill(5, 13, 6, 1, shade);
      } else {
        s.fill(8, 11, 3, 3, skin);
        s.set(11, 12, skin);
        s.fill(5, 11, 3, 2, 'b');
        s.set(9, 11, 'k');
      }
      // The helmet is drawn after the face and covers rows 6 to 9. The brim is filled in the
      // darker tone over rows 9 and 10; then row 9 is repainted in the helmet colour, so only row
      // 10 stays dark. In side view the brim is one pixel wider.
      s.fill(5, 6, 6, 4, L.hair);
      if (f == Facing::Side)
        s.fill(4, 9, 9, 2, darker(L.hair));
      else
        s.fill(4, 9, 8, 2, darker(L.hair));
      s.hline(4, 9, f == Facing::Side ? 9 : 8, L.hair);
      s.set(6, 6, L.hairHi);
      s.set(7, 6, L.hairHi);
      s.set(5, 7, L.hairHi);
      break;
    case Headgear::Cap:
      if (f == Facing::Back) {
        s.fill(6, 10, 4, 3, 'b');
        s.fill(6, 13, 4, 1, shade);
        s.fill(5, 6, 6, 3, L.hair);
        s.hline(5, 9, 6, 'x');
      } else if (f == Facing::Front) {
        s.fill(6, 10, 4, 4, skin);
        s.fill(5, 11, 1, 2, 'b');
        s.fill(10, 11, 1, 2, 'b');
        s.fill(4, 6, 8, 3, L.hair);
        s.hline(5, 9, 6, 'x');
        s.hline(5, 10, 6, 'k');
        s.set(7, 7, 'A');
        s.set(8, 7, 'A');
        s.set(6, 11, 'k');
        s.set(9, 11, 'k');
        s.set(5, 6, L.hairHi);
      } else {
        s.fill(7, 10, 4, 4, skin);
        s.set(11, 11, skin);
        s.fill(5, 10, 2, 3, 'b');
        s.fill(4, 6, 7, 3, L.hair);
        s.hline(5, 9, 6, 'x');
        s.hline(9, 10, 4, 'k');
        s.set(9, 11, 'k');
        s.set(5, 6, L.hairHi);
      }
      break;
    case Headgear::HeavyHelmet:
      s.fill(4, 6, 8, 8, L.hair);
      s.fill(5, 5, 6, 1, L.hair);
      s.set(5, 6, L.hairHi);
      s.set(6, 5, L.hairHi);
      s.set(5, 7, L.hairHi);
      if (f == Facing::Front) {
        s.fill(5, 10, 6, 2, 'k');
        s.fill(6, 10, 4, 1, L.visor);
        s.vline(7, 12, 2, darker(L.hair));
        s.vline(8, 12, 2, darker(L.hair));
      } else if (f == Facing::Side) {
        s.fill(8, 10, 4, 2, 'k');
        s.fill(9, 10, 3, 1, L.visor);
        s.vline(5, 8, 5, darker(L.hair));
      } else {
        s.hline(4, 11, 8, darker(L.hair));
        s.vline(7, 7, 4, darker(L.hair));
      }
      break;
  }
}

struct Point {
  int x, y;
};

// Two parallel lines one column apart make a 2-pixel-wide sleeve that stops one row above the
// hand. The hand is a 2 x 1 skin block at the hand point.
void arm(Canvas& s, Point shoulder, Point hand, char sleeve) {
  s.line(shoulder.x, shoulder.y, hand.x, hand.y - 1, sleeve);
  s.line(shoulder.x + 1, shoulder.y, hand.x + 1, hand.y - 1, sleeve);
  s.fill(hand.x, hand.y, 2, 1, 'f');
}

// The body covers rows 15 to 21 with the belt on row 21; longCoat extends it to row 24. The side
// view returns early because it has its own narrower layout (x 5 to 10).
void torso(Canvas& s, const Look& L, Facing f) {
  if (f == Facing::Side) {
    s.fill(5, 15, 6, 7, L.coat);
    s.vline(5, 15, 7, L.coatLo);
    s.vline(9, 15, 6, L.coatHi);
    s.hline(5, 21, 6, 'b');
    if (L.longCoat) {
      s.fill(5, 22, 6, 3, L.coat);
      s.fill(4, 23, 1, 2, L.coat);
      s.hline(4, 24, 7, L.coatLo);
    }
    // A figure with armour, which is drawn with shoulder plates instead, or with a scarf gets no
    // pack.
    if (L.armour) {
      s.fill(6, 14, 5, 3, L.coatHi);
      s.hline(6, 16, 5, L.coatLo);
      s.fill(4, 15, 2, 6, L.coatLo);
    } else if (!L.scarf) {
      // A pack on the back tells a soldier from Varnel side-on.
      s.fill(3, 15, 3, 6, 'B');
      s.vline(3, 15, 6, 'b');
      s.hline(3, 15, 3, 'n');
    }
    return;
  }
  s.fill(4, 15, 8, 7, L.coat);
  s.vline(5, 15, 6, L.coatHi);
  s.vline(11, 15, 7, L.coatLo);
  if (f == Facing::Front) s.vline(7, 16, 5, L.coatLo);
  s.hline(4, 21, 8, 'b');
  // For figures without a scarf, the two middle belt pixels are set to '4' in front view.
  if (f == Facing::Front && !L.scarf) {
    s.set(7, 21, '4');
    s.set(8, 21, '4');
  }
  if (L.longCoat) {
    s.fill(4, 22, 8, 3, L.coat);
    s.hline(4, 24, 8, L.coatLo);
    if (f == Facing::Front) s.fill(7, 22, 2, 3, L.coatLo);
  }
  if (L.armour) {
    s.fill(2, 14, 4, 3, L.coatHi);
    s.fill(10, 14, 4, 3, L.coatHi);
    s.hline(2, 16, 4, L.coatLo);
    s.hline(10, 16, 4, L.coatLo);
    s.fill(6, 17, 4, 3, f == Facing::Front ? L.coatHi : L.coat);
    s.hline(6, 19, 4, L.coatLo);
  } else if (f == Facing::Back && !L.scarf) {
    s.fill(5, 15, 6, 6, 'B');
    s.hline(5, 15, 6, 'n');
    s.hline(5, 17, 6, 'b');
  }
}

// With a scarf, the loose end is drawn by pattern: behind the neck in side view, down the chest in
// front view and down the back in back view. Without one, the collar is a plain strip in the
// accent colour.
void collar(Canvas& s, const Look& L, Facing f) {
  if (L.scarf) {
    if (f == Facing::Side) {
      s.fill(6, 14, 4, 1, L.accent);
      s.set(7, 14, L.accentHi);
      s.pattern(2, 14, {"..aa", "aaa.", "a..."});
    } else {
      s.fill(5, 14, 6, 1, L.accent);
      s.set(6, 14, L.accentHi);
      if (f == Facing::Front)
        s.pattern(9, 15, {"aa", "Aa", ".a", ".a"});
      else
        s.pattern(7, 15, {"Aa", "aa", "aa", "a.", "a."});
    }
  } else {
    s.fill(f == Facing::Side ? 6 : 5, 14, f == Facing::Side ? 4 : 6, 1, L.accent);
  }
}

// Leg positions: the hip is fixed and each foot moves with the walk frame.
void legsFrontBack(Canvas& s, const Look& L, int walk) {
  // Frame 1 lifts the left leg (x 5) and frame 3 the right (x 9). A lifted foot sits at row 27
  // instead of 29, so that leg is 4 rows long instead of 6. Frames 0 and 2 stand on both feet.
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 5 : 9;
    const bool lifted = (walk == 1 && side == 0) || (walk == 3 && side == 1);
    const int footY = lifted ? 27 : 29;
    s.fill(x, 23, 2, footY - 23, L.legs);
    s.fill(x, footY, 2, 2, L.boots);
    s.set(x, 23, darker(L.legs));
  }
}

// Frames 0 and 2 are the standing pose. In frames 1 and 3 the geometry is the same and only the
// tones swap, so the legs seem to alternate.
void legsSide(Canvas& s, const Look& L, int walk) {
  if (walk == 0 || walk == 2) {
    s.fill(6, 23, 3, 6, L.legs);
    s.vline(8, 23, 6, darker(L.legs));
    s.fill(6, 29, 5, 2, L.boots);
    return;
  }
  // Stride: the far leg behind in a darker tone, the near leg forward.
  const char nearLeg = walk == 1 ? L.legs : darker(L.legs);
  const char farLeg = walk == 1 ? darker(L.legs) : L.legs;
  s.line(6, 23, 4, 28, farLeg);
  s.line(7, 23, 5, 28, farLeg);
  s.fill(3, 29, 4, 2, L.boots);
  s.line(7, 23, 9, 28, nearLeg);
  s.line(8, 23, 10, 28, nearLeg);
  s.fill(9, 29, 4, 2, L.boots);
}

void drawOne(Canvas& s, const Look& L, Facing f, int walk, Pose pose, bool bigGun) {
  // Armoured figures show sleeves in the coat colour; the others use the coat's shadow tone.
  const char sleeve = L.armour ? L.coat : L.coatLo;
  const char metal = '1', metalHi = '4', stock = 'B';
  if (f == Facing::Side) {
    legsSide(s, L, walk);
    torso(s, L, f);
    head(s, L, f);
    collar(s, L, f);
    if (pose == Pose::Walk) {
      // In side walk, the free hand swings forward to (10,20) in frame 1, back to (5,20) in frame
      // 3, and hangs at (7,21) otherwise.
      const Point hand = walk == 1 ? Point{10, 20} : walk == 3 ? Point{5, 20} : Point{7, 21};
      if (bigGun) {
        s.hline(4, 19, 10, metal);
        s.hline(6, 18, 6, metalHi);
        s.fill(3, 19, 3, 2, stock);
        arm(s, {7, 15}, {9, 19}, sleeve);
      } else {
        arm(s, {7, 15}, hand, sleeve);
        s.set(hand.x + 1, hand.y + 1, metal);
        s.set(hand.x + 1, hand.y + 2, metal);
      }
    } else if (pose == Pose::Fire) {
      if (bigGun) {
        s.fill(5, 16, 11, 2, metal);
        s.hline(6, 16, 8, metalHi);
        s.fill(3, 17, 3, 2, stock);
        s.fill(8, 15, 2, 2, sleeve);
        s.fill(11, 17, 2, 1, 'f');
      } else {
        s.fill(8, 15, 5, 2, sleeve);
        s.fill(12, 16, 1, 1, 'f');
        s.fill(13, 15, 3, 2, metal);
        s.set(13, 15, metalHi);
      }
    } else {
      if (bigGun) {
        s.line(5, 20, 14, 16, metal);
        s.line(5, 19, 13, 16, metalHi);
        s.fill(3, 20, 3, 2, stock);
        arm(s, {7, 15}, {9, 18}, sleeve);
      } else {
        arm(s, {7, 15}, {10, 18}, sleeve);
        s.fill(11, 17, 2, 1, metal);
        s.set(12, 16, metal);
      }
    }
    return;
  }

  legsFrontBack(s, L, walk);
  torso(s, L, f);
  head(s, L, f);
  collar(s, L, f);
  const bool front = f == Facing::Front;
  // Shortens the left sleeve in frame 1 and the right in frame 3, the same frames that lift the
  // foot on that side.
  const int leftUp = walk == 1 ? 1 : 0, rightUp = walk == 3 ? 1 : 0;
  if (pose == Pose::Walk) {
    arm(s, {3, 15}, {3, 21 - leftUp}, sleeve);
    s.fill(3, 15, 1, 6 - leftUp, sleeve);
    s.fill(12, 15, 1, 6 - rightUp, sleeve);
    s.set(12, 21 - rightUp, 'f');
    if (bigGun) {
      // The large gun slung across the body.
      if (front) {
        s.line(3, 21, 12, 14, metal);
        s.line(4, 21, 12, 15, metalHi);
        s.fill(2, 21, 2, 2, stock);
      } else {
        s.line(3, 14, 12, 21, metal);
        s.fill(11, 21, 2, 2, stock);
      }
    } else if (front) {
      s.set(12, 22 - rightUp, metal);
    }
    return;
  }
  if (front) {
    const bool fire = pose == Pose::Fire;
    s.fill(3, 15, 2, 3, sleeve);
    s.fill(11, 15, 2, 3, sleeve);
    s.fill(5, 17, 2, 3, sleeve);
    s.fill(9, 17, 2, 3, sleeve);
    s.fill(6, fire ? 20 : 19, 4, 1, 'f');
    const int top = fire ? 21 : 20;
    // Firing lowers the hands one row and lengthens the barrel: the big gun grows from 5 to 8
    // rows, the small one from 3 to 4.
    const int length = bigGun ? (fire ? 8 : 5) : (fire ? 4 : 3);
    s.fill(7, top, 2, length, metal);
    s.vline(7, top, length, metalHi);
    if (bigGun) s.fill(6, top - 1, 4, 1, stock);
  } else {
    // Seen from behind, the raised gun shows above the right shoulder.
    const bool fire = pose == Pose::Fire;
    s.fill(3, 15, 1, 6, sleeve);
    s.set(3, 21, 'f');
    // The hand is at row 10 when firing and 12 otherwise. The sleeve fills from the row below the
    // hand down to row 15 (5 or 3 rows), and the barrel occupies the length rows directly above
    // the hand.
    const int handY = fire ? 10 : 12;
    s.fill(10, handY + 1, 2, 15 - handY, sleeve);
    s.fill(10, handY, 2, 1, 'f');
    const int length = bigGun ? 7 : 4;
    s.fill(10, handY - length, 2, length, metal);
    s.vline(10, handY - length, length, metalHi);
  }
}

}  // namespace

const FigurePainter::Look& FigurePainter::varnel() { return kVarnel; }

// Any kind outside 0 to 4 throws before indexing.
const FigurePainter::Look& FigurePainter::soldier(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kSoldiers.size())) throw std::out_of_range("soldier kind must be 0 to 4");
  return kSoldiers[static_cast<std::size_t>(kind)];
}

void FigurePainter::drawFigure(Canvas& sheet, int x, int y, const Look& look, int direction, int walk, Pose pose,
                               bool bigGun) {
  // The scratch canvas starts as all key, so only drawn pixels are copied; key pixels leave the
  // sheet as it was. The outline is made here, before mirroring, so it never crosses into a
  // neighbouring cell.
  Canvas s(16, 32);
  const Facing f = direction == 0 ? Facing::Front : direction == 3 ? Facing::Back : Facing::Side;
  drawOne(s, look, f, walk, pose, bigGun);
  s.outline(0, 0, 16, 32);
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 16; ++i) {
      // Side views are drawn facing right; left is their mirror.
      const char c = s.at(direction == 1 ? 15 - i : i, j);
      if (c != '~') sheet.set(x + i, y + j, c);
    }
}

// Stage 0 is the hit, stage 1 the kneel, and any other stage takes the lying branch, with stage 2
// keeping a knee up. Blood is drawn only at stage 3, and before the body so the body covers it.
void FigurePainter::drawDeath(Canvas& sheet, int x, int y, const Look& look, int stage, bool blood) {
  Canvas s(16, 32);
  const char sleeve = look.armour ? look.coat : look.coatLo;
  if (stage == 0) {
    // Struck: thrown back, arms flung up.
    legsFrontBack(s, look, 0);
    torso(s, look, Facing::Front);
    head(s, look, Facing::Front);
    collar(s, look, Facing::Front);
    s.fill(2, 11, 2, 5, sleeve);
    s.fill(12, 11, 2, 5, sleeve);
    s.fill(2, 10, 2, 1, 'f');
    s.fill(12, 10, 2, 1, 'f');
  } else if (stage == 1) {
    // The knees give: the upper body sinks onto kneeling legs.
    Canvas up(16, 32);
    torso(up, look, Facing::Front);
    head(up, look, Facing::Front);
    collar(up, look, Facing::Front);
    up.fill(3, 16, 1, 5, sleeve);
    up.fill(12, 16, 1, 5, sleeve);
    up.set(3, 21, 'f');
    up.set(12, 21, 'f');
    for (int j = 0; j < 23; ++j)
      for (int i = 0; i < 16; ++i)
        if (!up.isKey(i, j)) s.set(i, j + 5, up.at(i, j));
    s.fill(3, 27, 4, 2, look.legs);
    s.fill(9, 27, 4, 2, look.legs);
    s.fill(2, 29, 3, 2, look.boots);
    s.fill(11, 29, 3, 2, look.boots);
  } else {
    // Lying on the back, head to the left; stage 2 still has a knee up.
    if (stage == 3 && blood) s.ellipse(8, 28, 6, 2, 'x');
    // The raised knee in stage 2 needs room above the body, so the body starts two rows higher (22
    // instead of 24).
    const int top = stage == 2 ? 22 : 24;
    s.fill(5, top, 6, 6, look.coat);
    s.hline(5, top, 6, look.coatHi);
    s.vline(10, top, 6, 'b');
    if (look.armour) s.fill(6, top + 1, 3, 4, look.coatHi);
    if (look.scarf) s.fill(4, top + 1, 2, 4, look.accent);
    s.fill(1, top + 1, 4, 4, look.head == Headgear::Hair ? look.hair : look.hair);
    s.fill(2, top + 2, 2, 2, look.head == Headgear::HeavyHelmet ? look.visor : 'f');
    if (stage == 2) {
      s.line(11, top + 1, 13, top - 2, look.legs);
      s.line(13, top - 2, 14, top + 2, look.legs);
      s.fill(11, top + 4, 3, 2, look.legs);
      s.fill(14, top + 3, 1, 3, look.boots);
    } else {
      s.fill(11, top + 1, 3, 2, look.legs);
      s.fill(11, top + 3, 3, 2, look.legs);
      s.vline(14, top + 1, 4, look.boots);
      s.hline(11, top + 3, 3, darker(look.legs));
    }
    s.hline(6, top - 1, 4, sleeve);
    s.hline(6, top + 6, 4, sleeve);
    s.set(10, top - 1, 'f');
    s.set(10, top + 6, 'f');
  }
  s.outline(0, 0, 16, 32);
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 16; ++i)
      if (!s.isKey(i, j)) sheet.set(x + i, y + j, s.at(i, j));
}

// Each direction is a row of the Player grid. Columns 0 to 3 hold the walk frames, 4 fire and 5
// recover, and the big-gun copies sit 6 columns further right. For example, direction 2 firing
// with the big gun lands in cell (10, 2). The death frames use the first row of the PlayerDying
// grid without blood.
Canvas FigurePainter::playerSheet() {
  // Every pose lands in the cell of SpriteCells the player draws from.
  const ArtFile& file = artFile(ArtId::Player);
  Canvas sheet(file.width, file.height);
  const SpriteGrid& poses = spriteGrid(GridId::Player);
  const SpriteGrid& dying = spriteGrid(GridId::PlayerDying);
  const Look& L = varnel();
  for (int dir = 0; dir < 4; ++dir)
    for (int big = 0; big < 2; ++big) {
      auto at = [&](int column, int pose, Pose kind) {
        const SDL_Rect cell = poses.cell(column + 6 * big, dir);
        drawFigure(sheet, cell.x, cell.y, L, dir, pose, kind, big == 1);
      };
      for (int walk = 0; walk < 4; ++walk) at(walk, walk, Pose::Walk);
      at(4, 0, Pose::Fire);
      at(5, 0, Pose::Recover);
    }
  // The death row reads columns 0 to 3; the large-gun half repeats them so
  // no cell of the sheet is left empty by accident.
  for (int stage = 0; stage < 4; ++stage)
    for (int column : {stage, stage + 6}) {
      const SDL_Rect cell = dying.cell(column, 0);
      drawDeath(sheet, cell.x, cell.y, L, stage, false);
    }
  return sheet;
}

// Each kind takes four rows, one per direction, so kind 3 facing direction 2 uses row 14. Soldiers
// are always drawn with the big gun. Columns 6 to 9 hold the four death stages, with blood only
// for Looks without armour. The row's y is taken from column 0 and reused for every column of that
// row.
Canvas FigurePainter::soldierSheet() {
  const ArtFile& file = artFile(ArtId::Soldiers);
  Canvas sheet(file.width, file.height);
  const SpriteGrid& poses = spriteGrid(GridId::Soldier);
  for (int kind = 0; kind < 5; ++kind) {
    const Look& L = soldier(kind);
    for (int dir = 0; dir < 4; ++dir) {
      // Four rows per kind, one per direction.
      const int row = dir + 4 * kind;
      auto x = [&](int column) { return poses.cell(column, row).x; };
      const int y = poses.cell(0, row).y;
      for (int walk = 0; walk < 4; ++walk) drawFigure(sheet, x(walk), y, L, dir, walk, Pose::Walk, true);
      drawFigure(sheet, x(4), y, L, dir, 0, Pose::Fire, true);
      drawFigure(sheet, x(5), y, L, dir, 0, Pose::Recover, true);
      // The game plays the death facing down; the other rows hold the
      // same fall so nothing is missing if a row is ever read.
      for (int stage = 0; stage < 4; ++stage) drawDeath(sheet, x(6 + stage), y, L, stage, !L.armour);
    }
  }
  return sheet;
}
