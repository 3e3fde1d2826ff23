#pragma once
#include <cstdint>

#include "core/Scene.h"

// The close of a finished game: the score counts up to its rank, then the
// play time to its medal, then the reward the rank earns. Start begins a
// new game at the title.
class Results : public Scene {
 public:
  explicit Results(Game* game);
  ~Results() override;
  void update() override;
  const char* name() const override { return "Results"; }
  void describe(nlohmann::json& out) const override;

  int32_t shownScore() const { return shownScore_; }
  int32_t shownSeconds() const { return shownSeconds_; }
  int32_t phaseFrames() const { return phaseFrames_; }

  enum class Reward { None, Code, Settings };

 private:
  Reward updateScore();
  void updateTime(Reward reward);
  void drawReward(Reward reward);

  int32_t shownScore_ = 0;
  int32_t shownSeconds_ = 0;
  // Frames since the score was complete; orders the time and the reward.
  int32_t phaseFrames_ = 0;
};
