// What the replay harness sees of each interactive object: its class name,
// its own field beside the common ones, and whether it carries its cell id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "info/SpawnInfo.h"
#include "support/ObjectStage.h"

namespace {

using namespace objects;

class Describe : public ObjectStage {};

TEST_F(Describe, EachObjectAddsItsOwnField) {
  const struct Case {
    int code;
    const char* type;
    const char* field;
    nlohmann::json value;
  } cases[] = {
      {spawn_code::MapExit, "Exit", "clearsStage", false},
      {spawn_code::ClearingExit, "Exit", "clearsStage", true},
      {24 + 13, "Item", "kind", 13},
      {spawn_code::GateSwitch, "GateSwitch", "activated", false},
      {spawn_code::LaserSwitch, "LaserSwitch", "activated", false},
      {spawn_code::Scanner, "Scanner", "activated", false},
      {40 + 6, "Message", "kind", 6},
  };
  const Cell at{5, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    StageScreen screen = floorScreen();
    put(screen, at, static_cast<uint8_t>(c.code));
    build(0, {screen});
    const nlohmann::json entities = stageState()["entities"];
    ASSERT_EQ(entities.size(), 1u);
    const nlohmann::json& entity = entities[0];
    EXPECT_EQ(entity["type"], c.type);
    EXPECT_EQ(entity[c.field], c.value);
    // Things collected for good keep their cell id, the rest none.
    const int cellId = 16 * at.row + at.column;
    EXPECT_EQ(entity["id"], spawnInfo(c.code).keepsCellId ? cellId : -1);
    EXPECT_EQ(entity["box"], nlohmann::json::array({16 * at.column, 16 * at.row, 16, 16}));
  }
}

}  // namespace
