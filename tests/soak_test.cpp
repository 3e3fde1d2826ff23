// A short soak: the soak script plays the real game through the replay
// harness on seeded random input (starting on the ending, so the results,
// title, intro, world map and stages follow) and checks the exit status,
// that every frame ran, sanitizer findings and resident memory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB,
// so resident memory says nothing about leaks there; LeakSanitizer checks
// them at the end of the run instead.
#ifdef VARNEL_ADDRESS_SANITIZER
constexpr const char* SoakEnvironment = "SOAK_RSS_SLACK_KB=1048576 ";
#else
constexpr const char* SoakEnvironment = "";
#endif

struct SoakResult {
  int status = -1;
  std::string output;
};

SoakResult runSoak(int frames, int seed) {
  const std::string command = std::string(SoakEnvironment) + "bash " + VARNEL_SOURCE_DIR + "/scripts/soak.sh " +
                              std::to_string(frames) + " " + std::to_string(seed) + " " + VARNEL_BINARY_DIR + " 2>&1";
  SoakResult result;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// "scene NAME FRAMES ENTRIES" lines of the summary, by name: frames spent.
std::map<std::string, long> sceneFrames(const std::string& output) {
  std::map<std::string, long> frames;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string tag, name;
    long count = 0;
    if (words >> tag >> name >> count && tag == "scene") frames[name] = count;
  }
  return frames;
}

TEST(Soak, TwentyThousandFramesOfRandomPlayRunCleanlyAndStayFlat) {
  constexpr int Frames = 20000;
  // Seed 7's walks reach a stage entrance on the map; if the map is redrawn
  // and it no longer does, pick a seed that does (the summary shows where
  // each seed's play went).
  const SoakResult soak = runSoak(Frames, 7);
  ASSERT_EQ(soak.status, 0) << soak.output;
  EXPECT_NE(soak.output.find("frames " + std::to_string(Frames) + "\n"), std::string::npos) << soak.output;
  EXPECT_NE(soak.output.find("soak: OK"), std::string::npos) << soak.output;
  const auto frames = sceneFrames(soak.output);
  // The ending leads through the results to the title; Start taps carry play
  // on through the intro to the map and its stages.
  for (const char* scene : {"Ending", "Results", "Title", "Intro", "Map", "Stage"})
    EXPECT_GT(frames.count(scene) ? frames.at(scene) : 0, 0) << scene << " never shown\n" << soak.output;
}

TEST(Soak, RefusesBadArguments) {
  struct Case {
    const char* arguments;
  };
  for (const Case& c : {Case{""}, Case{"1000"}, Case{"many 3"}, Case{"1000 -1"}}) {
    const std::string command =
        std::string("bash ") + VARNEL_SOURCE_DIR + "/scripts/soak.sh " + c.arguments + " > /dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << "arguments '" << c.arguments << "'";
  }
}

}  // namespace
