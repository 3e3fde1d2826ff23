// Sparks, blood and explosions: how long each shows, the explosion's drift
// draws and its chain of followers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "combat_fixture.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "entities/Blood.h"
#include "entities/Explosion.h"
#include "entities/HitEffect.h"

namespace {

// Builds a T from the game, the stage and the given arguments and appends it after every existing
// entity. The stage keeps ownership, and the returned pointer stays valid only while the entity
// lives.
template <class T, class... Args>
T* append(CombatStage& world, Args... args) {
  Stage& stage = *world.stage();
  auto entity = std::make_unique<T>(&world.game(), &stage, args...);
  T* raw = entity.get();
  stage.entities().push_back(std::move(entity));
  return raw;
}

TEST(Effects, SparkShowsTwoFramesAndBloodSix) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  HitEffect* spark = append<HitEffect>(world, 100, 50);
  // The spark's 12-pixel box is centred on (100, 50): 100 - 6 = 94.
  EXPECT_EQ(spark->box.x, 94);
  EXPECT_EQ(spark->box.w, 12);
  Blood* blood = append<Blood>(world, 60, 60, true);
  // Blood's box starts 8 pixels left of the given x: 60 - 8 = 52.
  EXPECT_EQ(blood->box.x, 52);
  EXPECT_TRUE(blood->variant);

  world.frame();
  EXPECT_EQ(world.all<HitEffect>().size(), 1u);
  world.frame();
  EXPECT_TRUE(world.all<HitEffect>().empty());
  world.frames(4);
  ASSERT_EQ(world.all<Blood>().size(), 1u);
  // After six updates blood is still there with count 6; a spark would already be gone after two.
  EXPECT_EQ(world.all<Blood>()[0]->count, 6);
  world.frame();
  EXPECT_TRUE(world.all<Blood>().empty()) << "removed in its seventh update";
}

TEST(Effects, ExplosionDrawsItsDriftXThenY) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  for (unsigned seed : {1u, 77u, 4242u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    // Draws in -8..8, x first, then y. The test expects Random::seed to leave std::rand on the
    // same sequence that std::srand gives.
    const int x = std::rand() % 17 - 8;
    const int y = std::rand() % 17 - 8;
    Random::seed(seed);
    Explosion blast(&world.game(), world.stage(), 100, 100, 0);
    EXPECT_EQ(blast.drift.x, x);
    EXPECT_EQ(blast.drift.y, y);
    // The box is placed from the given point, not the drift: 100 - 8 = 92.
    EXPECT_EQ(blast.box.x, 92);
  }
}

TEST(Effects, ChainedExplosionsStartEightFramesApartAtOnePoint) {
  struct Case {
    int chain;
    std::vector<int> startFrames;
    int lastFrame;  // the frame in which the last blast is removed
  };
  // With no chain, one blast starts in frame 1 and is gone in frame 11. With chain 2, the
  // followers start at frames 9 and 17, and the last one is removed in frame 27.
  const Case cases[] = {
      {0, {1}, 11},
      {2, {1, 9, 17}, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    CombatStage world;
    world.spawn(0, 0, CombatStage::PlayerStart);
    ASSERT_NO_FATAL_FAILURE(world.enter());
    append<Explosion>(world, 120, 80, c.chain);

    std::vector<int> starts;
    std::set<int> chains;
    int lastSeen = 0;
    for (int n = 1; n <= 40; ++n) {
      world.frame();
      for (Explosion* blast : world.all<Explosion>()) {
        // Every blast of the chain sits on the same point.
        EXPECT_EQ(rectCenter(blast->box).x, 120);
        EXPECT_EQ(rectCenter(blast->box).y, 80);
        EXPECT_GE(blast->drift.x, -8);
        EXPECT_LE(blast->drift.x, 8);
        // count 1 marks the first frame a blast is drawn, so it records when each blast started.
        if (blast->count == 1) {
          starts.push_back(n);
          chains.insert(blast->chain);
        }
      }
      // lastSeen is the last frame with any blast left, so removal happens in the frame after it.
      if (!world.all<Explosion>().empty()) lastSeen = n;
    }
    EXPECT_EQ(starts, c.startFrames);
    EXPECT_EQ(static_cast<int>(chains.size()), c.chain + 1) << "each follower carries one less";
    EXPECT_EQ(lastSeen + 1, c.lastFrame);
  }
}

}  // namespace
