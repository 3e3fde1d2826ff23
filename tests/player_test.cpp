// The player: walking and facing, each weapon's bullets, cooldown poses,
// being hit, knock-back, blinking, and the death timeline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Random.h"
#include "entities/Bullet.h"
#include "info/WeaponInfo.h"
#include "stage_fixtures.h"

namespace {

using namespace fixtures;

// The player starts at cell (7, 6): foot box (115, 100, 10, 8), centre (120, 104).
constexpr int32_t StartX = 115;
constexpr int32_t StartY = 100;
// The centre is the middle of the foot box: 115 + 10 / 2 = 120 and 100 + 8 / 2 = 104. The bullet
// and hit checks below measure from it.
constexpr int32_t CentreX = 120;
constexpr int32_t CentreY = 104;

// Each test enters stage 1, written from oneScreenStage, and records sounds in trace. Members are
// destroyed in reverse order, so trace goes before game, and TearDown detaches it first.
struct PlayerTest : ::testing::Test {
  ScratchData data;
  Game game;
  FrameTrace trace;
  Stage* stage = nullptr;
  Player* player = nullptr;

  void SetUp() override {
    writeStage(data, 1, oneScreenStage());
    stage = enterStage(game, 1);
    ASSERT_NE(stage, nullptr);
    player = stage->player();
    ASSERT_NE(player, nullptr);
    game.setTrace(&trace);
  }
  void TearDown() override { game.setTrace(nullptr); }

  // A fresh start: the player in its cell, the screen emptied.
  void reset(int32_t direction = Up) {
    // The table-driven tests reuse one player across cases, so each field a case could change is
    // put back. Clearing trace lets each case check only its own sounds.
    stage->loadScreen(0);
    placePlayer(*stage, StartX, StartY);
    player->direction = direction;
    player->frame = 0;
    player->cooldown = 0;
    player->hurtTimer = 0;
    player->knockback = {0, 0, 0, 0};
    trace.clear();
  }
  std::vector<Bullet*> bullets() {
    // Bullets are collected in entity-list order. EachWeaponFiresItsBullets matches them by index
    // against its table, so this order must be the firing order, e.g. a spread's -8, 0 and +8 side
    // speeds.
    std::vector<Bullet*> found;
    for (auto& entity : stage->entities())
      if (auto* b = dynamic_cast<Bullet*>(entity.get())) found.push_back(b);
    return found;
  }
  Bullet* enemyBulletAt(int32_t x, int32_t y, int32_t vx, int32_t vy) {
    // The stage's entity list owns the bullet. The returned pointer stays usable while the bullet
    // remains in that list, which the hit tests rely on when they move it or read finished.
    stage->entities().push_back(std::make_unique<Bullet>(&game, stage, x, y, vx, vy, false, false, false));
    return static_cast<Bullet*>(stage->entities().back().get());
  }
};

// Walking straight moves 16 fine units a frame and a diagonal moves 12 on each axis. Opposite
// buttons cancel each other, a diagonal faces its vertical direction, and with no net movement the
// facing set by reset (Up) is kept.
TEST_F(PlayerTest, WalkingSpeedFacingAndCancelling) {
  struct Case {
    std::initializer_list<Button> held;
    int32_t dx, dy;
    int32_t direction;
  };
  const Case cases[] = {
      {{Button::Right}, 16, 0, Right},
      {{Button::Left}, -16, 0, Left},
      {{Button::Down}, 0, 16, Down},
      {{Button::Up, Button::Right}, 12, -12, Up},
      {{Button::Down, Button::Left}, -12, 12, Down},
      {{Button::Left, Button::Right}, 0, 0, Up},
      {{Button::Left, Button::Right, Button::Down}, 0, 16, Down},
      {{Button::Up, Button::Down, Button::Left}, -16, 0, Left},
      {{}, 0, 0, Up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    reset(Up);
    holdOnly(game, c.held);
    // Three frames show that the step is the same every frame. box.x equal to pos.x / 16 shows
    // that box follows pos at 16 fine units a pixel, and vel.x staying 0 shows that walking moves
    // pos without velocity.
    for (int frame = 1; frame <= 3; ++frame) {
      const SDL_Rect before = player->pos;
      player->update();
      EXPECT_EQ(player->pos.x - before.x, c.dx);
      EXPECT_EQ(player->pos.y - before.y, c.dy);
      EXPECT_EQ(player->box.x, player->pos.x / 16);
      EXPECT_EQ(player->vel.x, 0);
    }
    EXPECT_EQ(player->direction, c.direction);
  }
}

// Any 40 consecutive counter values hold exactly five multiples of 8, giving the five changes
// expected: the first drops the leftover pose 5 to 0, then the pose goes 1, 2, 3 and back to 0.
TEST_F(PlayerTest, WalkFrameAdvancesEveryEighthFrameAndWrapsAfterThree) {
  reset();
  player->frame = 5;  // a firing pose left over
  holdOnly(game, {Button::Right});
  std::vector<int32_t> changes;
  for (int i = 0; i < 40; ++i) {
    const int32_t counter = game.frameCounter();
    const int32_t before = player->frame;
    game.runFrame();
    if (player->frame != before) {
      EXPECT_EQ(counter % 8, 0);
      changes.push_back(player->frame);
    }
  }
  EXPECT_EQ(changes, (std::vector<int32_t>{0, 1, 2, 3, 0}));
}

TEST_F(PlayerTest, EachWeaponFiresItsBullets) {
  struct Shot {
    int32_t vx, vy;
    bool heavy, impactSound;
  };
  struct Case {
    const char* what;
    int32_t weaponAmmo, weaponKind, direction;
    int32_t muzzleY;  // relative to the foot box centre
    std::vector<Shot> shots;
    int32_t cooldown;
    int32_t ammoAfter, weaponAmmoAfter;
  };
  // With weaponAmmo 0 the basic gun fires whatever weaponKind says, spends ammo (20 to 19) and
  // sets cooldown 20. Otherwise one weaponAmmo is spent and ammo is left alone, e.g. the super
  // shotgun goes 9 to 8 with cooldown 5. Spreads add 8 sideways each way, and only their centre
  // bullet has the impact sound.
  const Case cases[] = {
      {"basic, left", 0, Rifle, Left, -9, {{-48, 0, false, true}}, 20, 19, 0},
      {"basic, up", 0, Rifle, Up, -16, {{0, -48, false, true}}, 20, 19, 0},
      {"basic, down", 0, Rifle, Down, 0, {{0, 48, false, true}}, 20, 19, 0},
      {"shotgun, up",
       4,
       Shotgun,
       Up,
       -16,
       {{-8, -48, false, false}, {0, -48, false, true}, {8, -48, false, false}},
       20,
       20,
       3},
      {"shotgun, right",
       4,
       Shotgun,
       Right,
       -8,
       {{48, -8, false, false}, {48, 0, false, true}, {48, 8, false, false}},
       20,
       20,
       3},
      {"magnum, right", 4, Magnum, Right, -9, {{48, 0, true, true}}, 20, 20, 3},
      {"magnum, down", 4, Magnum, Down, 0, {{0, 48, true, true}}, 20, 20, 3},
      {"super shotgun, down",
       9,
       SuperShotgun,
       Down,
       0,
       {{-8, 48, false, false}, {0, 48, false, true}, {8, 48, false, false}},
       5,
       20,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(c.direction);
    game.progress.ammo = 20;
    game.progress.weaponAmmo = c.weaponAmmo;
    game.progress.weaponKind = c.weaponKind;
    holdOnly(game, {Button::Fire});
    player->update();
    const std::vector<Bullet*> fired = bullets();
    ASSERT_EQ(fired.size(), c.shots.size());
    for (size_t i = 0; i < fired.size(); ++i) {
      SCOPED_TRACE(i);
      const Bullet& b = *fired[i];
      // x = 120 - 2 with width 4 puts the bullet's middle on the player's centre column. y applies
      // the case's muzzle height the same way, e.g. Up gives 104 - 16 - 2 = 86.
      EXPECT_EQ(b.box.x, CentreX - 2);
      EXPECT_EQ(b.box.y, CentreY + c.muzzleY - 2);
      EXPECT_EQ(b.box.w, 4);
      EXPECT_EQ(b.vel.x, c.shots[i].vx);
      EXPECT_EQ(b.vel.y, c.shots[i].vy);
      EXPECT_TRUE(b.fromPlayer);
      EXPECT_EQ(b.heavy, c.shots[i].heavy);
      EXPECT_EQ(b.impactSound, c.shots[i].impactSound);
      EXPECT_EQ(b.age, 0) << "first updated in the next frame";
    }
    EXPECT_EQ(trace.sounds, std::vector<int>{SoundFire}) << "one fire sound per shot";
    EXPECT_EQ(player->cooldown, c.cooldown);
    EXPECT_EQ(game.progress.ammo, c.ammoAfter);
    EXPECT_EQ(game.progress.weaponAmmo, c.weaponAmmoAfter);
  }
}

TEST_F(PlayerTest, RifleShotWandersByOneDraw) {
  for (int32_t direction : {Left, Up}) {
    SCOPED_TRACE(direction);
    reset(direction);
    game.progress.weaponAmmo = 1;
    game.progress.weaponKind = Rifle;
    holdOnly(game, {Button::Fire});
    // The reference draw r, in -4..4, comes from srand(1234) before Random::seed(1234), so the
    // rifle's sideways speed must equal the first draw after that seed.
    std::srand(1234);
    const int32_t r = std::rand() % 9 - 4;
    Random::seed(1234);
    player->update();
    ASSERT_EQ(bullets().size(), 1u);
    const Bullet& b = *bullets()[0];
    EXPECT_EQ(b.vel.x, direction == Left ? -48 : r);
    EXPECT_EQ(b.vel.y, direction == Left ? r : -48);
    EXPECT_EQ(b.box.y + 2, CentreY + (direction == Left ? -8 : -16)) << "the large gun is held higher";
    EXPECT_EQ(player->cooldown, 5);
    EXPECT_EQ(game.progress.weaponAmmo, 0);
    // The last round gone, the basic gun fires next.
    for (int i = 0; i < 5; ++i) player->update();
    // The five updates above run out the rifle's cooldown of 5. This one finds weaponAmmo 0, so
    // the basic gun spends ammo and sets cooldown 20.
    player->update();
    EXPECT_EQ(game.progress.ammo, 19);
    EXPECT_EQ(player->cooldown, 20);
    game.progress.ammo = 20;
  }
}

TEST_F(PlayerTest, EmptyGunClicksSilentlyAndRecoveryPosesFollowTheCooldown) {
  struct Case {
    const char* what;
    int32_t ammo, weaponAmmo, weaponKind;
    std::vector<int32_t> poses;  // the frame after each update following the shot
  };
  // poses(3, 17) gives three 4s then seventeen 5s, one entry per update while the cooldown counts
  // down. The lengths therefore add up to the cooldown: 20 for the basic gun, 5 for the rifle and
  // super shotgun.
  auto poses = [](int firing, int recovering) {
    std::vector<int32_t> out(firing, 4);
    out.insert(out.end(), recovering, 5);
    return out;
  };
  const Case cases[] = {
      {"empty basic gun", 0, 0, Rifle, poses(0, 17)},
      {"basic gun", 5, 0, Rifle, poses(3, 17)},
      {"magnum", 5, 2, Magnum, poses(3, 17)},
      {"shotgun", 5, 2, Shotgun, poses(3, 17)},
      {"rifle", 5, 2, Rifle, poses(3, 2)},
      {"super shotgun", 5, 2, SuperShotgun, poses(3, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(Right);
    game.progress.ammo = c.ammo;
    game.progress.weaponAmmo = c.weaponAmmo;
    game.progress.weaponKind = c.weaponKind;
    holdOnly(game, {Button::Fire, Button::Right});
    player->update();
    // An empty basic gun fires nothing and plays nothing, yet still sets cooldown 17 and shows
    // only the recovery pose.
    if (c.ammo == 0) {
      EXPECT_TRUE(bullets().empty());
      EXPECT_TRUE(trace.sounds.empty());
      EXPECT_EQ(player->cooldown, 17);
    }
    std::vector<int32_t> seen;
    const int32_t x = player->pos.x;
    while (player->cooldown > 0) {
      player->update();
      seen.push_back(player->frame);
    }
    EXPECT_EQ(seen, c.poses);
    EXPECT_EQ(player->pos.x, x) << "no walking while recovering";
    // Fire stays held, so the update after the cooldown ends starts another shot at once. Only
    // cases with ammo add a bullet.
    const size_t shots = bullets().size();
    player->update();
    EXPECT_GT(player->cooldown, 0) << "the next shot comes right after";
    EXPECT_EQ(bullets().size() > shots, c.ammo > 0);
  }
}

TEST_F(PlayerTest, HitKnocksBackAndLeavesSixtyFramesOfInvulnerability) {
  reset();
  game.progress.health = 3;
  holdOnly(game, {});
  Bullet* first = enemyBulletAt(118, 95, 32, 0);  // inside the body area (114, 88, 12, 16)
  Bullet* second = enemyBulletAt(118, 99, 0, 32);
  // Both bullets overlap the body, but only the first is taken this frame: health goes from 3 to
  // 2, hurtTimer becomes 60 and the push is to the right.
  player->update();
  EXPECT_TRUE(first->finished);
  EXPECT_FALSE(second->finished) << "one bullet per frame";
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundPlayerHit});
  EXPECT_EQ(game.progress.health, 2);
  EXPECT_EQ(player->hurtTimer, 60);
  EXPECT_EQ(player->knockback.x, 32);

  // The push: 32, 28, 25, 22, 19 fine units in the following frames.
  std::vector<int32_t> pushes;
  SDL_Surface* play = stage->playSurface();
  // The second bullet is kept on the body area as the player slides.
  auto onBody = [&] { second->setBox(player->box.x + 3, player->box.y - 5, 4, 4); };
  // The 59 updates bring hurtTimer from 60 down to 1. Before each one the play surface is filled
  // with (1, 2, 3), so any other colour in the 16 by 32 area at (box.x - 3, box.y - 21) means the
  // player was drawn.
  for (int i = 0; i < 59; ++i) {
    onBody();
    const int32_t x = player->pos.x;
    SDL_FillRect(play, nullptr, SDL_MapRGB(play->format, 1, 2, 3));
    player->update();
    if (i < 5) pushes.push_back(player->pos.x - x);
    bool drawn = false;
    for (int y = 0; y < 32 && !drawn; ++y)
      for (int px = 0; px < 16 && !drawn; ++px)
        drawn =
            (static_cast<uint32_t*>(play->pixels)[(player->box.y - 21 + y) * play->pitch / 4 + player->box.x - 3 + px] &
             0xFFFFFF) != (SDL_MapRGB(play->format, 1, 2, 3) & 0xFFFFFF);
    EXPECT_EQ(drawn, player->hurtTimer % 2 == 0) << "blinks; hurtTimer " << player->hurtTimer;
    EXPECT_FALSE(second->finished) << "not taken while invulnerable";
  }
  EXPECT_EQ(pushes, (std::vector<int32_t>{32, 28, 25, 22, 19}));
  EXPECT_EQ(player->hurtTimer, 1);
  onBody();
  player->update();
  EXPECT_EQ(player->hurtTimer, 0);
  EXPECT_FALSE(second->finished) << "the frame that ends the timer still takes nothing";
  onBody();
  player->update();
  EXPECT_TRUE(second->finished);
  EXPECT_EQ(game.progress.health, 1);
}

TEST_F(PlayerTest, DeathRowThenGameOverSixtyOneFramesAfterTheFatalHit) {
  reset();
  game.progress.health = 1;
  holdOnly(game, {Button::Right, Button::Fire});
  player->cooldown = 100;  // keeps it still until the hit
  enemyBulletAt(118, 95, 0, 0);
  // The first frame takes the fatal hit, leaving health 0 and hurtTimer 60, and the death timeline
  // below counts from there.
  game.runFrame();
  ASSERT_EQ(game.progress.health, 0);
  ASSERT_EQ(player->hurtTimer, 60);
  std::vector<int32_t> columns;
  const int32_t x = player->pos.x;
  enemyBulletAt(118, 95, 0, 0);
  int frames = 0;
  // The 100-frame cap ends the loop if no scene is ever requested. The frame that requests
  // GameOver is not recorded, so columns holds 60 poses: four each of 0, 1 and 2, then 48 of 3,
  // all in direction 4.
  while (game.pendingScene() == 0 && frames < 100) {
    game.runFrame();
    ++frames;
    if (game.pendingScene() == 0) {
      columns.push_back(player->frame);
      EXPECT_EQ(player->direction, 4);
    }
  }
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(game.pendingScene(), static_cast<int>(SceneId::GameOver));
  std::vector<int32_t> expected(4, 0);
  expected.insert(expected.end(), 4, 1);
  expected.insert(expected.end(), 4, 2);
  expected.insert(expected.end(), 48, 3);
  EXPECT_EQ(columns, expected);
  EXPECT_EQ(player->pos.x, x) << "no input is read while dying";
  EXPECT_EQ(game.progress.health, 0) << "no bullet is taken while dying";
}

TEST_F(PlayerTest, StartRequestsThePause) {
  reset();
  holdOnly(game, {Button::Start});
  player->update();
  EXPECT_TRUE(stage->paused());
  EXPECT_EQ(trace.sounds, std::vector<int>{SoundItem});
}

}  // namespace
