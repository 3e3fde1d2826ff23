/*
 * Draws the final results screen each frame: the banked score counts up, then the play time, each
 * beeping every fifth frame while counting, and once both stand a rank, a medal and a reward
 * appear. phaseFrames_ sequences this: it climbs to TimeStartsAt while the score stands finished,
 * which starts the time, then keeps climbing while the time stands finished, and past RewardAfter
 * the reward is drawn. The rank reached by the score picks which reward is shown. Start at any
 * moment resets progress and returns to the title.
 */
#include "scenes/Results.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "info/AudioIds.h"

namespace {
// Best first: the first row whose threshold the score reaches.
struct Rank {
  int32_t minScore;
  const char* text;
  bool best;  // adds the blinking praise under the score
  Results::Reward reward;
};
// INT32_MIN as the last threshold makes D RANK match every score; e.g. 260000 misses 300000 and
// stops at A RANK.
constexpr Rank Ranks[] = {
    {300000, "S RANK", true, Results::Reward::Code},      {250000, "A RANK", false, Results::Reward::Code},
    {200000, "B RANK", false, Results::Reward::Settings}, {100000, "C RANK", false, Results::Reward::None},
    {INT32_MIN, "D RANK", false, Results::Reward::None},
};

// Fastest first: the first row whose limit the time stays below.
struct Medal {
  int32_t belowSeconds;
  const char* text;
  bool best;
};
// E.g. 500 seconds misses 300 and 480 and gets SILVER MEDAL; INT32_MAX leaves NO MEDAL for
// everything slower.
constexpr Medal Medals[] = {
    {300, "PLATINUM MEDAL", true}, {480, "GOLD MEDAL", false},     {720, "SILVER MEDAL", false},
    {1080, "BRONZE MEDAL", false}, {INT32_MAX, "NO MEDAL", false},
};

struct Line {
  int32_t cellX;
  int32_t cellY;
  const char* text;
};
constexpr Line CodeReward[] = {
    {6, 21, "START A NEW GAME AND"},
    {1, 22, "ENTER 190316 IN THE APARTMENT"},
    {7, 23, "TO FIND SECRETS..."},
};
// Drawn again in red over the same digits of the line above.
constexpr Line CodeDigits{7, 22, "190316"};
constexpr Line SettingsReward[] = {
    {5, 21, "VARNEL.CFG:"},
    {5, 22, "DEFAULTVIEW=2 TRAILS=2"},
    {5, 23, "VIOLENCE=2"},
};
constexpr Line NoReward{11, 22, "NO REWARD"};

constexpr int32_t RankColumn = 24;
constexpr int32_t ScoreRow = 12;
constexpr int32_t TimeRow = 15;
constexpr int32_t PraiseColumn = 8;
constexpr const char* Praise = "YOU'RE THE BEST!";
constexpr int32_t MedalEndColumn = 30;  // medals end in column 29

// Counting steps: big ones while far off, then small ones, then the rest.
constexpr int32_t ScoreBigStep = 1000;
constexpr int32_t ScoreSmallStep = 10;
constexpr int32_t TimeStep = 15;
constexpr int32_t BeepEvery = 5;
constexpr int32_t TimeStartsAt = 60;  // phaseFrames when the time begins counting
constexpr int32_t RewardAfter = 119;  // the reward shows once phaseFrames passes this
constexpr int32_t BlinkPeriod = 60;

const Rank& rankFor(int32_t score) {
  for (const Rank& rank : Ranks)
    if (score >= rank.minScore) return rank;
  return std::end(Ranks)[-1];
}

const Medal& medalFor(int32_t seconds) {
  for (const Medal& medal : Medals)
    if (seconds < medal.belowSeconds) return medal;
  return std::end(Medals)[-1];
}

// With a period of 60 this is on for counter values 0 to 29 of each 60 and off for 30 to 59.
bool blinkOn(const Game& game) { return game.frameCounter() % BlinkPeriod < BlinkPeriod / 2; }

void drawWhite(Game& game, const Line& line) { game.drawText(line.cellX, line.cellY, line.text, false, 255, 255, 255); }
}  // namespace

Results::Results(Game* game) : Scene(game) {}

Results::~Results() = default;

void Results::update() {
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  const Reward reward = updateScore();
  if (phaseFrames_ >= TimeStartsAt) updateTime(reward);
  // Start is tested every frame, even while the numbers are still counting.
  if (game->button(Button::Start)) {
    game->resetProgress();
    game->requestScene(SceneId::Title, -1);
  }
}

Results::Reward Results::updateScore() {
  const int32_t target = game->progress.bankedScore;
  // E.g. a target of 2345 from 0: steps of 1000 to 2000, steps of 10 up to 2340, then 2345 once
  // only 5 remain.
  const int32_t missing = target - shownScore_;
  if (missing > ScoreBigStep)
    shownScore_ += ScoreBigStep;
  else if (missing > ScoreSmallStep)
    shownScore_ += ScoreSmallStep;
  else if (missing > 0)
    shownScore_ = target;
  char text[32];
  std::snprintf(text, sizeof text, "%06i PTS", shownScore_);
  game->drawText(2, ScoreRow, text, false, 255, 255, 255);

  // missing was measured before this frame's step, so the frame that reaches the target still
  // counts as counting and the rank appears on the next frame.
  if (missing != 0) {
    if (game->frameCounter() % BeepEvery == 0) game->playSound(SoundBeep);
    return Reward::None;
  }
  // The item sound plays once, on the first frame the score stands finished.
  if (phaseFrames_ == 0) game->playSound(SoundItem);
  // Capped at TimeStartsAt, so from then on only updateTime advances it.
  if (phaseFrames_ < TimeStartsAt) phaseFrames_ += 1;
  const Rank& rank = rankFor(shownScore_);
  game->drawText(RankColumn, ScoreRow, rank.text, false, 255, 255, 255);
  if (rank.best && blinkOn(*game)) game->drawText(PraiseColumn, ScoreRow + 1, Praise, false, 255, 255, 255);
  return rank.reward;
}

void Results::updateTime(Reward reward) {
  const int32_t target = game->progress.playSeconds;
  const int32_t missing = target - shownSeconds_;
  if (missing > TimeStep)
    shownSeconds_ += TimeStep;
  else if (missing > 0)
    shownSeconds_ = target;
  char text[48];
  // E.g. 754 seconds prints "012 MIN 34 S".
  std::snprintf(text, sizeof text, "%03i MIN %02i S", shownSeconds_ / 60, shownSeconds_ % 60);
  game->drawText(2, TimeRow, text, false, 255, 255, 255);

  if (missing != 0) {
    if (game->frameCounter() % BeepEvery == 0) game->playSound(SoundBeep);
    return;
  }
  // phaseFrames_ equals TimeStartsAt only on the first frame the time stands finished, so this
  // sound plays once.
  if (phaseFrames_ == TimeStartsAt) game->playSound(SoundItem);
  phaseFrames_ += 1;
  const Medal& medal = medalFor(shownSeconds_);
  // Right-aligns the medal to end in column 29; e.g. "GOLD MEDAL" has 10 characters and starts at
  // column 20.
  const int32_t column = MedalEndColumn - static_cast<int32_t>(std::strlen(medal.text));
  game->drawText(column, TimeRow, medal.text, false, 255, 255, 255);
  if (medal.best && blinkOn(*game)) game->drawText(PraiseColumn, TimeRow + 1, Praise, false, 255, 255, 255);

  // Past RewardAfter it advances twice per frame, once above and once here, and the sound plays
  // only at RewardAfter + 1.
  if (phaseFrames_ > RewardAfter) {
    if (phaseFrames_ == RewardAfter + 1) game->playSound(SoundItem);
    phaseFrames_ += 1;
    drawReward(reward);
  }
}

void Results::drawReward(Reward reward) {
  switch (reward) {
    case Reward::Code:
      for (const Line& line : CodeReward) drawWhite(*game, line);
      // The red digits land on the white ones: "ENTER " is six cells from column 1, so the code
      // starts at column 7.
      game->drawText(CodeDigits.cellX, CodeDigits.cellY, CodeDigits.text, false, 255, 0, 0);
      break;
    case Reward::Settings:
      for (const Line& line : SettingsReward) drawWhite(*game, line);
      break;
    case Reward::None: drawWhite(*game, NoReward); break;
  }
}

void Results::describe(nlohmann::json& out) const {
  out["shownScore"] = shownScore_;
  out["shownSeconds"] = shownSeconds_;
  out["phaseFrames"] = phaseFrames_;
}
