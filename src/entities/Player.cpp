/*
 * Runs the player each frame: when dead, it plays the death row and keeps asking for game over; in
 * cooldown, it holds a firing or recovery pose; otherwise it reads controls and may fire. Then
 * step, takeHits and draw run in that order. The basic gun spends progress.ammo, while a held
 * weapon spends weaponAmmo.
 */
#include "entities/Player.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "entities/Bullet.h"
#include "info/AudioIds.h"
#include "info/SpriteCells.h"
#include "info/WeaponInfo.h"
#include "stage/Stage.h"

namespace {

constexpr int32_t BasicCooldown = 20;
constexpr int32_t EmptyCooldown = 17;
// The basic gun and the short-pose weapons show the firing pose while the
// cooldown is above this, then the recovery pose.
constexpr int32_t FiringPoseAbove = 17;
// Long-pose weapons keep the firing pose while cooldown is above 2.
constexpr int32_t LongPoseAbove = 2;
constexpr int32_t FiringPose = 4;
constexpr int32_t RecoveryPose = 5;
constexpr int32_t LastWalkFrame = 3;
constexpr int32_t WalkFramePeriod = 8;
constexpr int32_t LargeGunColumns = 6;
constexpr int32_t DeathRow = 4;
constexpr int32_t WalkSpeed = 16;
constexpr int32_t ShotSpeed = 48;
constexpr int32_t PelletSpread = 8;
constexpr int32_t RifleJitter = 9;  // Random::next() % 9 - 4: -4 to 4
constexpr int32_t KnockbackPercent = 90;
constexpr int32_t HurtFrames = 60;

// The death row's column for the value of hurtTimer.
struct DeathFrame {
  int32_t above;
  int32_t column;
};
// The first entry whose threshold hurtTimer exceeds wins: 57 gives column 0, 50 gives column 2,
// and 48 or less falls through to column 3.
constexpr DeathFrame DeathFrames[] = {{56, 0}, {52, 1}, {48, 2}};
constexpr int32_t LastDeathColumn = 3;

const WeaponInfo* heldWeapon(const Progress& progress) {
  // With no rounds left there is no weapon: the basic gun is used even though weaponKind still
  // names one.
  if (progress.weaponAmmo <= 0) return nullptr;
  return weaponInfo(progress.weaponKind);
}

}  // namespace

Player::Player(Game* game, Stage* stage, int32_t x, int32_t y) : Actor(game, stage, x, y) {
  drawOffset = {-3, -21, 0, 0};
  bodyBox = {2, 9, 12, 16};
  direction = Up;
}

bool Player::alive() const { return game->progress.health > 0; }

void Player::update() {
  const Progress& progress = game->progress;
  if (!alive()) {
    direction = DeathRow;
    frame = LastDeathColumn;
    for (const DeathFrame& step : DeathFrames) {
      if (hurtTimer > step.above) {
        frame = step.column;
        break;
      }
    }
    // Asked again every frame until the switch happens.
    if (hurtTimer == 0) game->requestScene(SceneId::GameOver, -1);
  } else if (cooldown > 0) {
    const WeaponInfo* weapon = heldWeapon(progress);
    // Example: a long-pose weapon at cooldown 10 shows the firing pose, while the basic gun at 10
    // shows recovery.
    const bool firingPose = (weapon && weapon->longPose && cooldown > LongPoseAbove) || cooldown > FiringPoseAbove;
    frame = firingPose ? FiringPose : RecoveryPose;
    cooldown -= 1;
  } else {
    readControls();
  }

  step(KnockbackPercent);

  bool visible = true;
  takeHits(visible);
  if (visible) draw();
}

void Player::readControls() {
  if (game->button(Button::Up)) vel.y -= WalkSpeed;
  if (game->button(Button::Down)) vel.y += WalkSpeed;
  if (game->button(Button::Left)) vel.x -= WalkSpeed;
  if (game->button(Button::Right)) vel.x += WalkSpeed;
  if (vel.x != 0 || vel.y != 0) {
    direction = directionOf(vel.x, vel.y);
    // Every 8th frame the walk cycles 0, 1, 2, 3, 0.
    if (game->frameCounter() % WalkFramePeriod == 0) frame = frame + 1 <= LastWalkFrame ? frame + 1 : 0;
    if (vel.x != 0 && vel.y != 0) {
      // Diagonals at three quarters per axis, not a full step on each.
      vel.x = vel.x * 3 / 4;
      vel.y = vel.y * 3 / 4;
    }
  }
  if (game->button(Button::Fire)) fire();
  if (game->button(Button::Start)) stage->requestPause();
}

void Player::fire() {
  Progress& progress = game->progress;
  const WeaponInfo* weapon = heldWeapon(progress);
  const SDL_Rect center = boxCenter();
  const int32_t x = center.x;
  int32_t y = center.y;
  const bool sideways = direction == Left || direction == Right;
  // Sideways shots start higher, 8 pixels for large guns and 9 otherwise; upward ones start 16
  // higher.
  if (sideways) y -= weapon && weapon->largeGun ? 8 : 9;
  if (direction == Up) y -= 16;
  const SDL_Rect v = directionVector(direction, ShotSpeed);

  if (!weapon) {
    if (progress.ammo <= 0) {
      // The empty gun only clicks: a pause, no bullet, no sound.
      cooldown = EmptyCooldown;
      return;
    }
    shoot(x, y, v.x, v.y, {.fromPlayer = true});
    progress.ammo -= 1;
    cooldown = BasicCooldown;
    return;
  }

  if (weapon->spread) {
    // Three pellets at i = -1, 0, 1: sideways, the y speeds are -8, 0 and 8 while x keeps the shot
    // speed, and the reverse for vertical shots.
    for (int32_t i = -1; i <= 1; ++i) {
      const int32_t vx = sideways ? v.x : PelletSpread * i;
      const int32_t vy = sideways ? PelletSpread * i : v.y;
      // Only the middle pellet sounds, on firing and on impact.
      shoot(x, y, vx, vy, {.fromPlayer = true, .fireSound = i == 0, .impactSound = i == 0});
    }
  } else {
    int32_t vx = v.x;
    int32_t vy = v.y;
    if (weapon->jitter) {
      // The jitter goes on the axis across the shot: a vertical shot (vx 0) gets vx = r.
      const int32_t r = Random::next() % RifleJitter - RifleJitter / 2;
      if (vx == 0)
        vx = r;
      else
        vy = r;
    }
    shoot(x, y, vx, vy, {.fromPlayer = true, .heavy = weapon->heavy});
  }
  // One round per trigger pull, even for a three-pellet spread.
  progress.weaponAmmo -= 1;
  cooldown = weapon->cooldown;
}

void Player::takeHits(bool& visible) {
  if (hurtTimer > 0) {
    hurtTimer -= 1;
    // Blinking while invulnerable; the dying body does not blink.
    if (hurtTimer % 2 == 1 && alive()) visible = false;
    return;
  }
  if (!alive()) return;
  Bullet* bullet = takeHitBullet(false);
  if (!bullet) return;
  game->playSound(SoundPlayerHit);
  // Knockback takes the bullet's velocity, so the push follows the shot.
  knockback = {bullet->vel.x, bullet->vel.y, 0, 0};
  game->progress.health -= 1;
  // 60 frames of invulnerability; at 0 health the same timer paces the death frames.
  hurtTimer = HurtFrames;
}

void Player::draw() const {
  const WeaponInfo* weapon = heldWeapon(game->progress);
  int32_t column = frame;
  // Large-gun poses sit 6 columns further right; the dead body uses the plain columns.
  if (weapon && weapon->largeGun && alive()) column += LargeGunColumns;
  const SpriteGrid& poses = spriteGrid(GridId::Player);
  // The row is the direction, or 4 for the death row.
  stage->drawSprite(poses.sheet, poses.cell(column, direction), {box.x + drawOffset.x, box.y + drawOffset.y, 0, 0});
}

void Player::describe(nlohmann::json& out) const {
  Actor::describe(out);
  out["hurtTimer"] = hurtTimer;
}
