#pragma once
#include "entities/Entity.h"

enum ItemKind : int32_t {
  Points100 = 0,
  Points500,
  Points1000,
  Points5000,
  Points10000,
  Points50000,
  HealthUp,
  ExtraLife,
  AmmoPack,
  RifleWeapon,
  ShotgunWeapon,
  MagnumWeapon,
  MaxHealthUp,
  Keycard,
  SuperShotgunWeapon,
};
constexpr int32_t ItemKindCount = 15;

// A pick-up lying on its cell. Touching it applies its effect to the progress
// record; a collected item erases its spawn cell so it stays gone for the
// rest of the visit.
class Item : public Entity {
 public:
  int32_t kind;

  Item(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind);
  void update() override;
  const char* typeName() const override { return "Item"; }
  void describe(nlohmann::json& out) const override;

 private:
  // Applies the effect; false when the item must stay where it is.
  bool collect();
};
