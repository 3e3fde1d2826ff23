// The game with one data file missing at a time: it must say which file, go on
// and never crash. Only the first sound is vital: without it start-up stops
// with its message and status 1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchData.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;  // standard output and standard error together
};

Outcome replay(const fs::path& root, const std::string& options) {
  const std::string command =
      std::string(VARNEL_BINARY_DIR) + "/varnel-replay --root " + root.string() + " " + options + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

// Every file the build put in data/, as paths relative to the data tree's parent.
std::vector<std::string> builtDataFiles() {
  std::vector<std::string> files;
  const fs::path data = fs::path(VARNEL_BINARY_DIR) / "data";
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), data.parent_path()).string());
  std::sort(files.begin(), files.end());
  return files;
}

// Visits every scene that loads something: the title, both story scenes, the
// world map and the first stage.
const char* const Visits[] = {
    "--frames 320",
    "--start intro --frames 60",
    "--start ending --frames 60",
    "--start map --frames 120",
    "--start stage:0 --frames 300",
};

TEST(MissingData, EachFileIsNamedAndTheGameGoesOn) {
  const std::vector<std::string> files = builtDataFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ScratchData data;
    // Stage files are copied in too, so removing one is like a player's broken install.
    const fs::path stages = fs::path(VARNEL_BINARY_DIR) / "data" / "stages";
    if (fs::exists(stages))
      for (const auto& entry : fs::directory_iterator(stages))
        fs::copy_file(entry.path(), data.root() / "data" / "stages" / entry.path().filename());
    data.remove(file);
    std::vector<std::string> visits(std::begin(Visits), std::end(Visits));
    // A missing stage file only shows when that stage is entered.
    const std::string stagePrefix = "data/stages/stage";
    if (file.rfind(stagePrefix, 0) == 0)
      visits.push_back("--start stage:" + file.substr(stagePrefix.size(), file.size() - stagePrefix.size() - 4) +
                       " --frames 60");
    std::string output;
    for (const std::string& visit : visits) {
      const Outcome outcome = replay(data.root(), visit);
      output += outcome.output;
      if (file == "data/sounds/beep.wav") {
        EXPECT_EQ(outcome.status, 1) << visit;
        EXPECT_NE(outcome.output.find("ERROR: Can't load sound... Error: "), std::string::npos);
      } else {
        EXPECT_EQ(outcome.status, 0) << visit << "\n" << outcome.output.substr(0, 2000);
      }
    }
    // The first sound has its own fixed message; every other file is named.
    if (file != "data/sounds/beep.wav") {
      EXPECT_NE(output.find(file), std::string::npos) << "no line names the missing file";
    }
  }
}

}  // namespace
