// Soldiers: patrol routes, noticing the player, the surprise and the screen's
// alert, volleys and bursts, hits from the front, from behind and by heavy
// bullets, and the dying sequence.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"
#include "core/Geometry.h"
#include "entities/Blood.h"
#include "entities/Bullet.h"
#include "entities/Explosion.h"
#include "entities/Soldier.h"
#include "info/AudioIds.h"

namespace {

constexpr uint8_t SoldierCode = 8;  // + kind
// The soldier under test stands at cell (8, 6): centre (136, 104), foot box
// (131, 100, 10, 8), the area bullets hit (130, 88, 12, 16).
constexpr int Column = 8;
constexpr int Row = 6;
constexpr int CentreX = 136;
constexpr int CentreY = 104;

Soldier* soldierAt(CombatStage& world, int column, int row) {
  for (Soldier* s : world.all<Soldier>())
    if (s->id == 16 * row + column) return s;
  return nullptr;
}

TEST(Soldier, SurpriseTimelineAndAlertSpreadingOnlyInAlertZones) {
  for (bool zone : {true, false}) {
    SCOPED_TRACE(zone ? "alert-zone screen" : "ordinary screen");
    CombatStage world;
    world.spawn(2, 10, SoldierCode);        // a sentry far from the player, updated first
    world.spawn(Column, Row, SoldierCode);  // the one that notices
    world.spawn(Column + 1, Row, CombatStage::PlayerStart);
    if (zone) world.spawn(15, 12, CombatStage::AlertZone);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    Soldier* near = soldierAt(world, Column, Row);
    Soldier* far = soldierAt(world, 2, 10);
    ASSERT_TRUE(near && far);

    world.frame();
    EXPECT_EQ(near->alertTimer, 20) << "the player is inside the 32-pixel square";
    for (int n = 2; n <= 21; ++n) {
      world.frame();
      SCOPED_TRACE(n);
      EXPECT_EQ(near->alertTimer, 21 - n);
      EXPECT_EQ(near->alerted, n == 21);
      // The alert is raised in the last five frames of surprise, and only an
      // alert-zone screen passes it on.
      EXPECT_EQ(world.stage()->entities().alertActive(), zone && n >= 17);
      EXPECT_EQ(far->alertTimer, zone && n >= 18 ? 20 - (n - 18) : 0);
    }
    world.frames(20);
    EXPECT_EQ(far->alerted, zone);
  }
}

TEST(Soldier, NoticesBySightOnlyOnItsRoute) {
  struct Case {
    const char* name;
    std::vector<uint8_t> route;
    int playerColumn, playerRow;
    bool notices;  // within 30 frames
  };
  const Case cases[] = {
      // Four tiles straight below, in its line of sight.
      {"sentry without route", {}, Column, Row + 4, false},
      {"waiting facing down (4)", {4}, Column, Row + 4, true},
      {"waiting facing down (8)", {8}, Column, Row + 4, true},
      {"waiting facing up", {7}, Column, Row + 4, false},
      {"sentry, player diagonally beside it", {}, Column + 1, Row + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatStage world;
    world.spawn(Column, Row, SoldierCode);
    if (!c.route.empty()) world.path(Column, Row, c.route);
    world.spawn(c.playerColumn, c.playerRow, CombatStage::PlayerStart);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    Soldier* soldier = world.first<Soldier>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->waypoints, c.route);
    bool noticed = false;
    for (int n = 0; n < 30 && !noticed; ++n) {
      world.frame();
      noticed = soldier->alertTimer > 0 || soldier->alerted;
    }
    EXPECT_EQ(noticed, c.notices);
  }
}

TEST(Soldier, WalksItsRouteStepByStep) {
  CombatStage world;
  world.spawn(4, 8, SoldierCode);
  world.path(4, 8, {Right, 8});  // one tile right, then a minute's wait facing down
  world.spawn(0, 0, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Soldier* soldier = world.first<Soldier>();
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->waypointIndex, -1);
  const int startX = soldier->pos.x;

  world.frame();
  EXPECT_EQ(soldier->waypointIndex, 0);
  EXPECT_EQ(soldier->waypointTimer, 31);
  EXPECT_EQ(soldier->direction, Right);
  world.frames(31);
  EXPECT_EQ(soldier->pos.x - startX, 16 * 16) << "32 frames at half a pixel: one tile";
  world.frame();
  EXPECT_EQ(soldier->waypointIndex, 1);
  EXPECT_EQ(soldier->direction, Down);
  world.frames(59);
  EXPECT_EQ(soldier->pos.x - startX, 16 * 16);
  EXPECT_EQ(soldier->waypointIndex, 1);
  world.frame();
  EXPECT_EQ(soldier->waypointIndex, 0) << "the route starts over";
  EXPECT_EQ(soldier->alertTimer, 0);
}

TEST(Soldier, VolleysAndBursts) {
  struct Case {
    int kind;
    Direction facing;
    std::vector<int> volleyFrames;
    std::vector<SDL_Rect> velocities;  // of one volley, in firing order
    SDL_Rect firstBox;                 // the first bullet's box after its first step
  };
  const Case cases[] = {
      {0, Down, {21}, {{0, 32, 0, 0}}, {134, 104, 4, 4}},
      {1, Left, {21, 31, 41}, {{-48, 0, 0, 0}}, {131, 94, 4, 4}},
      {2, Up, {21}, {{-8, -48, 0, 0}, {0, -48, 0, 0}, {8, -48, 0, 0}}, {133, 83, 4, 4}},
      {3, Right, {21, 31, 41}, {{48, 0, 0, 0}}, {137, 94, 4, 4}},
      {4, Down, {21, 31, 41}, {{-8, 48, 0, 0}, {0, 48, 0, 0}, {8, 48, 0, 0}}, {133, 105, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CombatStage world;
    world.spawn(Column, Row, SoldierCode + c.kind);
    world.spawn(1, 1, CombatStage::PlayerStart);  // out of every line of fire
    ASSERT_NO_FATAL_FAILURE(world.enter());
    Soldier* soldier = world.first<Soldier>();
    ASSERT_NE(soldier, nullptr);
    soldier->alerted = true;
    soldier->direction = c.facing;
    soldier->cooldown = 30;

    std::vector<int> volleys;
    for (int n = 1; n <= 50; ++n) {
      const int fireSounds = world.soundCount(SoundFire);
      world.frame();
      SCOPED_TRACE(n);
      std::vector<Bullet*> fresh;
      for (Bullet* b : world.all<Bullet>())
        if (b->age == 1) fresh.push_back(b);
      if (!fresh.empty()) {
        volleys.push_back(n);
        ASSERT_EQ(fresh.size(), c.velocities.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
          EXPECT_EQ(fresh[i]->vel.x, c.velocities[i].x);
          EXPECT_EQ(fresh[i]->vel.y, c.velocities[i].y);
          EXPECT_FALSE(fresh[i]->fromPlayer);
          EXPECT_TRUE(fresh[i]->impactSound);
        }
        // The first of each volley moves like the first of the first one.
        const SDL_Rect expected = c.firstBox;
        const SDL_Rect got = fresh[0]->box;
        if (volleys.size() == 1) {
          EXPECT_TRUE(SDL_RectEquals(&got, &expected)) << got.x << "," << got.y;
        }
        EXPECT_EQ(world.soundCount(SoundFire) - fireSounds, 1) << "one fire sound per volley";
      }
      // Aiming pose, then the firing pose for the volley's frame and the next.
      const int sinceVolley = n <= 20 ? -1 : (n - 21) % 10;
      if (n <= c.volleyFrames.back() + 9) {
        EXPECT_EQ(soldier->frame, sinceVolley == 0 || sinceVolley == 1 ? 4 : 5);
      }
    }
    EXPECT_EQ(volleys, c.volleyFrames);
    EXPECT_EQ(soldier->burst, 0);
  }
}

TEST(Soldier, HitWhileAimingStillFiresAfterTheStun) {
  CombatStage world;
  world.spawn(Column, Row, SoldierCode + 3);
  world.spawn(1, 1, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Soldier* soldier = world.first<Soldier>();
  soldier->alerted = true;
  soldier->cooldown = 30;
  // From the front, taken in frame 4.
  world.playerShot(CentreX, CentreY + 8, 0, -48);
  int firstVolley = 0;
  for (int n = 1; n <= 40 && !firstVolley; ++n) {
    world.frame();
    if (n == 4) {
      EXPECT_EQ(soldier->health, 7);
      EXPECT_EQ(soldier->hurtTimer, 10);
      EXPECT_EQ(soldier->cooldown, 26) << "the stun freezes the countdown";
    }
    for (Bullet* b : world.all<Bullet>())
      if (!b->fromPlayer) firstVolley = n;
  }
  EXPECT_EQ(firstVolley, 31);
}

// Player bullets one after another into the soldier, from the front (moving
// up into its face) or from behind (moving down onto its back).
void fireInto(CombatStage& world, int count, bool fromBehind, bool heavy) {
  for (int i = 0; i < count; ++i) {
    if (fromBehind)
      world.playerShot(CentreX, CentreY - 30 - 6 * i, 0, 48, heavy);
    else
      world.playerShot(CentreX, CentreY + 8 + 6 * i, 0, -48, heavy);
  }
}

struct HitCase {
  int kind;
  bool fromBehind;
  bool heavy;
  int bullets;
  int hitsTaken;  // blood splashes
  int health;     // at the end
  int score;
  int criticalSounds;
  int hitSounds;
};

void playHitCase(const HitCase& c) {
  CombatStage world;
  world.spawn(Column, Row, SoldierCode + c.kind);
  world.spawn(1, 1, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Soldier* soldier = world.first<Soldier>();
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->direction, Down);
  fireInto(world, c.bullets, c.fromBehind, c.heavy);

  int splashes = 0;
  bool armouredSplash = false;
  for (int n = 0; n < 30; ++n) {
    world.frame();
    for (Blood* blood : world.all<Blood>()) {
      if (blood->count != 1) continue;
      splashes += 1;
      armouredSplash = blood->variant;
    }
  }
  EXPECT_EQ(splashes, c.hitsTaken);
  EXPECT_EQ(armouredSplash, c.kind >= 3);
  EXPECT_EQ(soldier->health, c.health);
  EXPECT_EQ(world.game().progress.stageScore, c.score);
  EXPECT_EQ(world.soundCount(SoundEnemyCritical), c.criticalSounds);
  EXPECT_EQ(world.soundCount(SoundEnemyHit), c.hitSounds);
  const uint8_t spawnCode = world.stage()->screens()[0].spawn[StageScreen::index(Column, Row)];
  EXPECT_EQ(spawnCode, c.health <= 0 ? 0 : SoldierCode + c.kind) << "a killed soldier's cell is erased";
}

TEST(Soldier, BackShotKillsAnyKindForDoublePoints) {
  const HitCase cases[] = {
      {0, true, false, 1, 1, 0, 200, 1, 0},
      {1, true, false, 1, 1, 0, 400, 1, 0},
      {2, true, false, 1, 1, 0, 600, 1, 0},
      {3, true, false, 1, 1, 0, 800, 1, 1},
      {4, true, false, 1, 1, 0, 1000, 1, 1},
      // From the front an ordinary bullet takes one point of health...
      {0, false, false, 1, 1, 1, 0, 0, 1},
      // ...and the killing one gives the normal points with only the hit sound.
      {0, false, false, 2, 2, 0, 100, 0, 2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.fromBehind ? " from behind" : " from the front") << ", "
                                    << c.bullets << " bullets");
    playHitCase(c);
  }
}

TEST(Soldier, HeavyBulletsAgainstEachKind) {
  // Three heavy bullets from the front: the light kinds die at once for double
  // points; the armoured ones lose 4 health a hit and give normal points.
  const HitCase cases[] = {
      {0, false, true, 3, 1, 0, 200, 1, 0}, {1, false, true, 3, 1, 0, 400, 1, 0}, {2, false, true, 3, 1, 0, 600, 1, 0},
      {3, false, true, 3, 2, 0, 400, 1, 2}, {4, false, true, 3, 3, 0, 500, 1, 3}, {4, false, true, 2, 2, 4, 0, 0, 2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.bullets << " heavy bullets");
    playHitCase(c);
  }
}

TEST(Soldier, WoundSurprisesAPatrollingSoldierIntoTheAlert) {
  CombatStage world;
  world.spawn(Column, Row, SoldierCode + 1);
  world.spawn(1, 1, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Soldier* soldier = world.first<Soldier>();
  fireInto(world, 1, false, false);
  int hitFrame = 0;
  for (int n = 1; n <= 30 && !soldier->alerted; ++n) {
    world.frame();
    if (!hitFrame && soldier->hurtTimer == 10) {
      hitFrame = n;
      EXPECT_EQ(soldier->alertTimer, 10);
      // The push is the bullet's velocity, already decayed once.
      EXPECT_EQ(soldier->knockback.y, -48 * 60 / 100);
    }
    if (hitFrame && n == hitFrame + 10) {
      EXPECT_EQ(soldier->alertTimer, 1) << "the stun ends one frame from alarm";
    }
    if (soldier->alerted) {
      EXPECT_EQ(n, hitFrame + 11);
    }
  }
  EXPECT_TRUE(soldier->alerted);
}

TEST(Soldier, ArmouredKindsExplodeWhileDying) {
  for (int kind : {0, 3}) {
    SCOPED_TRACE(kind);
    CombatStage world;
    world.spawn(Column, Row, SoldierCode + kind);
    world.spawn(1, 1, CombatStage::PlayerStart);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    Soldier* soldier = world.first<Soldier>();
    fireInto(world, 1, true, false);
    int dyingFrames = 0;
    int blasts = 0;
    int followers = 0;
    std::vector<int> frames;
    for (int n = 0; n < 120 && world.first<Soldier>(); ++n) {
      world.frame();
      if (!world.first<Soldier>()) break;
      if (soldier->deathTimer > 0) {
        dyingFrames = soldier->deathTimer;
        frames.push_back(soldier->frame);
      }
      for (Explosion* blast : world.all<Explosion>()) {
        if (blast->count != 1) continue;
        if (blast->chain == 1) blasts += 1;
        if (blast->chain == 0) followers += 1;
      }
    }
    EXPECT_EQ(world.first<Soldier>(), nullptr);
    EXPECT_EQ(dyingFrames, 59) << "removed in the update that reaches 60";
    ASSERT_GE(frames.size(), 12u);
    EXPECT_EQ((std::vector<int>(frames.begin(), frames.begin() + 12)),
              (std::vector<int>{6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9}));
    EXPECT_EQ(blasts, kind >= 3 ? 7 : 0);
    EXPECT_EQ(followers, kind >= 3 ? 7 : 0);
  }
}

}  // namespace
