// The trace lines of the readers go to one chosen sink: standard output
// unless a tool sends them elsewhere or nowhere, and back when it is done.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/TraceLog.h"
#include "stage_fixtures.h"

namespace {

using namespace fixtures;

// Reads a one-screen stage's bytes with the game's reader.
void readOneScreen() {
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  const std::vector<uint8_t> bytes = oneScreenStage().encode();
  std::fwrite(bytes.data(), 1, bytes.size(), in);
  std::rewind(in);
  StageFile file;
  file.read(in);
  std::fclose(in);
}

std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

TEST(TraceLog, ReaderLinesGoToStandardOutputByDefault) {
  const std::string out = captureStdout(readOneScreen);
  EXPECT_NE(out.find("Current chunk:HEAD\n"), std::string::npos) << out;
}

TEST(TraceLog, ARedirectTakesTheLinesWhileItLivesThenGivesThemBack) {
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  std::string out = captureStdout([&] {
    const TraceLog::Redirect to(sink);
    readOneScreen();
  });
  EXPECT_EQ(out, "");
  EXPECT_NE(contents(sink).find("Current chunk:FEND\n"), std::string::npos);
  std::fclose(sink);

  out = captureStdout([] {
    {
      const TraceLog::Redirect quiet(nullptr);
      readOneScreen();
    }
    TraceLog::print("after %d\n", 1);
  });
  EXPECT_EQ(out, "after 1\n") << "discarded inside, standard output again after";
}

}  // namespace
