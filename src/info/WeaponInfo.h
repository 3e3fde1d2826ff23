#pragma once
#include <cstdint>
#include <iterator>

enum WeaponKind : int32_t { Rifle = 0, Shotgun = 1, Magnum = 2, SuperShotgun = 3 };

// The special weapons, by WeaponKind: how the player fires them, what the
// status bar calls them and how many rounds their pick-up holds.
struct WeaponInfo {
  int32_t cooldown;
  bool spread;  // three pellets across the line of fire
  bool jitter;  // the single shot wanders sideways a little
  bool heavy;
  bool largeGun;  // drawn with the large gun, and held higher
  bool longPose;  // keeps the firing pose until the last two frames of cooldown
  const char* name;
  int32_t rounds;
};

constexpr WeaponInfo Weapons[] = {
    {5, false, true, false, true, true, "RIFLE", 30},      // Rifle
    {20, true, false, false, true, false, "SHOTGUN", 12},  // Shotgun
    {20, false, false, true, false, false, "MAGNUM", 6},   // Magnum
    {5, true, false, false, true, true, "SUPER SG", 999},  // SuperShotgun
};
constexpr int32_t WeaponCount = static_cast<int32_t>(std::size(Weapons));
static_assert(WeaponCount == SuperShotgun + 1);

constexpr const WeaponInfo* weaponInfo(int32_t kind) {
  return kind >= 0 && kind < WeaponCount ? &Weapons[kind] : nullptr;
}
