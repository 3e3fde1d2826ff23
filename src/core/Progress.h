#pragma once
#include <array>
#include <cstdint>

// The player's progress through one game. Scenes and entities read and write
// it directly; Game resets it for a new game and for another try.
struct Progress {
  int32_t health = 3;
  int32_t maxHealth = 3;
  int32_t lives = 2;
  int32_t stageScore = 0;
  int32_t bankedScore = 0;
  int32_t playSeconds = 0;
  int32_t ammo = 20;
  int32_t weaponAmmo = 0;
  int32_t weaponKind = 0;  // a WeaponKind (info/WeaponInfo.h)
  std::array<uint8_t, 16> stageCleared{};
};
