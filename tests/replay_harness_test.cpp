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
#include "replay/ReplayHarness.h"
#include "support/ScratchData.h"

namespace {

// The text holds a comment, a blank line repeated three times, a line ending in CR LF, a line with
// spaces before its "*2" and a trailing empty line, so there are 3 + 1 + 2 = 6 frames, indexed
// from 0. Frames 0 to 2 are blank, 3 holds T, and 4 and 5 hold U and F. Comment and empty lines
// add no frames, and at() outside 0 to 5 returns no button held.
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
  // The cases are a short line, a letter a column does not take, a bare '*', a zero repeat, a
  // stray character after the columns, and a count too large to hold.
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
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
  }
}

// Equal frames in a row are written as one line ending in "*N", and a single frame gets no suffix.
// Here three blank frames become "*3", up and fire become "U...F....", two blank frames become
// "*2", and quit becomes "........Q", all after the given header. Parsing that text back gives the
// same seven frames.
TEST(InputLog, RecordedFramesWriteAsRunsAndReadBack) {
  InputLog::Buttons none{}, upFire{}, quit{};
  // Buttons is indexed by Button cast to int; Up shows in column 1, Fire in column 5 and Quit in
  // column 9 of the formatted line.
  upFire[static_cast<int>(Button::Up)] = upFire[static_cast<int>(Button::Fire)] = true;
  quit[static_cast<int>(Button::Quit)] = true;
  const InputLog::Buttons frames[] = {none, none, none, upFire, none, none, quit};
  InputLog recorded;
  for (const InputLog::Buttons& buttons : frames) recorded.append(buttons);
  EXPECT_EQ(recorded.frameCount(), 7);
  const std::string text = recorded.text("# header\n");
  EXPECT_EQ(text, "# header\n.........*3\nU...F....\n.........*2\n........Q\n");
  InputLog back;
  std::string error;
  ASSERT_TRUE(back.parse(text, "r.log", error)) << error;
  ASSERT_EQ(back.frameCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(back.at(i), frames[i]) << "frame " << i;
  // A log with no frames writes only its header.
  EXPECT_EQ(InputLog().text("# nothing played\n"), "# nothing played\n");
}

// A takeover is either a frame count of zero or more, which leaves stage at -1, or "stage:N",
// which leaves frame at -1. A negative number, a missing or non-digit stage, stage 256, trailing
// words and the empty string are refused. Fields are not checked for refused text.
TEST(ReplayHarness, TakeoverIsAFrameOrAStage) {
  struct Case {
    const char* text;
    bool valid;
    int64_t frame;
    int stage;
  };
  const Case cases[] = {
      {"0", true, 0, -1},         {"1200", true, 1200, -1}, {"stage:7", true, -1, 7}, {"stage:0", true, -1, 0},
      {"-3", false, 0, 0},        {"stage:", false, 0, 0},  {"stage:x", false, 0, 0}, {"stage:256", false, 0, 0},
      {"12 frames", false, 0, 0}, {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ReplayHarness::Takeover takeover;
    ASSERT_EQ(ReplayHarness::parseTakeover(c.text, takeover), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(takeover.frame, c.frame);
    EXPECT_EQ(takeover.stage, c.stage);
  }
}

// The header carries a "# Replay:" line holding the command that replays the recording. The record
// path becomes --input, "my build" and the path are single-quoted, and the quote inside the path
// is written as '\''. The start and each --set follow in their given order, while the plain start
// and set values stay unquoted.
TEST(ReplayHarness, RecordHeaderReplaysTheSameStart) {
  ReplayHarness::Options options;
  options.root = "my build";
  options.input = "tests/demo/game/input.log";
  options.recordPath = "runs/it's mine.log";
  options.start = "stage:7";
  options.sets = {"stageCleared=1111111000000000", "health=4"};
  const std::string header = ReplayHarness::recordHeader(options, 1200);
  EXPECT_NE(header.find("\n# Replay: varnel-replay --root 'my build' --input 'runs/it'\\''s mine.log' --start stage:7 "
                        "--set stageCleared=1111111000000000 --set health=4\n"),
            std::string::npos)
      << header;
  // With 1200 frames taken from an input log, the header says which frames replay it; with 0
  // frames that line is left out.
  EXPECT_NE(header.find("# Frames 1 to 1200 replay tests/demo/game/input.log"), std::string::npos) << header;
  EXPECT_EQ(ReplayHarness::recordHeader(options, 0).find("# Frames"), std::string::npos);
  InputLog log;
  std::string error;
  // The header parses as a log of zero frames, so it can open a recorded file without adding
  // input.
  EXPECT_TRUE(log.parse(header, "header", error)) << error;
  EXPECT_EQ(log.frameCount(), 0) << "the header is comments only";
}

// status is the exit code, or -1 when the command could not be started or did not exit normally.
struct CommandResult {
  int status;
  std::string output;
};

// Runs a command line, returning its exit status and standard output.
CommandResult runCommand(const std::string& command) {
  // popen in "r" mode captures standard output only, so callers redirect standard error themselves
  // when they want it dropped or merged.
  CommandResult run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status; a child killed by a signal is not WIFEXITED and is reported as
  // -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Each line comes back without its newline; a file that cannot be opened gives an empty vector,
// because the first getline fails.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The replay binary that the build placed in its output directory.
const std::string Replay = std::string(VARNEL_BINARY_DIR) + "/varnel-replay";

// A fresh scratch tree run for 120 frames with --state writes one JSON line per frame. The first
// and last lines carry all nine keys, and the frame number and counter both count from 1, so the
// last line shows 120.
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
  // Nothing is cleared yet: the 16-character progress string is all zeros.
  EXPECT_EQ(last["progress"]["stageCleared"], "0000000000000000");
}

// The log holds 200 + 3 + 300 + 40 = 543 frames. Two runs over it must give byte-identical state
// files, and --every 7 keeps one line in seven.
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
  // 543 / 7 is 77 in integer division, so the last six frames add no line.
  EXPECT_EQ(readLines((data.root() / "s0.jsonl").string()).size(), 543u / 7);
}

// --start and --set take effect before frame 1: the first line is already a transition, by frame
// 22 the Results scene shows, and the set values appear in progress.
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

// Each option set must stop the harness with status 2. They are an unknown start, a non-numeric
// set value, an unknown key, a progress string of the wrong length, a malformed log, a shot with
// no path, a takeover without input, a takeover past the log's 10 frames, a takeover that is
// neither a frame nor a stage, a stage takeover in a 40-frame session, and a record path whose
// folder does not exist.
TEST(ReplayHarness, BadOptionsAreRefusedWithStatus2) {
  ScratchData data;
  std::ofstream(data.root() / "bad.log") << ".........\nnot a line\n";
  std::ofstream(data.root() / "short.log") << ".........*10\n";
  const std::string root = " --root " + data.root().string();
  for (const std::string& options :
       {std::string(" --frames 1 --start nowhere"), std::string(" --frames 1 --set lives=many"),
        std::string(" --frames 1 --set nosuch=1"), std::string(" --frames 1 --set stageCleared=01"),
        " --input " + (data.root() / "bad.log").string(), std::string(" --frames 1 --shot 5"),
        std::string(" --takeover 10"), " --input " + (data.root() / "short.log").string() + " --takeover 11",
        " --input " + (data.root() / "short.log").string() + " --takeover later",
        " --input " + (data.root() / "short.log").string() + " --takeover stage:9 --frames 40",
        " --frames 1 --record " + (data.root() / "no-such-folder" / "r.log").string()}) {
    SCOPED_TRACE(options);
    // Standard error is discarded; only the exit status is checked.
    EXPECT_EQ(runCommand(Replay + root + options + " 2>/dev/null").status, 2);
  }
}

// "--shot 35:path" saves frame 35 of a 40-frame run; a PNG file begins with one non-ASCII byte
// followed by "PNG".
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

// A takeover at a stage (the title demo walks into stage 0 after about 580
// frames), with nobody at the keys (the dummy video driver) and
// the session bounded by --frames: the recorded log is the demo up to the
// stage's first frame, then what was "played", and replays the same screens.
TEST(ReplayHarness, TakeoverAtAStageRecordsALogThatReplaysTheSession) {
  ScratchData data;
  const std::string demo = std::string(VARNEL_SOURCE_DIR) + "/tests/demo/title/input.log";
  // VARNEL_BINARY_DIR is a string literal here, so it joins the literal before it at compile time.
  const std::string root = " --root " VARNEL_BINARY_DIR;  // the real stages: the demo walks into them
  const std::string recorded = (data.root() / "take.log").string();
  const std::string live = (data.root() / "live.jsonl").string();
  // Input comes from the title demo until stage 0 begins, and after that no keys are held; the
  // session ends at 700 frames.
  const CommandResult run =
      runCommand(Replay + root + " --input " + demo + " --takeover stage:0 --frames 700 --record " + recorded +
                 " --state " + live + " 2>/dev/null >/dev/null");
  ASSERT_EQ(run.status, 0);

  // Where the hand took over: after the first frame that shows stage 1.
  const std::vector<std::string> lines = readLines(live);
  ASSERT_FALSE(lines.empty());
  // This scans for the first state line in the Stage scene with stageNumber 0. value() gives -1
  // when the key is absent, so scenes whose state lacks a stage number never match. Frame numbers
  // start at 1.
  int64_t firstOfStage = 0;
  for (const std::string& text : lines) {
    const auto line = nlohmann::json::parse(text);
    if (line["scene"] == "Stage" && line["state"].value("stageNumber", -1) == 0) {
      firstOfStage = line["frame"];
      break;
    }
  }
  ASSERT_GT(firstOfStage, 0) << "the title demo does not reach stage 0 in 700 frames";
  InputLog took, original;
  std::string error;
  ASSERT_TRUE(took.load(recorded, error)) << error;
  ASSERT_TRUE(original.load(demo, error)) << error;
  // The recording covers the whole session, one frame per state line.
  EXPECT_EQ(took.frameCount(), static_cast<int64_t>(lines.size()));
  // Indices 0 to firstOfStage - 1 are frames 1 to firstOfStage, which must equal the demo; the
  // message prints the 1-based frame.
  for (int64_t i = 0; i < firstOfStage; ++i) ASSERT_EQ(took.at(i), original.at(i)) << "frame " << i + 1;
  for (int64_t i = firstOfStage; i < took.frameCount(); ++i)
    ASSERT_EQ(InputLog::format(took.at(i)), ".........") << "nobody played frame " << i + 1;
  const std::vector<std::string> header = readLines(recorded);
  ASSERT_GE(header.size(), 3u);
  // The third header line says the frames up to and including the first stage frame replay the
  // demo.
  EXPECT_EQ(header[2].rfind("# Frames 1 to " + std::to_string(firstOfStage) + " replay ", 0), 0u) << header[2];

  const std::string again = (data.root() / "again.jsonl").string();
  // Replaying the recording without a takeover must give the same state lines, line for line.
  ASSERT_EQ(runCommand(Replay + root + " --input " + recorded + " --state " + again + " >/dev/null").status, 0);
  EXPECT_EQ(readLines(again), lines) << "the recorded log replays another session";
}

// Re-recording a demo by hand writes over its own log: a session that ends
// before the player's turn must not cut that log short.
TEST(ReplayHarness, SessionEndedBeforeTheTakeoverLeavesTheRecordAlone) {
  // The log is both the input and the record target. Twelve frames end before the takeover at
  // frame 30, so the file must keep exactly its two lines.
  ScratchData data;
  const std::string log = (data.root() / "demo.log").string();
  std::ofstream(log) << "# a demo\n.........*30\n";
  const CommandResult run = runCommand(Replay + " --root " + data.root().string() + " --input " + log +
                                       " --takeover 30 --frames 12 --record " + log + " >/dev/null 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readLines(log), (std::vector<std::string>{"# a demo", ".........*30"}));
}

// The game is run from the scratch root through cd, with dummy video and audio drivers, so no
// display or sound device is needed.
TEST(Startup, MissingFirstSoundStopsWithItsMessageAndStatus1) {
  ScratchData data;
  data.remove("data/sounds/beep.wav");
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  const CommandResult game =
      runCommand("cd " + data.root().string() + " && " + env + VARNEL_BINARY_DIR "/varnel 2>/dev/null");
  EXPECT_EQ(game.status, 1);
  // Standard error is dropped, so the message must appear at the start of standard output.
  EXPECT_EQ(game.output.rfind("ERROR: Can't load sound... Error: ", 0), 0u) << game.output;
  // The replay binary also stops with status 1 when this sound is missing.
  const CommandResult replay = runCommand(Replay + " --root " + data.root().string() + " --frames 5 2>/dev/null");
  EXPECT_EQ(replay.status, 1);
}

}  // namespace
