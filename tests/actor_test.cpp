// The shared actor operations: the sight band and its snapping, the range
// square, facing, the bullet search order, knock-back decay, shooting and
// the scatter of blood and explosions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Random.h"
#include "entities/Blood.h"
#include "entities/Bullet.h"
#include "entities/Explosion.h"
#include "stage_fixtures.h"

namespace {

using namespace fixtures;

// An actor that does nothing by itself, for calling the shared operations.
struct Dummy : Actor {
  Dummy(Game* game, Stage* stage, int32_t x, int32_t y) : Actor(game, stage, x, y) {}
  void update() override {}
  const char* typeName() const override { return "Dummy"; }
};

struct ActorTest : ::testing::Test {
  ScratchData data;
  Game game;
  Stage* stage = nullptr;

  // A stage whose one screen has walls where `walls` says.
  void build(const std::vector<std::pair<int, int>>& walls) {
    StageFile file = oneScreenStage(0, 0);
    for (auto [c, r] : walls) put(file.screens[0].base, c, r, Wall);
    writeStage(data, 1, file);
    stage = enterStage(game, 1);
    ASSERT_NE(stage, nullptr);
  }
  // The player's 10 x 8 box with its top-left at (x, y).
  void playerAt(int32_t x, int32_t y) { placePlayer(*stage, x, y); }
};

TEST_F(ActorTest, ConstructorsSetBoxesAndDefaults) {
  build({});
  Dummy actor(&game, stage, 40, 56);
  EXPECT_EQ(actor.box.x, 35);
  EXPECT_EQ(actor.box.y, 52);
  EXPECT_EQ(actor.box.w, 10);
  EXPECT_EQ(actor.box.h, 8);
  EXPECT_EQ(actor.pos.x, 35 * 16);
  EXPECT_EQ(actor.id, -1);
  EXPECT_EQ(actor.direction, Down);
  EXPECT_EQ(actor.bodyBox.y, 9);
  actor.pos.x = -8;
  actor.syncBox();
  EXPECT_EQ(actor.box.x, 0) << "truncation toward zero";
  const SDL_Rect centre = actor.boxCenter();
  EXPECT_EQ(centre.x, 5);
  EXPECT_EQ(centre.y, 56);
}

// The band ends at the near edge of the first wall within 8 tiles, or 128
// pixels from the centre when there is none.
TEST_F(ActorTest, SightBandEndsAtTheFirstWall) {
  struct Case {
    int32_t direction;
    int wallOffset;   // tiles from the actor's own tile; 0 for none
    int32_t bandEnd;  // first pixel past the band along the look (x or y)
  };
  // The actor stands in cell (7, 6) with its centre at (120, 106); walls sit in
  // row 6 or column 7.
  const Case cases[] = {
      {Right, 1, 128}, {Right, 3, 160},      {Right, 8, 240}, {Right, 0, 120 + 128}, {Left, 1, 112}, {Left, 4, 64},
      {Left, 7, 16},   {Left, 0, 120 - 128}, {Down, 2, 128},  {Down, 0, 106 + 128},  {Up, 5, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " wall " << c.wallOffset);
    std::vector<std::pair<int, int>> walls;
    const SDL_Rect unit = directionVector(c.direction, 1);
    if (c.wallOffset > 0) walls.push_back({7 + unit.x * c.wallOffset, 6 + unit.y * c.wallOffset});
    build(walls);
    Dummy actor(&game, stage, 120, 106);
    actor.direction = c.direction;
    const bool horizontal = unit.x != 0;
    const bool forward = unit.x > 0 || unit.y > 0;
    // The player just inside the band's end, then just outside it.
    const int32_t inside = forward ? c.bandEnd - 1 : c.bandEnd;
    const int32_t outside = forward ? c.bandEnd : c.bandEnd - 1;
    auto place = [&](int32_t edge) {
      // Put the player's box so that its leading pixel along the look is `edge`.
      const int32_t along = forward ? edge : edge - (horizontal ? 9 : 7);
      if (horizontal)
        playerAt(along, 102);
      else
        playerAt(115, along);
    };
    place(inside);
    EXPECT_TRUE(actor.canSeePlayer(8));
    place(outside);
    EXPECT_FALSE(actor.canSeePlayer(8));
  }
}

TEST_F(ActorTest, SightBandIsSixteenPixelsThick) {
  build({});
  Dummy actor(&game, stage, 120, 106);
  actor.direction = Right;
  // Band rows 98..113 (centre 106 - 8, 16 high); the box is 8 high.
  struct Case {
    int32_t y;
    bool seen;
  };
  for (const Case& c : std::vector<Case>{{91, true}, {90, false}, {113, true}, {114, false}, {122, false}}) {
    SCOPED_TRACE(c.y);
    playerAt(180, c.y);
    EXPECT_EQ(actor.canSeePlayer(8), c.seen);
  }
}

TEST_F(ActorTest, WallInOwnTileLimitsSightToThatTile) {
  build({{7, 6}});
  Dummy actor(&game, stage, 120, 106);
  actor.direction = Right;
  playerAt(127 - 9, 102);
  EXPECT_TRUE(actor.canSeePlayer(8)) << "band ends at the far edge of its own tile, x 127";
  playerAt(128, 102);
  EXPECT_FALSE(actor.canSeePlayer(8));
}

TEST_F(ActorTest, PlayerNeverLooksForItself) {
  build({});
  Player* player = stage->player();
  player->direction = Right;
  EXPECT_FALSE(player->canSeePlayer(8));
  EXPECT_FALSE(player->playerWithin(100));
  player->direction = Left;
  player->facePlayer();
  EXPECT_EQ(player->direction, Left);
}

TEST_F(ActorTest, RangeSquareAndFacing) {
  build({});
  Dummy actor(&game, stage, 120, 104);  // box (115, 100), centre (120, 104)
  struct Case {
    int32_t x, y;
    bool withinOne;
    int32_t facing;
  };
  const Case cases[] = {
      {135, 100, true, Right},  // box x 135..144 touches the square's last column 135
      {136, 100, false, Right}, {95, 100, true, Left},  {94, 100, false, Left},
      {115, 120, false, Down},  {115, 119, true, Down}, {125, 90, true, Up},  // |dx| = |dy| goes vertical
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    playerAt(c.x, c.y);
    EXPECT_EQ(actor.playerWithin(1), c.withinOne);
    actor.facePlayer();
    EXPECT_EQ(actor.direction, c.facing);
  }
}

TEST_F(ActorTest, BulletSearchTakesTheFirstOfTheRightSideInListOrder) {
  build({});
  Dummy actor(&game, stage, 120, 104);  // body (115 + 2, 100 + 9, 12, 16)
  auto fire = [&](int32_t x, int32_t y, bool fromPlayer) {
    stage->entities().push_back(std::make_unique<Bullet>(&game, stage, x, y, 0, 0, fromPlayer, false, false));
    return static_cast<Bullet*>(stage->entities().back().get());
  };
  Bullet* enemy = fire(120, 112, false);
  Bullet* away = fire(10, 10, true);
  Bullet* first = fire(118, 110, true);
  Bullet* second = fire(124, 120, true);
  EXPECT_EQ(actor.takeHitBullet(true), first);
  EXPECT_TRUE(first->finished);
  EXPECT_FALSE(second->finished);
  EXPECT_EQ(actor.takeHitBullet(true), second) << "a taken bullet is never taken again";
  EXPECT_EQ(actor.takeHitBullet(true), nullptr);
  EXPECT_FALSE(enemy->finished) << "the other side's bullets pass";
  EXPECT_FALSE(away->finished);
  EXPECT_EQ(actor.takeHitBullet(false), enemy);
}

TEST_F(ActorTest, KnockbackDecaysByThePercentTruncating) {
  build({});
  Dummy actor(&game, stage, 120, 104);
  struct Case {
    int32_t start, percent;
    std::vector<int32_t> pushes;
  };
  const Case cases[] = {
      {32, 90, {32, 28, 25, 22, 19, 17}},
      {9, 90, {9, 8, 7, 6, 5, 4}},
      {1, 90, {1, 0, 0}},
      {-32, 60, {-32, -19, -11, -6, -3, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    actor.knockback = {c.start, -c.start, 0, 0};
    for (int32_t expected : c.pushes) {
      actor.vel = {0, 0, 0, 0};
      actor.applyKnockback(c.percent);
      EXPECT_EQ(actor.vel.x, expected);
      EXPECT_EQ(actor.vel.y, -expected);
    }
  }
}

TEST_F(ActorTest, ShootAppendsACentredBulletAndSoundsWhenAsked) {
  build({});
  FrameTrace trace;
  game.setTrace(&trace);
  Dummy actor(&game, stage, 120, 104);
  actor.shoot(50, 60, 48, 0, {.fromPlayer = true, .heavy = true, .fireSound = true, .impactSound = false});
  actor.shoot(70, 80, 0, -32, {.fromPlayer = false, .heavy = false, .fireSound = false, .impactSound = true});
  game.setTrace(nullptr);
  ASSERT_EQ(stage->entities().bullets().size(), 2u);
  const Bullet& a = *stage->entities().bullets()[0];
  EXPECT_EQ(a.box.x, 48);
  EXPECT_EQ(a.box.y, 58);
  EXPECT_EQ(a.vel.x, 48);
  EXPECT_TRUE(a.fromPlayer);
  EXPECT_TRUE(a.heavy);
  EXPECT_FALSE(a.impactSound);
  EXPECT_EQ(stage->entities().back().get(), stage->entities().bullets()[1]);
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundFire});
}

TEST_F(ActorTest, BloodAndExplosionsScatterAroundTheCentreXFirst) {
  build({});
  Dummy actor(&game, stage, 120, 104);  // centre (120, 104)
  for (int seed : {1, 77, 4242}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    const int32_t dx = std::rand() % 8 - 4;
    const int32_t dy = std::rand() % 8 - 4;
    Random::seed(seed);
    actor.spawnBlood(true, -12);
    auto* blood = dynamic_cast<Blood*>(stage->entities().back().get());
    ASSERT_NE(blood, nullptr);
    const SDL_Rect at = rectCenter(blood->box);
    EXPECT_EQ(at.x, 120 + dx);
    EXPECT_EQ(at.y, 104 - 12 + dy);
    EXPECT_TRUE(blood->variant);
    Random::seed(seed);
    actor.spawnExplosion(2, 5);
    auto* explosion = dynamic_cast<Explosion*>(stage->entities().back().get());
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(rectCenter(explosion->box).x, 120 + dx);
    EXPECT_EQ(rectCenter(explosion->box).y, 104 + 5 + dy);
    EXPECT_EQ(explosion->chain, 2);
  }
}

}  // namespace
