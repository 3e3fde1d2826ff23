#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class Title : public Scene {
 public:
  explicit Title(Game* game);
  ~Title() override;
  void update() override;
  const char* name() const override { return "Title"; }
};
