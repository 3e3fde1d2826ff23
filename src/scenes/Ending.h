#pragma once
#include "scenes/StoryPages.h"

// After the last stage: five pages of the escape under three pictures, four
// pages of credits, then the results. It cannot be skipped, only paged.
class Ending : public StoryPages {
 public:
  explicit Ending(Game* game);
  const char* name() const override { return "Ending"; }
};
