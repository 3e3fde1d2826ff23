// The tools as one family: every one takes what it writes as its last
// argument and reports each error as one line `tool: file: what`, so a
// build log names the tool and the file whichever of them failed.

#include "core/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one tool run left behind. status is pclose's raw wait status, which the tests only compare
// with zero.
struct Outcome {
  int status;
  std::string errors;  // standard error only
};

// The shell redirections apply left to right. 2>&1 first points standard error at the pipe, then
// >/dev/null sends standard output away, so only error text is read back. If the pipe cannot be
// opened, the result is status -1 with a fixed message.
Outcome runCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string errors;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) errors += buffer;
  return {pclose(pipe), errors};
}

struct ToolFamily : ::testing::Test {
  // The process id in the folder name keeps parallel test processes from sharing or deleting each
  // other's files.
  fs::path dir = fs::temp_directory_path() / ("varnel-tools-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string tool(const std::string& path) const { return std::string(VARNEL_BINARY_DIR) + "/tools/" + path; }
};

// Each case points its output under blocked. That path can never be created because broken.tmj is
// a file, so every tool must fail while writing, or earlier on the missing input.
TEST_F(ToolFamily, EveryErrorLineNamesTheToolThenTheFile) {
  const std::string broken = (dir / "broken.tmj").string();
  std::ofstream(broken) << "{ not json";
  const std::string missing = (dir / "missing").string();
  // A file where a folder should be: no tool can write under it.
  const std::string blocked = (dir / "broken.tmj" / "out").string();
  struct Case {
    const char* name;
    std::string command;
    std::string starts;
  };
  const Case cases[] = {
      {"png2bmp", tool("png2bmp/png2bmp") + " " + missing + ".png " + blocked, "png2bmp: " + missing + ".png: "},
      {"fontgen", tool("font/fontgen") + " " + missing + ".txt " + blocked, "fontgen: " + missing + ".txt: "},
      {"sfx", tool("sfx/sfx") + " " + missing + ".sfx " + blocked, "sfx: " + missing + ".sfx: "},
      {"mml", tool("mml/mml") + " " + missing + ".mml " + blocked, "mml: " + missing + ".mml: "},
      {"stagec", tool("stagec/stagec") + " check " + broken, "stagec: " + broken + ":"},
      {"stagec output", tool("stagec/stagec") + " icons " + blocked, "stagec: " + blocked + "/spawns.png: "},
      {"demo pilot", tool("demopilot/varnel-demo-pilot") + " " + missing + ".txt " + blocked,
       "varnel-demo-pilot: " + missing + ".txt: "},
      {"artgen", tool("art/varnel-artgen") + " " + blocked + " " + blocked + ".md", "varnel-artgen: " + blocked + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome result = runCommand(c.command);
    EXPECT_NE(result.status, 0);
    // rfind with start position 0 can only match at the very beginning, so this is a starts-with
    // test on the first error line.
    EXPECT_EQ(result.errors.rfind(c.starts, 0), 0u) << result.errors;
  }
}

TEST_F(ToolFamily, ACommandLineMistakeIsReportedTheSameWay) {
  const std::string tools[] = {"png2bmp/png2bmp",  "font/fontgen",  "sfx/sfx",
                               "mml/mml",          "stagec/stagec", "demopilot/varnel-demo-pilot",
                               "art/varnel-artgen"};
  for (const std::string& path : tools) {
    SCOPED_TRACE(path);
    const Outcome result = runCommand(tool(path) + " --no-such-option");
    EXPECT_NE(result.status, 0);
    // The expected prefix is the last path part. For example, "demopilot/varnel-demo-pilot"
    // expects "varnel-demo-pilot: ".
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(result.errors.rfind(name + ": ", 0), 0u) << result.errors;
  }
}

using AtomicFile = ToolFamily;

// The folder sub does not exist beforehand, so the first write also proves the parent is created.
// The second write goes through the byte-vector overload.
TEST_F(AtomicFile, ReplacesWholeOrLeavesTheFileAlone) {
  const std::string path = (dir / "sub" / "file.txt").string();
  writeFileAtomically(path, std::string_view("first\n"));
  writeFileAtomically(path, std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'});
  auto contents = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(contents(), "second") << "the folder was made and the file replaced";

  // A writer that fails half way: the file stays as it was, no temporary is left.
  try {
    // In the writer overload, the callback fills the temporary path and returns an error string.
    // The call throws with the text "path: error", as the catch below expects.
    writeFileAtomically(path, [](const std::string& temporary) {
      std::ofstream(temporary) << "half";
      return std::string("ran out of ink");
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + ": ran out of ink");
  }
  EXPECT_EQ(contents(), "second");
  std::vector<std::string> names;
  // The folder may hold only file.txt afterwards, so the half-written temporary must have been
  // removed.
  for (const auto& entry : fs::directory_iterator(dir / "sub")) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"file.txt"});
}

}  // namespace
