#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class Results : public Scene {
 public:
  explicit Results(Game* game);
  ~Results() override;
  void update() override;
  const char* name() const override { return "Results"; }
};
