#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class Ending : public Scene {
 public:
  explicit Ending(Game* game);
  ~Ending() override;
  void update() override;
  const char* name() const override { return "Ending"; }
};
