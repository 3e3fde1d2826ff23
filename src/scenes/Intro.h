#pragma once
#include "scenes/StoryPages.h"

// The back-story between the title and the world map: six pages under three
// pictures. Start skips it.
class Intro : public StoryPages {
 public:
  explicit Intro(Game* game);
  const char* name() const override { return "Intro"; }
};
