// Pick-ups: what each kind does to the progress record, and how a collected
// item leaves the screen for good.
#include <gtest/gtest.h>

#include "entities/Item.h"
#include "info/AudioIds.h"
#include "info/WeaponInfo.h"
#include "support/ObjectStage.h"

namespace {

using namespace objects;

constexpr int ItemRow = 3;
// Item spawn codes start at 24, so kind k is code 24 + k; for example, kind 13 is code 37.
constexpr uint8_t itemCode(int kind) { return static_cast<uint8_t>(24 + kind); }

// The progress every pick-up starts from: hurt, basic gun, a little score.
void startingProgress(Progress& p) {
  p.health = 2;
  p.maxHealth = 3;
  p.lives = 2;
  p.ammo = 20;
  p.stageScore = 7;
  p.weaponKind = Rifle;
  p.weaponAmmo = 0;
}

class Items : public ObjectStage {
 protected:
  // One item of every kind along a row, kind k in column k.
  void buildRow() {
    StageScreen screen = floorScreen();
    // Kind k goes in column k, so in the tests below a kind doubles as its column.
    for (int kind = 0; kind < ItemKindCount; ++kind) put(screen, {kind, ItemRow}, itemCode(kind));
    build(0, {screen});
  }

  Item* itemAt(int column, int row) {
    for (const auto& entity : stage->entities()) {
      auto* item = dynamic_cast<Item*>(entity.get());
      // An item's id is its cell id, 16 * row + column; for example, kind 5 in row 3 has id 53.
      if (item && item->id == 16 * row + column) return item;
    }
    return nullptr;
  }

  // The offsets of 3 and 4 put the player's box inside the item's cell.
  void touch(int column, int row) { placePlayer(16 * column + 3, 16 * row + 4, Down); }
};

// Each case expects the starting progress plus one effect. Points add to the starting 7, so
// Points500 gives 507. HealthUp raises health from 2 to 3, and AmmoPack raises ammo from 20 to 40.
// Each weapon sets its own kind and ammo. MaxHealthUp raises both health values to 4 and sets an
// end state, as Keycard also does.
TEST_F(Items, EachKindHasItsEffectAndSound) {
  struct Case {
    int kind;
    int stageScore;
    int health;
    int maxHealth;
    int lives;
    int ammo;
    int weaponKind;
    int weaponAmmo;
    EndState endState;
  };
  const Case cases[] = {
      {Points100, 107, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {Points500, 507, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {Points1000, 1007, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {Points5000, 5007, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {Points10000, 10007, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {Points50000, 50007, 2, 3, 2, 20, Rifle, 0, EndState::None},
      {HealthUp, 7, 3, 3, 2, 20, Rifle, 0, EndState::None},
      {ExtraLife, 7, 2, 3, 3, 20, Rifle, 0, EndState::None},
      {AmmoPack, 7, 2, 3, 2, 40, Rifle, 0, EndState::None},
      {RifleWeapon, 7, 2, 3, 2, 20, Rifle, 30, EndState::None},
      {ShotgunWeapon, 7, 2, 3, 2, 20, Shotgun, 12, EndState::None},
      {MagnumWeapon, 7, 2, 3, 2, 20, Magnum, 6, EndState::None},
      {MaxHealthUp, 7, 4, 4, 2, 20, Rifle, 0, EndState::MaxHealth},
      {Keycard, 7, 2, 3, 2, 20, Rifle, 0, EndState::Keycard},
      {SuperShotgunWeapon, 7, 2, 3, 2, 20, SuperShotgun, 999, EndState::None},
  };
  // The row is built once and shared by all cases. Progress and the end state are reset before
  // each touch so that an earlier case's effect cannot carry into the next check. Each case
  // expects exactly one sound, which shows the trace holds only the latest pass.
  buildRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Progress& p = game->progress;
    startingProgress(p);
    stage->setEndState(EndState::None);
    ASSERT_NE(itemAt(c.kind, ItemRow), nullptr);
    touch(c.kind, ItemRow);
    pass();
    EXPECT_EQ(p.stageScore, c.stageScore);
    EXPECT_EQ(p.health, c.health);
    EXPECT_EQ(p.maxHealth, c.maxHealth);
    EXPECT_EQ(p.lives, c.lives);
    EXPECT_EQ(p.ammo, c.ammo);
    EXPECT_EQ(p.weaponKind, c.weaponKind);
    EXPECT_EQ(p.weaponAmmo, c.weaponAmmo);
    EXPECT_EQ(stage->endState(), c.endState);
    EXPECT_EQ(trace.sounds, std::vector<int>{SoundItem});
    EXPECT_EQ(itemAt(c.kind, ItemRow), nullptr) << "collected and deleted";
    // The collected item's code is also wiped from the screen's spawn data, which is what keeps it
    // from coming back on a reload.
    EXPECT_EQ(stage->screens()[0].spawn[StageScreen::index(c.kind, ItemRow)], 0) << "spawn cell erased";
  }
}

TEST_F(Items, UntouchedItemsStayWhateverThePlayerFaces) {
  buildRow();
  // The point (67, 65) is one pixel into row 4, just under item 4. Facing up toward it does not
  // collect it.
  placePlayer(16 * 4 + 3, 16 * (ItemRow + 1) + 1, Up);  // just below the row
  pass();
  EXPECT_EQ(stage->entities().size(), static_cast<size_t>(ItemKindCount));
  EXPECT_TRUE(trace.sounds.empty());
  for (int direction : {Down, Left, Right, Up}) {
    SCOPED_TRACE(direction);
    startingProgress(game->progress);
    // The direction value is also used as the column, so each direction touches a different item.
    placePlayer(16 * direction + 3, 16 * ItemRow + 4, direction);
    pass();
    EXPECT_EQ(itemAt(direction, ItemRow), nullptr) << "touching collects, facing any way";
  }
}

// At full health a HealthUp is neither collected nor finished, makes no sound, and keeps its spawn
// code. Once health drops to 1, the next pass takes it and raises health to 2.
TEST_F(Items, HealthUpAtFullHealthIsLeftLyingUntilThePlayerIsHurt) {
  buildRow();
  Progress& p = game->progress;
  startingProgress(p);
  p.health = p.maxHealth;
  touch(HealthUp, ItemRow);
  for (int frame = 0; frame < 3; ++frame) {
    pass();
    ASSERT_NE(itemAt(HealthUp, ItemRow), nullptr);
    EXPECT_FALSE(itemAt(HealthUp, ItemRow)->finished);
    EXPECT_TRUE(trace.sounds.empty()) << "silently";
    EXPECT_EQ(p.health, 3);
  }
  EXPECT_EQ(stage->screens()[0].spawn[StageScreen::index(HealthUp, ItemRow)], itemCode(HealthUp));
  p.health = 1;
  pass();
  EXPECT_EQ(itemAt(HealthUp, ItemRow), nullptr);
  EXPECT_EQ(p.health, 2);
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundItem});
}

// The rifle's 25 rounds are not kept: the magnum comes with its own 6.
TEST_F(Items, ANewWeaponReplacesTheOneHeld) {
  buildRow();
  Progress& p = game->progress;
  startingProgress(p);
  p.weaponKind = Rifle;
  p.weaponAmmo = 25;
  touch(MagnumWeapon, ItemRow);
  pass();
  EXPECT_EQ(p.weaponKind, Magnum);
  EXPECT_EQ(p.weaponAmmo, 6);
}

TEST_F(Items, ACollectedItemStaysGoneWhenTheScreenIsLoadedAgain) {
  buildRow();
  startingProgress(game->progress);
  touch(Points500, ItemRow);
  pass();
  // Reloading respawns every item except the one whose spawn cell was erased, leaving
  // ItemKindCount - 1 entities.
  stage->loadScreen(0);
  EXPECT_EQ(itemAt(Points500, ItemRow), nullptr);
  EXPECT_NE(itemAt(Points1000, ItemRow), nullptr);
  EXPECT_EQ(stage->entities().size(), static_cast<size_t>(ItemKindCount - 1));
}

}  // namespace
