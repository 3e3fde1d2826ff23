// Combat as the stage plays it over many frames: erased enemies stay gone
// across screen changes, the harness shows every combat entity with its own
// fields, and a recorded fight replays identically.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "core/Geometry.h"
#include "entities/Blood.h"
#include "entities/Bullet.h"
#include "entities/Cannon.h"
#include "entities/Explosion.h"
#include "entities/HitEffect.h"
#include "entities/Sentinel.h"
#include "entities/Soldier.h"
#include "entities/Target.h"

namespace {

TEST(CombatStage, ErasedEnemyStaysGoneWhenItsScreenIsEnteredAgain) {
  // Two screens, with the player starting on screen 0 next to a target, a soldier and a cannon.
  CombatStage world(2);
  world.spawn(2, 6, CombatStage::PlayerStart);
  world.spawn(8, 6, 20);   // target, to be destroyed
  world.spawn(8, 9, 8);    // soldier, to be shot in the back
  world.spawn(12, 1, 18);  // cannon, left alone
  ASSERT_NO_FATAL_FAILURE(world.enter());

  // Six one-pixel-a-frame bullets, fired one frame apart onto the target's centre at (136, 104).
  // That is enough to destroy it.
  for (int i = 0; i < 6; ++i) {
    world.playerShot(136, 104, 0, 16);
    world.frame();
  }
  // Three pixels a frame downwards from above, so it reaches the soldier at cell (8, 9) from
  // behind.
  world.playerShot(136, 130, 0, 48);  // onto the soldier's back
  world.frames(80);
  EXPECT_EQ(world.first<Target>(), nullptr);
  EXPECT_EQ(world.first<Soldier>(), nullptr);
  ASSERT_NE(world.first<Cannon>(), nullptr);
  const int score = world.game().progress.stageScore;
  // The score is the sum of the two kills, and the cannon earns nothing.
  EXPECT_EQ(score, 500 + 200);

  // At box x 246, the box's right edge sits on the map's last pixel column. One frame is enough to
  // switch to screen 1, where screen 0's cannon is not present.
  world.placePlayer(246, 100);  // through the right edge
  world.frame();
  ASSERT_EQ(world.stage()->currentScreen(), 1);
  EXPECT_EQ(world.first<Cannon>(), nullptr);
  world.placePlayer(0, 100);  // and back through the left edge
  world.frame();
  ASSERT_EQ(world.stage()->currentScreen(), 0);
  EXPECT_EQ(world.first<Target>(), nullptr);
  EXPECT_EQ(world.first<Soldier>(), nullptr);
  EXPECT_NE(world.first<Cannon>(), nullptr) << "what was not destroyed comes back";
  // Re-entering the screen brings back no destroyed enemy and awards no score again.
  EXPECT_EQ(world.game().progress.stageScore, score);
}

TEST(CombatStage, EveryEntityDescribesItsOwnFields) {
  CombatStage world;
  world.spawn(0, 0, CombatStage::PlayerStart);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  Game* game = &world.game();
  Stage* stage = world.stage();

  struct Case {
    std::unique_ptr<Entity> entity;
    const char* type;
    std::vector<const char*> fields;
  };
  // Each entity is built directly, without being added to the stage, and describe is called on it
  // through the base Entity pointer.
  Case cases[] = {
      {std::make_unique<Soldier>(game, stage, 40, 40, 3),
       "Soldier",
       {"knockback", "direction", "kind", "health", "alerted", "alertTimer", "burst", "hurtTimer", "deathTimer",
        "waypoints", "waypointIndex", "waypointTimer"}},
      {std::make_unique<Sentinel>(game, stage, 40, 40, true),
       "Sentinel",
       {"bodyBox", "cooldown", "elite", "health", "moveTimer", "cycles", "hurtTimer"}},
      {std::make_unique<Cannon>(game, stage, 40, 40, false), "Cannon", {"frame", "elite", "health", "fireTimer"}},
      {std::make_unique<Target>(game, stage, 40, 40), "Target", {"box", "health"}},
      {std::make_unique<Bullet>(game, stage, 40, 40, 48, 0, true, true, false),
       "Bullet",
       {"pos", "vel", "age", "fromPlayer", "heavy", "impactSound"}},
      {std::make_unique<HitEffect>(game, stage, 40, 40), "HitEffect", {"finished", "count"}},
      {std::make_unique<Blood>(game, stage, 40, 40, true), "Blood", {"id", "count", "variant"}},
      {std::make_unique<Explosion>(game, stage, 40, 40, 2), "Explosion", {"box", "count", "drift", "chain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    nlohmann::json out = nlohmann::json::object();
    c.entity->describe(out);
    EXPECT_EQ(out.value("type", ""), c.type);
    for (const char* field : c.fields) EXPECT_TRUE(out.contains(field)) << field;
  }
  nlohmann::json soldier = nlohmann::json::object();
  cases[0].entity->describe(soldier);
  // A fresh soldier reports its starting health of 8, and -1 for waypointIndex because no path was
  // given.
  EXPECT_EQ(soldier["health"], 8);
  EXPECT_EQ(soldier["waypointIndex"], -1);
  nlohmann::json bullet = nlohmann::json::object();
  cases[4].entity->describe(bullet);
  // The bullet's constructor flags show up as heavy true and impactSound false.
  EXPECT_EQ(bullet["heavy"], true);
  EXPECT_EQ(bullet["impactSound"], false);
}

std::string runReplay(const std::string& arguments) {
  // stderr is merged into stdout so that the replay tool's messages reach the failure text.
  const std::string command = std::string(VARNEL_BINARY_DIR) + "/varnel-replay " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  // A run that did not exit normally with status 0 gets its raw status appended, so the output
  // itself marks the failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "\nexit status " + std::to_string(status);
  return output;
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, which the caller's ASSERT_FALSE catches.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CombatStage, RecordedFightReplaysIdentically) {
  // Every enemy kind on one screen, and a player who walks and shoots.
  CombatStage world;
  world.spawn(7, 11, CombatStage::PlayerStart);
  world.spawn(15, 12, CombatStage::AlertZone);
  // Kinds 8..12 stand on row 2 at columns 2, 5, 8, 11 and 14. The path is set on cell (2, 2), the
  // first of them.
  for (int kind = 0; kind < 5; ++kind) world.spawn(2 + 3 * kind, 2, static_cast<uint8_t>(8 + kind));
  world.path(2, 2, {Down, Down, Up, Up});
  world.spawn(3, 6, 16);
  world.spawn(12, 6, 17);
  world.spawn(1, 9, 18);
  world.spawn(14, 9, 19);
  world.spawn(7, 6, 20);
  ASSERT_NO_FATAL_FAILURE(world.enter());
  // The replay tool gets the working directory as its root, and the input log and both state files
  // are written there.
  const std::string root = std::filesystem::current_path().string();
  {
    std::ofstream log(root + "/fight.log");
    log << "....F....*40\n..L.F....*30\n...RF....*60\nU...F....*40\n....F....*130\n";
  }
  const std::string arguments = "--root " + root + " --input " + root + "/fight.log --start stage:0 --frames 320";
  // Two runs with the same arguments and different state files. Byte-for-byte equal output is what
  // shows the replay is deterministic.
  const std::string first = runReplay(arguments + " --state " + root + "/a.jsonl");
  const std::string second = runReplay(arguments + " --state " + root + "/b.jsonl");
  const std::string a = readFile(root + "/a.jsonl");
  ASSERT_FALSE(a.empty()) << first;
  EXPECT_EQ(a, readFile(root + "/b.jsonl")) << second;

  // The fight happened: the state shows each class with its own fields.
  std::istringstream lines(a);
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json state = nlohmann::json::parse(line);
    // Lines with no entities object are skipped.
    if (!state["state"].contains("entities")) continue;
    for (const nlohmann::json& entity : state["state"]["entities"]) seen.insert(entity.value("type", ""));
  }
  // Only these six types are required; blood and explosions need not appear in this fight.
  for (const char* type : {"Soldier", "Sentinel", "Cannon", "Target", "Bullet", "HitEffect"})
    EXPECT_TRUE(seen.count(type)) << type;
}

}  // namespace
