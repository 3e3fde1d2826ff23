#pragma once

#include "Canvas.h"

// Paints the people of the game in 16 x 32 cells: Varnel and the five kinds
// of Directorate soldier, in four directions, walking, firing, recovering and
// dying. Figures are drawn in flat colours and outlined in black afterwards,
// so every pose keeps the same clean silhouette.
class FigurePainter {
 public:
  enum class Headgear { Hair, Helmet, Cap, HeavyHelmet };

  // The colours and gear that tell one figure from another at 1x.
  struct Look {
    Headgear head;
    char hair, hairHi;          // hair, or the helmet / cap
    char coat, coatHi, coatLo;  // tunic, coat or armour plates
    char legs, boots;
    char accent, accentHi;  // Varnel's scarf; a soldier's collar
    char visor;             // armoured helmets only
    bool longCoat, scarf, armour;
  };

  enum class Pose { Walk, Fire, Recover };

  static const Look& varnel();
  static const Look& soldier(int kind);

  // 192 x 160: rows 0-3 by direction (down, left, right, up), row 4 dying;
  // columns 0-3 walking, 4 firing, 5 recovering, 6-11 the same with the
  // large gun.
  static Canvas playerSheet();
  // 160 x 640: row = direction + 4 * kind; columns 0-3 walking, 4 firing,
  // 5 aiming, 6-9 dying.
  static Canvas soldierSheet();

  // One figure into the 16 x 32 cell at (x, y); direction 0 down, 1 left,
  // 2 right, 3 up.
  static void drawFigure(Canvas& sheet, int x, int y, const Look& look, int direction, int walk, Pose pose,
                         bool bigGun);
  // Dying stage 0 (struck), 1 (knees give), 2 (falling), 3 (lying).
  static void drawDeath(Canvas& sheet, int x, int y, const Look& look, int stage, bool blood);
};
