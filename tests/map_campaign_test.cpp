// The campaign on the real world map (data/stages/map.dat as built): from the
// walker's start, with the stages before it cleared, a player walking the
// paths reaches every stage in turn; the gates hold the acts apart.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Game.h"
#include "scenes/Map.h"

namespace {

// From the start (bottom left) to the avenue crossing, stage 2's flag.
const std::string ToCrossing = "URRRRRRRUUUUU";

struct Walk {
  int stage;            // the stage the walk must enter
  std::string cleared;  // stageCleared, stage 0 first
  std::string moves;    // U, D, L, R: one cell each
};

const Walk Walks[] = {
    {0, "0000000000000000", "URRRRRRRU"},
    {1, "1000000000000000", "URRRRRRRUUU"},
    {2, "1100000000000000", ToCrossing},
    {3, "1110000000000000", ToCrossing + "LL"},
    {4, "1111000000000000", ToCrossing + "RRRRDD"},
    {5, "1111100000000000", ToCrossing + "RRRU"},
    {6, "1111110000000000", ToCrossing + "LLLLLLLU"},
    {7, "1111111000000000", ToCrossing + "LLLLLLLLUURRU"},
    {8, "1111111100000000", ToCrossing + "RRRRRU"},
    {9, "1111111110000000", ToCrossing + "RUU"},
    {10, "1111111111000000", ToCrossing + "RUUUUULLLLLU"},
    {11, "1111111111100000", ToCrossing + "RUUUUURR"},
    {12, "1111111111110000", ToCrossing + "RUUUUULLU"},
    {13, "1111111111111000", ToCrossing + "LLLLLLLLUURRRU"},
};

// Walks that a gate or the barricade must stop short of their stage.
const Walk Barred[] = {
    {1, "0000000000000000", "URRRRRRRUUU"},                 // stage 0's flag holds the bridge
    {4, "1100000000000000", ToCrossing + "RRRRDD"},         // stage 2's flag holds the east
    {6, "1110000000000000", ToCrossing + "LLLLLLLU"},       // the market holds the west
    {9, "1111111000000000", ToCrossing + "RUU"},            // the barricade stands until the depot is cleared
    {10, "1111111110000000", ToCrossing + "RUUUUULLLLLU"},  // the ministry holds the stairs
};

class MapCampaign : public ::testing::Test {
 protected:
  std::unique_ptr<Game> game;

  void open(const std::string& cleared) {
    game = std::make_unique<Game>();
    ASSERT_TRUE(game->started());
    for (size_t i = 0; i < cleared.size(); ++i) game->progress.stageCleared[i] = cleared[i] == '1';
    game->requestScene(SceneId::Map, -1);
    for (int i = 0; i < 30 && game->currentScene() != game->mapScene(); ++i) game->runFrame();
    ASSERT_EQ(game->currentScene(), game->mapScene());
  }

  bool stageRequested() const { return game->pendingScene() == static_cast<int>(SceneId::Stage); }

  // Walks the moves one cell at a time; stops as soon as a stage is requested.
  void walk(const std::string& moves) {
    for (char m : moves) {
      const Button b = m == 'U' ? Button::Up : m == 'D' ? Button::Down : m == 'L' ? Button::Left : Button::Right;
      game->setButton(b, true);
      game->runFrame();
      game->setButton(b, false);
      for (int i = 0; i < 17 && !stageRequested(); ++i) game->runFrame();
      if (stageRequested()) return;
    }
    for (int i = 0; i < 4 && !stageRequested(); ++i) game->runFrame();
  }

  std::string walker() {
    nlohmann::json out = nlohmann::json::object();
    game->mapScene()->describe(out);
    return out["walker"].dump();
  }
};

TEST_F(MapCampaign, EveryStageIsReachedInTurn) {
  for (const Walk& w : Walks) {
    SCOPED_TRACE("stage " + std::to_string(w.stage));
    ASSERT_NO_FATAL_FAILURE(open(w.cleared));
    walk(w.moves);
    ASSERT_TRUE(stageRequested()) << "the walk ends on the map at " << walker();
    EXPECT_EQ(game->pendingStage(), w.stage);
  }
}

TEST_F(MapCampaign, GatesHoldUntilTheirStageIsCleared) {
  for (const Walk& w : Barred) {
    SCOPED_TRACE("stage " + std::to_string(w.stage));
    ASSERT_NO_FATAL_FAILURE(open(w.cleared));
    walk(w.moves);
    EXPECT_FALSE(stageRequested() && game->pendingStage() == w.stage) << "reached past its gate";
  }
}

}  // namespace
