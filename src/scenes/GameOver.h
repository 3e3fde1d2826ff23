#pragma once
#include <cstdint>

#include "core/Scene.h"

// After a death: while lives remain, CONTINUE (the same stage again) or BACK
// TO MAP, each costing a life; with none left, GAME OVER and a new game.
class GameOver : public Scene {
 public:
  explicit GameOver(Game* game);
  ~GameOver() override;
  void update() override;
  const char* name() const override { return "GameOver"; }
  void describe(nlohmann::json& out) const override;

  int32_t selection() const { return selection_; }
  bool menuLatch() const { return menuLatch_; }

 private:
  void updateMenu();
  void updateFinal();

  int32_t selection_ = 0;  // 0 CONTINUE, 1 BACK TO MAP
  // Set by a menu move until Up, Down and Select are all released, so that
  // holding a button moves the cursor once.
  bool menuLatch_ = false;
};
