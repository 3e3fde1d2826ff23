// The replay harness: its input log, and the real binaries run the way CI and
// other tools run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "replay/InputLog.h"
#include "support/ScratchData.h"

namespace {

TEST(InputLog, ReadsColumnsCommentsAndRepeats) {
  InputLog log;
  std::string error;
  ASSERT_TRUE(log.parse("# title, then start\n.........*3\n.......T.\r\nU...F....  *2\n\n", "t.log", error)) << error;
  EXPECT_EQ(log.frameCount(), 6);
  EXPECT_EQ(InputLog::format(log.at(0)), ".........");
  EXPECT_EQ(InputLog::format(log.at(2)), ".........");
  EXPECT_EQ(InputLog::format(log.at(3)), ".......T.");
  EXPECT_EQ(InputLog::format(log.at(4)), "U...F....");
  EXPECT_EQ(InputLog::format(log.at(5)), "U...F....");
  EXPECT_EQ(InputLog::format(log.at(6)), ".........") << "past the end nothing is held";
  EXPECT_EQ(InputLog::format(log.at(-1)), ".........");
}

TEST(InputLog, MalformedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* errorStart;
  };
  const Case cases[] = {
      {".........\nU..\n", "x.log:2: expected nine columns"},
      {"# c\nX........\n", "x.log:2: expected 'U' or '.' in column 1"},
      {"....D....\n", "x.log:1: expected 'F' or '.' in column 5"},
      {".........*\n", "x.log:1: expected nothing or '*N'"},
      {".........*0\n", "x.log:1: repeat count must be"},
      {".........x\n", "x.log:1: expected nothing or '*N'"},
      {".........*99999999999999\n", "x.log:1: repeat count too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputLog log;
    std::string error;
    EXPECT_FALSE(log.parse(c.text, "x.log", error));
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
  }
}

struct CommandResult {
  int status;
  std::string output;
};

// Runs a command line, returning its exit status and standard output.
CommandResult runCommand(const std::string& command) {
  CommandResult run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string Replay = std::string(VARNEL_BINARY_DIR) + "/varnel-replay";

TEST(ReplayHarness, WritesOneStateLineWithEveryKeyPerFrame) {
  ScratchData data;
  const std::string state = (data.root() / "s.jsonl").string();
  const CommandResult run =
      runCommand(Replay + " --root " + data.root().string() + " --frames 120 --state " + state + " >/dev/null");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = readLines(state);
  ASSERT_EQ(lines.size(), 120u);
  for (const char* key : {"frame", "counter", "scene", "music", "sounds", "texts", "progress", "hash", "state"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(nlohmann::json::parse(lines.front()).contains(key));
    EXPECT_TRUE(nlohmann::json::parse(lines.back()).contains(key));
  }
  const auto last = nlohmann::json::parse(lines.back());
  EXPECT_EQ(last["frame"], 120);
  EXPECT_EQ(last["counter"], 120);
  EXPECT_EQ(last["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(last["progress"]["stageCleared"], "0000000000000000");
}

TEST(ReplayHarness, SameLogGivesIdenticalStateTwice) {
  ScratchData data;
  std::ofstream(data.root() / "in.log") << "# wait, press start, let go\n.........*200\n.......T.*3\n.........*300\n"
                                           "...R.....*40\n";
  std::string outputs[2];
  for (int i = 0; i < 2; ++i) {
    const std::string state = (data.root() / ("s" + std::to_string(i) + ".jsonl")).string();
    const CommandResult run =
        runCommand(Replay + " --root " + data.root().string() + " --input " + (data.root() / "in.log").string() +
                   " --state " + state + " --every 7 >/dev/null");
    ASSERT_EQ(run.status, 0);
    std::ifstream in(state);
    std::stringstream text;
    text << in.rdbuf();
    outputs[i] = text.str();
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(readLines((data.root() / "s0.jsonl").string()).size(), 543u / 7);
}

TEST(ReplayHarness, StartAndSetPrepareTheFirstFrame) {
  ScratchData data;
  const std::string state = (data.root() / "s.jsonl").string();
  const CommandResult run = runCommand(Replay + " --root " + data.root().string() +
                                       " --start results --set bankedScore=300000 --set stageCleared=1010000000000001"
                                       " --frames 22 --state " +
                                       state + " >/dev/null");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = readLines(state);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["scene"], "transition");
  const auto last = nlohmann::json::parse(lines[21]);
  EXPECT_EQ(last["scene"], "Results");
  EXPECT_EQ(last["progress"]["bankedScore"], 300000);
  EXPECT_EQ(last["progress"]["stageCleared"], "1010000000000001");
}

TEST(ReplayHarness, BadOptionsAreRefusedWithStatus2) {
  ScratchData data;
  std::ofstream(data.root() / "bad.log") << ".........\nnot a line\n";
  const std::string root = " --root " + data.root().string();
  for (const std::string& options :
       {std::string(" --frames 1 --start nowhere"), std::string(" --frames 1 --set lives=many"),
        std::string(" --frames 1 --set nosuch=1"), std::string(" --frames 1 --set stageCleared=01"),
        " --input " + (data.root() / "bad.log").string(), std::string(" --frames 1 --shot 5")}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(runCommand(Replay + root + options + " 2>/dev/null").status, 2);
  }
}

TEST(ReplayHarness, ShotSavesAPicture) {
  ScratchData data;
  const std::string shot = (data.root() / "shot.png").string();
  ASSERT_EQ(
      runCommand(Replay + " --root " + data.root().string() + " --frames 40 --shot 35:" + shot + " >/dev/null").status,
      0);
  std::ifstream png(shot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(Startup, MissingFirstSoundStopsWithItsMessageAndStatus1) {
  ScratchData data;
  data.remove("data/sounds/beep.wav");
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  const CommandResult game =
      runCommand("cd " + data.root().string() + " && " + env + VARNEL_BINARY_DIR "/varnel 2>/dev/null");
  EXPECT_EQ(game.status, 1);
  EXPECT_EQ(game.output.rfind("ERROR: Can't load sound... Error: ", 0), 0u) << game.output;
  const CommandResult replay = runCommand(Replay + " --root " + data.root().string() + " --frames 5 2>/dev/null");
  EXPECT_EQ(replay.status, 1);
}

}  // namespace
