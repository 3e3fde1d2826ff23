#pragma once
#include <vector>

#include "entities/Actor.h"

// The main enemy: a guard that walks its patrol route, is surprised when it
// notices the player, raises the screen's alert and from then on hunts.
// The five kinds differ only by the numbers of their table.
class Soldier : public Actor {
 public:
  int32_t kind;
  int32_t health;
  bool alerted = false;
  // Surprise countdown: 20 on noticing the player, 10 after a wound.
  int32_t alertTimer = 0;
  // Repeat volleys already fired in the current burst.
  int32_t burst = 0;
  int32_t hurtTimer = 0;
  int32_t deathTimer = 0;
  // Step bytes: 0..3 walk one tile that way, 4..255 stand facing (byte & 3).
  std::vector<uint8_t> waypoints;
  int32_t waypointIndex = -1;
  int32_t waypointTimer = 0;

  // kind 0..4 (spawn code - 8).
  Soldier(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind);
  void addWaypoint(uint8_t step);
  void update() override;
  const char* typeName() const override { return "Soldier"; }
  void describe(nlohmann::json& out) const override;

 private:
  void behave();
  void die();
  void shootVolley();
  void chooseHuntDirection();
  void hunt();
  void beSurprised();
  void patrol();
  void takeHit();
  void move();
  void draw();
  void advanceWalkFrame();
};
