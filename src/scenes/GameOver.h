#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class GameOver : public Scene {
 public:
  explicit GameOver(Game* game);
  ~GameOver() override;
  void update() override;
  const char* name() const override { return "GameOver"; }
};
