#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class Intro : public Scene {
 public:
  explicit Intro(Game* game);
  ~Intro() override;
  void update() override;
  const char* name() const override { return "Intro"; }
};
