// A whole visit as a player makes it: walk the map to a stage, finish it one
// of the four ways, come back to the walker where it stood, and find the path
// the stage held shut open.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Game.h"
#include "scenes/Map.h"
#include "stage/MapFile.h"
#include "stage/Stage.h"
#include "stage/StageFile.h"
#include "support/ScratchData.h"

namespace {

struct Way {
  const char* name;
  uint8_t spawnCode;  // put in the player's path, straight up from the start
  EndState endState;
};
constexpr Way Ways[] = {
    {"clearing exit", 3, EndState::Cleared},
    {"max-health item", 24 + 12, EndState::MaxHealth},
    {"keycard", 24 + 13, EndState::Keycard},
    {"main gate switch", 50, EndState::GateOpened},
};

class MapJourney : public ::testing::TestWithParam<Way> {
 protected:
  ScratchData data;
  std::unique_ptr<Game> game;

  void SetUp() override {
    // The map: stage 0's marker, which holds the way north until the stage
    // is cleared, one step right of the start.
    MapFile map;
    map.at(MapFile::Marker, 3, 6) = MapFile::StartMarker;
    map.at(MapFile::Marker, 4, 6) = 8;
    std::string error;
    ASSERT_TRUE(map.write(data.mapPath().string(), error)) << error;

    StageScreen screen;
    screen.base.fill(1);
    screen.spawn[StageScreen::index(2, 10)] = 1;
    screen.spawn[StageScreen::index(2, 4)] = GetParam().spawnCode;
    StageFile stage;
    stage.name = "journey";
    stage.screens.push_back(screen);
    ASSERT_TRUE(stage.write(data.stagePath(0).string(), error)) << error;

    game = std::make_unique<Game>();
    ASSERT_TRUE(game->started());
    game->requestScene(SceneId::Map, -1);
    runUntil([this] { return game->pendingScene() == 0; }, 30);
  }

  void hold(Button b, bool held) { game->setButton(b, held); }

  template <class Done>
  bool runUntil(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->runFrame();
    }
    return done();
  }

  bool showing(const char* scene) {
    return game->pendingScene() == 0 && std::string(game->currentScene()->name()) == scene;
  }

  const Map& map() { return *static_cast<const Map*>(game->mapScene()); }
};

TEST_P(MapJourney, FinishAStageAndComeBackToAnOpenedPath) {
  ASSERT_TRUE(showing("Map"));
  hold(Button::Right, true);
  game->runFrame();
  hold(Button::Right, false);
  ASSERT_TRUE(runUntil([this] { return showing("Stage"); }, 60)) << "arriving on the marker enters stage 0";

  auto& stage = *static_cast<Stage*>(game->currentScene());
  EXPECT_EQ(stage.stageNumber(), 0);
  hold(Button::Up, true);
  ASSERT_TRUE(runUntil([&stage] { return stage.endState() != EndState::None; }, 200))
      << "walking up reaches the object";
  EXPECT_EQ(stage.endState(), GetParam().endState);
  hold(Button::Up, false);

  ASSERT_TRUE(runUntil([this] { return showing("Map"); }, 260));
  EXPECT_EQ(game->progress.stageCleared[0], 1);
  EXPECT_EQ(map().walkerPosition().x, 64) << "the walker stands where it was";
  EXPECT_EQ(map().walkerPosition().y, 96);

  // The gate on stage 0's marker lets the walker north now.
  hold(Button::Up, true);
  game->runFrame();
  hold(Button::Up, false);
  nlohmann::json state = nlohmann::json::object();
  map().describe(state);
  EXPECT_EQ(state["stepTimer"], 15);
  EXPECT_EQ(map().walkerPosition().y, 95);
}

INSTANTIATE_TEST_SUITE_P(EachWayToFinish, MapJourney, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

}  // namespace
