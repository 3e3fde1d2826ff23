// The stage file format: what the reader keeps and prints for well-formed,
// unusual and cut-short files, and the writer that builds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stage/StageFile.h"
#include "stage_fixtures.h"

namespace {

using fixtures::captureStdout;

// Pairs what the reader kept with everything it printed while reading, so a test can check the
// data and the report lines together.
struct ReadResult {
  StageFile file;
  std::string output;
};

// Reads `bytes` as if they were a file on disk.
ReadResult readBytes(const std::vector<uint8_t>& bytes) {
  ReadResult result;
  // The copy has one byte more than the input, so an empty input still gives fmemopen a buffer to
  // point at, while the stream's size stays at bytes.size() and the reader can never see the extra
  // zero.
  std::vector<uint8_t> copy = bytes;
  copy.push_back(0);  // fmemopen needs a non-empty buffer; the size below excludes it
  std::FILE* file = fmemopen(copy.data(), bytes.size(), "rb");
  // On failure the test is marked failed and goes on with an empty result: no name, no screens and
  // no output.
  if (!file) {
    ADD_FAILURE() << "fmemopen failed";
    return result;
  }
  // Reading runs inside captureStdout, so the reader's report lines land in output and not in the
  // test log; `copy` outlives the stream because it is only freed when this function returns.
  result.output = captureStdout([&] { result.file.read(file); });
  std::fclose(file);
  return result;
}

// A screen whose contents tell it apart: its grid x, a base code, a path.
StageScreen numberedScreen(int8_t number, int npaths) {
  // Grid x is `number`, grid y and layer are 0, and the tileset is 1; base cell (3, 4) holds 40 +
  // number (41 for screen 1), and path p is owned by 16 + p with steps {1, 2, 3}.
  StageScreen screen = fixtures::openScreen(number, 0, 0, 1);
  fixtures::put(screen.base, 3, 4, static_cast<uint8_t>(40 + number));
  for (int p = 0; p < npaths; ++p) screen.paths.push_back({static_cast<uint8_t>(16 + p), {1, 2, 3}});
  return screen;
}

// Joins hand-built pieces in order, so a test can assemble files that the writer would never
// produce.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
std::vector<uint8_t> tag(const char* text) {
  std::vector<uint8_t> out;
  StageFile::appendTag(out, text);
  return out;
}
// The HEAD tag itself, then the name and the screen count; the truncation test below counts this
// as 4 + 16 + 1 bytes.
std::vector<uint8_t> head(const std::string& name, int count) {
  std::vector<uint8_t> out;
  StageFile::appendHead(out, name, count);
  return out;
}
std::vector<uint8_t> screenBytes(const StageScreen& screen) {
  std::vector<uint8_t> out;
  StageFile::appendScreen(out, screen);
  return out;
}

// Grid x of every screen read, in order.
std::vector<int> gridXs(const StageFile& file) {
  std::vector<int> xs;
  for (const StageScreen& screen : file.screens) xs.push_back(screen.gridX);
  return xs;
}

TEST(StageFile, ReadsTwoScreensInOrderWithTheirReportLines) {
  StageFile written;
  written.name = "outskirts";
  written.screens = {numberedScreen(0, 1), numberedScreen(1, 0)};
  // encode() writes a HEAD, a DATA and a FEND chunk, which the expected report lines show in that
  // order.
  const ReadResult read = readBytes(written.encode());
  EXPECT_EQ(read.output,
            "Current chunk:HEAD\n"
            "Reading HEAD...\n"
            "nscreens=2\n"
            "name: outskirts, nscreens: 2\n"
            "Current chunk:DATA\n"
            "Screen n0\n"
            "npaths=1\n"
            "Screen n1\n"
            "npaths=0\n"
            "Current chunk:FEND\n");
  EXPECT_EQ(read.file.name, "outskirts");
  ASSERT_EQ(read.file.screens.size(), 2u);
  EXPECT_EQ(gridXs(read.file), (std::vector<int>{0, 1}));
  const StageScreen& first = read.file.screens[0];
  EXPECT_EQ(first.tileset, 1);
  // Comparing the whole base layer checks every cell, including the 41 that numberedScreen put at
  // (3, 4).
  EXPECT_EQ(first.base, written.screens[0].base);
  ASSERT_EQ(first.paths.size(), 1u);
  EXPECT_EQ(first.paths[0].owner, 16);
  EXPECT_EQ(first.paths[0].steps, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(StageFile, ChunkSequences) {
  const StageScreen a = numberedScreen(10, 0);
  const StageScreen b = numberedScreen(11, 0);
  const StageScreen c = numberedScreen(12, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string name;
    std::vector<int> screens;
    std::vector<std::string> chunkLines;  // tags in "Current chunk" order
  };
  // DATA reads as many screens as the last HEAD promised and appends them after any already read,
  // so a DATA with a count of zero reads nothing and the next bytes are taken as a tag.
  const Case cases[] = {
      {"a stray tag between chunks is skipped",
       concat({head("s", 1), tag("JUNK"), tag("DATA"), screenBytes(a), tag("FEND")}),
       "s",
       {10},
       {"HEAD", "JUNK", "DATA", "FEND"}},
      {"a second HEAD replaces the name and the count",
       concat({head("first", 1), head("second", 2), tag("DATA"), screenBytes(a), screenBytes(b), tag("FEND")}),
       "second",
       {10, 11},
       {"HEAD", "HEAD", "DATA", "FEND"}},
      {"a second DATA appends its screens",
       concat({head("s", 1), tag("DATA"), screenBytes(a), head("s", 2), tag("DATA"), screenBytes(b), screenBytes(c),
               tag("FEND")}),
       "s",
       {10, 11, 12},
       {"HEAD", "DATA", "HEAD", "DATA", "FEND"}},
      {"DATA before any HEAD has no payload",
       concat({tag("DATA"), head("late", 1), tag("DATA"), screenBytes(a), tag("FEND")}),
       "late",
       {10},
       {"DATA", "HEAD", "DATA", "FEND"}},
      {"DATA after a HEAD of no screens has no payload",
       concat({head("none", 0), tag("DATA"), tag("FEND")}),
       "none",
       {},
       {"HEAD", "DATA", "FEND"}},
      {"reading stops at FEND",
       concat({head("s", 1), tag("DATA"), screenBytes(a), tag("FEND"), head("after", 1), tag("DATA"), screenBytes(b)}),
       "s",
       {10},
       {"HEAD", "DATA", "FEND"}},
      {"tags are exact: lower case is a stray tag",
       concat({head("s", 1), tag("data"), tag("DATA"), screenBytes(a), tag("FEND")}),
       "s",
       {10},
       {"HEAD", "data", "DATA", "FEND"}},
      {"a file without FEND ends where the bytes end",
       concat({head("s", 1), tag("DATA"), screenBytes(a)}),
       "s",
       {10},
       {"HEAD", "DATA"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const ReadResult read = readBytes(test.bytes);
    EXPECT_EQ(read.file.name, test.name);
    EXPECT_EQ(gridXs(read.file), test.screens);
    std::vector<std::string> chunks;
    const std::string prefix = "Current chunk:";
    // Every tag is four bytes, so the four characters after each marker name the chunk; searching
    // again from at + 1 moves past the match just found.
    for (size_t at = read.output.find(prefix); at != std::string::npos; at = read.output.find(prefix, at + 1))
      chunks.push_back(read.output.substr(at + prefix.size(), 4));
    EXPECT_EQ(chunks, test.chunkLines);
  }
}

TEST(StageFile, PathsKeepOwnerStepsAndOrderIncludingEmptyOnes) {
  StageScreen screen = fixtures::openScreen();
  // Owner 37 appears twice, one path has no steps, and the step values 0 and 255 sit at both ends
  // of the byte range, so the check shows that owners, order, empty lists and extreme values all
  // survive the round trip.
  screen.paths = {{37, {}}, {37, {9, 8}}, {200, {0, 255, 1}}};
  StageFile written;
  written.screens = {screen};
  const ReadResult read = readBytes(written.encode());
  ASSERT_EQ(read.file.screens.size(), 1u);
  const auto& paths = read.file.screens[0].paths;
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].owner, 37);
  EXPECT_TRUE(paths[0].steps.empty());
  EXPECT_EQ(paths[1].steps, (std::vector<uint8_t>{9, 8}));
  EXPECT_EQ(paths[2].owner, 200);
  EXPECT_EQ(paths[2].steps, (std::vector<uint8_t>{0, 255, 1}));
  EXPECT_NE(read.output.find("npaths=3\n"), std::string::npos);
}

TEST(StageFile, LayersAreStoredColumnByColumn) {
  // -128 is the smallest int8_t, so the record must keep a signed grid y down to its limit.
  StageScreen screen = fixtures::openScreen(-3, -128, 7, 2);
  fixtures::put(screen.base, 1, 0, 99);     // byte 13 of the layer
  fixtures::put(screen.overlay, 0, 12, 5);  // byte 12
  fixtures::put(screen.spawn, 15, 12, 50);  // byte 207, the last
  const std::vector<uint8_t> bytes = screenBytes(screen);
  ASSERT_EQ(bytes.size(), 629u);  // the record ends with its path count, here 0
  // After the record's 4 header bytes (grid x, grid y, layer, tileset) come the base, overlay and
  // spawn layers of 208 bytes each. Cell (column, row) is stored at byte 13 * column + row, so (1,
  // 0) is at 13 and (15, 12) is at 207.
  EXPECT_EQ(bytes[4 + 13], 99);
  EXPECT_EQ(bytes[4 + 208 + 12], 5);
  EXPECT_EQ(bytes[4 + 416 + 207], 50);
  // Negative grid coordinates are stored as the byte of their int8_t value and read back the same
  // way.
  EXPECT_EQ(static_cast<int8_t>(bytes[0]), -3);
  EXPECT_EQ(static_cast<int8_t>(bytes[1]), -128);

  StageFile written;
  written.screens = {screen};
  const ReadResult read = readBytes(written.encode());
  ASSERT_EQ(read.file.screens.size(), 1u);
  const StageScreen& back = read.file.screens[0];
  EXPECT_EQ(back.base[StageScreen::index(1, 0)], 99);
  EXPECT_EQ(back.gridX, -3);
  EXPECT_EQ(back.gridY, -128);
  EXPECT_EQ(back.gridLayer, 7);
  EXPECT_EQ(back.tileset, 2);
  EXPECT_EQ(back.overlay, screen.overlay);
  EXPECT_EQ(back.spawn, screen.spawn);
}

// A file cut at every offset: never a crash, never a partial screen, never a
// report line for a tag that was not read whole.
TEST(StageFile, TruncationAtEveryOffsetKeepsOnlyWholeScreens) {
  StageScreen first = numberedScreen(1, 2);
  StageScreen second = numberedScreen(2, 1);
  StageFile written;
  written.name = "cut";
  written.screens = {first, second};
  const std::vector<uint8_t> full = written.encode();
  // headEnd covers the HEAD tag, the 16-byte name and the one count byte. firstEnd adds the DATA
  // tag and the first record, secondEnd adds the second record, and the 4-byte FEND tag brings the
  // total to full.size().
  const size_t headEnd = 4 + 16 + 1;
  const size_t firstEnd = headEnd + 4 + screenBytes(first).size();
  const size_t secondEnd = firstEnd + screenBytes(second).size();
  ASSERT_EQ(secondEnd + 4, full.size());
  // length stops one byte short of full.size(), so FEND is never whole, which is why no cut may
  // print its report line.
  for (size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const ReadResult read = readBytes(cut);
    // A screen counts only once its last byte is present: a cut at firstEnd - 1 keeps 0 screens,
    // and a cut at firstEnd keeps 1.
    const size_t expected = length >= secondEnd ? 2 : length >= firstEnd ? 1 : 0;
    EXPECT_EQ(read.file.screens.size(), expected);
    EXPECT_EQ(read.file.name, length >= headEnd ? "cut" : "");
    EXPECT_EQ(read.output.find("Current chunk:FEND"), std::string::npos);
    // Below 4 bytes not even the first tag is whole, so the reader must print nothing at all.
    if (length < 4) {
      EXPECT_EQ(read.output, "");
    }
    // Each screen that is kept has all of its paths: a screen cut short inside its paths is
    // dropped and never kept with only some of them.
    for (size_t s = 0; s < read.file.screens.size(); ++s)
      EXPECT_EQ(read.file.screens[s].paths.size(), written.screens[s].paths.size());
  }
}

TEST(StageFile, CountsBeyondTheDataStopAtTheEndOfTheFile) {
  const StageScreen whole = numberedScreen(5, 1);
  // A second record that promises 255 paths, the first of 255 steps, and
  // then holds two step bytes.
  std::vector<uint8_t> promise = screenBytes(fixtures::openScreen());
  // The record's last byte is its path count (see the 629-byte record above); it is raised to 255,
  // and then come owner 7, a step count of 255 and only two steps.
  promise.back() = 255;
  promise.insert(promise.end(), {7, 255, 1, 2});
  const ReadResult read = readBytes(concat({head("big", 255), tag("DATA"), screenBytes(whole), promise}));
  EXPECT_EQ(gridXs(read.file), (std::vector<int>{5}));
  // The reader starts screen n1 and reports its 255 paths, but runs out of bytes before the HEAD's
  // promised screens, so it never reaches screen n2 and keeps only the whole first screen.
  EXPECT_NE(read.output.find("Screen n1\nnpaths=255\n"), std::string::npos);
  EXPECT_EQ(read.output.find("Screen n2\n"), std::string::npos);
}

TEST(StageFile, NameOfSixteenBytesHasNoTerminator) {
  // A name that fills all 16 bytes has no terminator, so the reader must stop at 16 bytes and not
  // run on into the count byte.
  const ReadResult read = readBytes(concat({head("ABCDEFGHIJKLMNOP", 0), tag("FEND")}));
  EXPECT_EQ(read.file.name, "ABCDEFGHIJKLMNOP");
  EXPECT_NE(read.output.find("name: ABCDEFGHIJKLMNOP, nscreens: 0\n"), std::string::npos);
}

TEST(StageFile, WriterRoundTripsManyScreensThroughRepeatedChunks) {
  StageFile written;
  written.name = "many";
  // 300 screens is more than the one-byte screen count can hold, so encode() must split them over
  // more than one HEAD/DATA pair, and the reader must append each batch. s % 100 keeps grid x
  // inside int8_t, and s % 3 gives 0 to 2 paths.
  for (int s = 0; s < 300; ++s) written.screens.push_back(numberedScreen(static_cast<int8_t>(s % 100), s % 3));
  const ReadResult read = readBytes(written.encode());
  ASSERT_EQ(read.file.screens.size(), 300u);
  for (size_t s = 0; s < 300; ++s) {
    EXPECT_EQ(read.file.screens[s].gridX, written.screens[s].gridX);
    EXPECT_EQ(read.file.screens[s].paths.size(), written.screens[s].paths.size());
  }
}

TEST(StageFile, WriteIsAtomicAndReportsWhatDoesNotFit) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "varnel-stagefile-test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "stage3.dat").string();
  StageFile file;
  file.name = "ok";
  file.screens = {fixtures::openScreen()};
  std::string error;
  ASSERT_TRUE(file.write(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file back as raw bytes, so that it can be compared byte for byte with
  // encode().
  const std::vector<uint8_t> onDisk{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(onDisk, file.encode());
  // Only stage3.dat may be left in the folder, so any temporary file used while writing must
  // already have been renamed or removed.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "stage3.dat") << "no temporary file left behind";

  struct Bad {
    const char* what;
    StageFile file;
    const char* mentions;
  };
  // Each bad file goes one past a limit: a 17-byte name for the 16-byte field, 256 paths and a
  // path of 256 steps, where the record holds counts of at most 255.
  StageFile longName;
  longName.name = "seventeen bytes!!";
  StageFile manyPaths;
  manyPaths.screens = {fixtures::openScreen()};
  manyPaths.screens[0].paths.resize(256);
  StageFile longPath;
  longPath.screens = {fixtures::openScreen()};
  longPath.screens[0].paths = {{0, std::vector<uint8_t>(256, 1)}};
  const Bad bads[] = {
      {"name", longName, "longer than 16"}, {"paths", manyPaths, "256 paths"}, {"steps", longPath, "256 steps"}};
  for (const Bad& bad : bads) {
    SCOPED_TRACE(bad.what);
    error.clear();
    EXPECT_FALSE(bad.file.write(path, error));
    // The error must name both the target path and the limit that was broken.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
  }
  // A folder that cannot be made: a file stands where it would go.
  error.clear();
  // stage3.dat is a regular file, so no folder can be made at that path; the write must fail and
  // name the full path.
  EXPECT_FALSE(file.write((dir / "stage3.dat" / "stage.dat").string(), error));
  EXPECT_NE(error.find("stage3.dat/stage.dat"), std::string::npos) << error;
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(again), {}), file.encode())
      << "the file in the way is untouched";
  // Removes the scratch folder and everything in it, so nothing is left in the system's temporary
  // folder after the test.
  std::filesystem::remove_all(dir);
}

}  // namespace
