#pragma once
#include "core/Scene.h"

// Placeholder until this scene is built: a black screen.
class Map : public Scene {
 public:
  explicit Map(Game* game);
  ~Map() override;
  void update() override;
  const char* name() const override { return "Map"; }
};
