// Sentinels, cannons and targets: firing rhythms, range, and how many hits
// each takes for how many points.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"
#include "core/Geometry.h"
#include "entities/Bullet.h"
#include "entities/Cannon.h"
#include "entities/Explosion.h"
#include "entities/Sentinel.h"
#include "entities/Target.h"
#include "info/AudioIds.h"

namespace {

// Spawn codes that world.spawn places in a cell; the sentinel, cannon and target classes are
// picked by these values.
constexpr uint8_t PlainSentinel = 16;
constexpr uint8_t EliteSentinel = 17;
constexpr uint8_t PlainCannon = 18;
constexpr uint8_t EliteCannon = 19;
constexpr uint8_t TargetCode = 20;

// Enemy bullets that made their first step in the last frame, in firing order.
std::vector<Bullet*> freshEnemyBullets(CombatStage& world) {
  // Only bullets with age 1 are kept, so a bullet is reported in the one frame after it is fired
  // and never again; the order is that of world.all<Bullet>(), and the sweep and cross checks
  // compare against it index by index.
  std::vector<Bullet*> fresh;
  for (Bullet* b : world.all<Bullet>())
    if (!b->fromPlayer && b->age == 1) fresh.push_back(b);
  return fresh;
}

TEST(Sentinel, EliteSweepsAtTheEarliestOnItsFortyFirstUpdate) {
  CombatStage world;
  world.spawn(8, 6, EliteSentinel);
  world.spawn(8, 9, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Sentinel* sentinel = world.first<Sentinel>();
  ASSERT_NE(sentinel, nullptr);
  EXPECT_EQ(sentinel->health, 3);
  EXPECT_EQ(sentinel->box.w, 8);

  // After update 1, moveTimer is 39, so a cycle lasts 40 updates; the next cycle starts on update
  // 41, which is the first one allowed to sweep.
  world.frame();
  EXPECT_EQ(sentinel->cycles, 1) << "the first cycle start cannot sweep";
  EXPECT_EQ(sentinel->moveTimer, 39);
  for (int n = 2; n <= 40; ++n) {
    world.frame();
    EXPECT_EQ(sentinel->cooldown, 0) << n;
  }
  world.frame();
  // Update 41 starts the sweep: cooldown becomes 80 and cycles resets to 0.
  EXPECT_EQ(sentinel->cooldown, 80);
  EXPECT_EQ(sentinel->cycles, 0);

  // Eight directions clockwise from straight up, each 45 degrees from the next, with 48 on each
  // moving axis.
  const SDL_Rect sweep[] = {{0, -48, 0, 0}, {48, -48, 0, 0}, {48, 0, 0, 0},  {48, 48, 0, 0},
                            {0, 48, 0, 0},  {-48, 48, 0, 0}, {-48, 0, 0, 0}, {-48, -48, 0, 0}};
  std::vector<int> shotFrames;
  std::vector<SDL_Rect> velocities;
  const SDL_Rect origin = sentinel->boxCenter();
  // Frames 42 to 121 cover the 80 cooldown frames: eight shots ten frames apart, from 42 to 112,
  // and cooldown is back at 0 by frame 121.
  for (int n = 42; n <= 121; ++n) {
    world.frame();
    for (Bullet* b : freshEnemyBullets(world)) {
      shotFrames.push_back(n);
      velocities.push_back(b->vel);
      // The check divides velocity by 16, so a vel.x of 48 puts the bullet centre 3 pixels from
      // the sentinel's centre after the first step.
      EXPECT_EQ(rectCenter(b->box).x, origin.x + b->vel.x / 16) << "fired from its centre; it does not move";
    }
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{42, 52, 62, 72, 82, 92, 102, 112}));
  ASSERT_EQ(velocities.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(velocities[i].x, sweep[i].x) << i;
    EXPECT_EQ(velocities[i].y, sweep[i].y) << i;
  }
  EXPECT_EQ(sentinel->cooldown, 0);
}

TEST(Sentinel, PlainFiresItsCrossOnTheTwentySecondUpdate) {
  CombatStage world;
  world.spawn(8, 6, PlainSentinel);
  world.spawn(8, 9, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Sentinel* sentinel = world.first<Sentinel>();
  world.frame();
  // The cooldown is set to 30 on update 1, but the cross only appears on update 22.
  EXPECT_EQ(sentinel->cooldown, 30) << "a plain sentinel fires from its first cycle";
  for (int n = 2; n <= 21; ++n) {
    world.frame();
    EXPECT_TRUE(freshEnemyBullets(world).empty()) << n;
  }
  // Taken just before the firing frame, so the difference counts only the sounds of that frame.
  const int fireSounds = world.soundCount(SoundFire);
  world.frame();
  const std::vector<Bullet*> cross = freshEnemyBullets(world);
  ASSERT_EQ(cross.size(), 4u);
  const SDL_Rect expected[] = {{0, -48, 0, 0}, {-48, 0, 0, 0}, {48, 0, 0, 0}, {0, 48, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cross[i]->vel.x, expected[i].x);
    EXPECT_EQ(cross[i]->vel.y, expected[i].y);
  }
  EXPECT_EQ(world.soundCount(SoundFire) - fireSounds, 1) << "only the first bullet sounds";
}

TEST(Sentinel, NeverFiresAtAPlayerOutOfRange) {
  CombatStage world;
  world.spawn(1, 6, PlainSentinel);
  world.spawn(14, 6, CombatStage::PlayerStart);  // beyond the 128 pixels to its right
  ASSERT_NO_FATAL_FAILURE(world.enter());
  // Two cycles: it cannot drift close enough in that time.
  for (int n = 1; n <= 80; ++n) {
    world.frame();
    EXPECT_EQ(world.first<Sentinel>()->cooldown, 0) << n;
  }
}

TEST(Cannon, PlainFiresEverySixtyFramesWhereverThePlayerIs) {
  CombatStage world;
  world.spawn(1, 6, PlainCannon);                // centre (24, 104)
  world.spawn(14, 6, CombatStage::PlayerStart);  // out of range, foot box centre (232, 104)
  // A wall stops the shots short of the player, so no hit moves it.
  for (int row = 5; row <= 7; ++row) world.wall(12, row);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  std::vector<int> shots;
  for (int n = 1; n <= 180; ++n) {
    world.frame();
    for (Bullet* b : freshEnemyBullets(world)) {
      shots.push_back(n);
      // Aimed at 8 pixels above the foot box centre: (232, 96) from (24, 104).
      EXPECT_EQ(b->vel.x, 40);
      EXPECT_EQ(b->vel.y, -1);
    }
  }
  // Three shots in 180 frames, even though the player is out of range the whole time.
  EXPECT_EQ(shots, (std::vector<int>{60, 120, 180}));
}

TEST(Cannon, EliteBurstStopsOutOfRangeAndResumesWhereItStopped) {
  CombatStage world;
  world.spawn(1, 6, EliteCannon);
  world.spawn(5, 6, CombatStage::PlayerStart);
  // In range behind a wall that takes the scattered shots.
  for (int row = 4; row <= 8; ++row) world.wall(3, row);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Cannon* cannon = world.first<Cannon>();
  ASSERT_NE(cannon, nullptr);
  // The starting fire timer varies within 0 to 29, so the test plays until a shot instead of
  // counting frames.
  EXPECT_GE(cannon->fireTimer, 0);
  EXPECT_LT(cannon->fireTimer, 30);
  const SDL_Rect near = world.player().box;

  // Play until the first shot of a burst.
  int n = 0;
  // The cap of 100 frames ends the loop if no shot ever comes.
  while (freshEnemyBullets(world).empty() && n < 100) {
    world.frame();
    ++n;
  }
  // The first shot of a burst fires at timer 56; the rest follow 8 apart.
  ASSERT_EQ(cannon->fireTimer, 56);
  ASSERT_EQ(freshEnemyBullets(world).size(), 1u);

  world.placePlayer(227, 100);  // far to the right: out of range
  for (int i = 0; i < 30; ++i) {
    world.frame();
    EXPECT_TRUE(freshEnemyBullets(world).empty());
    EXPECT_EQ(cannon->fireTimer, 56) << "the count stands still";
  }

  // Back to the starting box, which was in range.
  world.placePlayer(near.x, near.y);
  std::vector<int> counts;
  for (int i = 0; i < 130; ++i) {
    world.frame();
    if (!freshEnemyBullets(world).empty()) counts.push_back(cannon->fireTimer);
  }
  // The rest of the burst, then a rest and the next burst from 56.
  EXPECT_EQ(counts, (std::vector<int>{64, 72, 80, 88, 56, 64, 72, 80, 88}));
}

struct HitCase {
  const char* name;
  uint8_t code;
  bool heavy;
  int hitsToDie;
  int points;
  int blasts;  // explosions in the chain
};

TEST(Robots, HitsToDestroyAndPoints) {
  // Heavy bullets kill cannons in one hit but count as a single hit on the elite sentinel and the
  // target; the score is the same either way.
  const HitCase cases[] = {
      {"plain sentinel", PlainSentinel, false, 1, 200, 2},
      {"elite sentinel", EliteSentinel, false, 3, 500, 2},
      {"elite sentinel, heavy bullets count the same", EliteSentinel, true, 3, 500, 2},
      {"plain cannon", PlainCannon, false, 2, 200, 3},
      {"plain cannon, heavy", PlainCannon, true, 1, 200, 3},
      {"elite cannon", EliteCannon, false, 3, 500, 3},
      {"elite cannon, heavy", EliteCannon, true, 1, 500, 3},
      {"target", TargetCode, false, 6, 500, 2},
      {"target, heavy bullets count the same", TargetCode, true, 6, 500, 2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CombatStage world;
    world.spawn(8, 6, c.code);
    // Far off, so the robots' own shots don't matter.
    world.spawn(15, 0, CombatStage::PlayerStart);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    // The robot is found again on every call by its id, 16 * row + column = 104 for cell (8, 6). A
    // nullptr result means it has left the stage.
    const auto find = [&world]() -> Actor* {
      for (const auto& e : world.stage()->entities())
        if (e->id == 16 * 6 + 8) return static_cast<Actor*>(e.get());
      return nullptr;
    };

    int hits = 0;
    // The cap of 10 hits ends the loop if a robot never dies.
    while (find() && hits < 10) {
      // A slow bullet right on the centre: taken in the next frame.
      const SDL_Rect centre = find()->boxCenter();
      world.playerShot(centre.x, centre.y, 0, 16, c.heavy);
      world.frame();
      ++hits;
      if (hits < c.hitsToDie) {
        EXPECT_NE(find(), nullptr) << "still standing after hit " << hits;
        // No points are added before the killing hit.
        EXPECT_EQ(world.game().progress.stageScore, 0);
      }
    }
    EXPECT_EQ(hits, c.hitsToDie);
    EXPECT_EQ(world.game().progress.stageScore, c.points);
    // One hit sound per hit, the killing hit included, plus one critical sound on the kill.
    EXPECT_EQ(world.soundCount(SoundEnemyHit), c.hitsToDie);
    EXPECT_EQ(world.soundCount(SoundEnemyCritical), 1);
    // Destroying the robot clears its spawn cell to 0.
    EXPECT_EQ(world.stage()->screens()[0].spawn[StageScreen::index(8, 6)], 0);
    // The count starts with the explosions present after the killing frame. Over the next 30
    // frames it adds each explosion seen with count 1, which catches each later link of the chain
    // once.
    int blasts = static_cast<int>(world.all<Explosion>().size());
    for (int n = 0; n < 30; ++n) {
      world.frame();
      for (Explosion* blast : world.all<Explosion>()) blasts += blast->count == 1;
    }
    EXPECT_EQ(blasts, c.blasts);
  }
}

}  // namespace
