// Bullets: flight, the step-ahead stop at walls and map edges, expiry, the
// hit list, and exactly one spark however a bullet ends.
#include <gtest/gtest.h>

#include <memory>

#include "combat_fixture.h"
#include "entities/Bullet.h"
#include "entities/HitEffect.h"
#include "entities/Target.h"
#include "info/AudioIds.h"

namespace {

// Plays frames until no bullet is left; returns how many it took (or -1).
int framesUntilBulletsGone(CombatStage& world, int limit = 200) {
  for (int n = 1; n <= limit; ++n) {
    world.frame();
    if (world.all<Bullet>().empty()) return n;
  }
  return -1;
}

TEST(Bullet, StopsOneStepBeforeWallsAndMapEdges) {
  struct Case {
    const char* name;
    int wallColumn, wallRow;  // -1: no wall
    int x, y, vx, vy;         // centre and velocity at the shot
    int updates;              // the update in which it ends
    int endX, endY;           // its box's top-left in that update
  };
  const Case cases[] = {
      // Right at 3 px a frame: the box reaches 154, whose next step would
      // touch the wall at pixel 160.
      {"wall to the right", 10, 6, 102, 104, 48, 0, 18, 154, 102},
      // Pixel 2 of the box is the last whose next step stays on the map.
      {"left map edge", -1, -1, 22, 104, -48, 0, 6, 2, 102},
      {"top map edge", -1, -1, 136, 22, 0, -48, 6, 134, 2},
      {"bottom map edge", -1, -1, 136, 190, 0, 48, 5, 134, 203},
      // Flying up into a wall with floor below, it crosses the wall's lowest
      // seven rows and stops when its next step would reach the upper nine.
      {"lower rows of a wall face", 8, 3, 136, 104, 0, -48, 15, 134, 57},
      // Point-blank: the second step is already blocked.
      {"point-blank at a wall", 10, 6, 156, 104, 48, 0, 1, 157, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatStage world;
    world.spawn(0, 0, CombatStage::PlayerStart);
    if (c.wallColumn >= 0) world.wall(c.wallColumn, c.wallRow);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    world.playerShot(c.x, c.y, c.vx, c.vy);
    ASSERT_EQ(world.stage()->entities().bullets().size(), 1u);

    EXPECT_EQ(framesUntilBulletsGone(world), c.updates);
    EXPECT_TRUE(world.stage()->entities().bullets().empty()) << "the destructor takes it off the hit list";
    const auto sparks = world.all<HitEffect>();
    ASSERT_EQ(sparks.size(), 1u);
    // The spark is centred on the bullet's last box.
    EXPECT_EQ(sparks[0]->box.x, c.endX + 2 - 6);
    EXPECT_EQ(sparks[0]->box.y, c.endY + 2 - 6);
    EXPECT_EQ(sparks[0]->count, 1) << "first drawn in the bullet's last frame";
    EXPECT_EQ(world.soundCount(SoundImpact), 1);
  }
}

TEST(Bullet, ExpiresAfter120UpdatesWithoutSparkOrSound) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  // One pixel a frame across open floor: 120 pixels, well inside the map.
  world.playerShot(40, 104, 16, 0);
  world.frames(119);
  ASSERT_EQ(world.all<Bullet>().size(), 1u);
  EXPECT_EQ(world.all<Bullet>()[0]->age, 119);
  world.frame();
  EXPECT_TRUE(world.all<Bullet>().empty());
  EXPECT_TRUE(world.all<HitEffect>().empty());
  EXPECT_EQ(world.soundCount(SoundImpact), 0);
}

TEST(Bullet, TakenBulletLeavesExactlyOneSpark) {
  struct Case {
    const char* name;
    bool wallBehindTarget;
    int x, vx;    // centre x at the shot (row centre y 104)
    int updates;  // the frame in which the target takes it
    int sparkCentreX;
  };
  const Case cases[] = {
      // Taken in open floor: the spark comes from the bullet's own next update.
      {"open floor", false, 102, 48, 10, 132},
      // Taken in the frame whose next step is also blocked: still one spark.
      {"taken and blocked together", true, 117, 192, 2, 141},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatStage world;
    world.spawn(0, 0, CombatStage::PlayerStart);
    world.spawn(8, 6, 20);  // target, box (130, 98, 12, 12)
    if (c.wallBehindTarget) world.wall(9, 6);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    world.playerShot(c.x, 104, c.vx, 0);

    EXPECT_EQ(framesUntilBulletsGone(world), c.updates);
    ASSERT_NE(world.first<Target>(), nullptr);
    EXPECT_EQ(world.first<Target>()->health, 5);
    const auto sparks = world.all<HitEffect>();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->box.x + 6, c.sparkCentreX);
    EXPECT_EQ(sparks[0]->box.y + 6, 104);
    EXPECT_EQ(world.soundCount(SoundImpact), 1);
    world.frame();
    EXPECT_TRUE(world.all<HitEffect>().empty()) << "a spark shows for two frames";
    EXPECT_EQ(world.soundCount(SoundImpact), 1);
  }
}

TEST(Bullet, VictimsOnlyTakeTheOtherSidesBullets) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  world.spawn(8, 6, 20);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  // An enemy shot straight through the target.
  Stage& stage = *world.stage();
  stage.entities().push_back(std::make_unique<Bullet>(&world.game(), &stage, 100, 102, 48, 0, false, false, true));
  world.frames(20);
  EXPECT_EQ(world.first<Target>()->health, 6);
  ASSERT_EQ(world.all<Bullet>().size(), 1u);
  EXPECT_GT(world.all<Bullet>()[0]->box.x, 142) << "it flew on past the target";
}

TEST(Bullet, HitListKeepsCreationOrderAndForgetsDeletedBullets) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  world.spawn(8, 6, 20);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  // Both overlap the target's box at once; the first created is taken first.
  world.playerShot(134, 104, 0, 1);
  world.playerShot(138, 104, 0, 1);
  const BulletList before = world.stage()->entities().bullets();
  ASSERT_EQ(before.size(), 2u);
  Bullet* second = before[1];

  world.frame();
  EXPECT_EQ(world.first<Target>()->health, 5);
  ASSERT_EQ(world.stage()->entities().bullets().size(), 1u);
  EXPECT_EQ(world.stage()->entities().bullets()[0], second);
  EXPECT_FALSE(second->finished);

  world.frame();
  EXPECT_EQ(world.first<Target>()->health, 4) << "the second is taken on the next frame";
  EXPECT_TRUE(world.stage()->entities().bullets().empty());
}

}  // namespace
