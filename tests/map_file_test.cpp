// The world map file: what the writer lays down and what the reader makes of
// well-formed, odd and cut-short files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "stage/MapFile.h"
#include "stage/StageFile.h"
#include "support/ScratchData.h"

namespace {

// A map whose every byte says where it is, so a misplaced layer shows.
MapFile patternedMap() {
  // Byte i holds (i × 7 + 3) mod 256: i = 0 gives 3, i = 1 gives 10, and i = 40 gives 283 − 256 =
  // 27. A shifted or misplaced layer therefore changes the compared bytes.
  MapFile map;
  for (int i = 0; i < MapFile::LayersSize; ++i) map.layers[i] = static_cast<uint8_t>(i * 7 + 3);
  return map;
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // trunc ensures no bytes from an earlier, longer file remain past the new end.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ReadOutcome {
  MapFile map;
  MapFile::ReadResult result;
  std::string trace;
};

// Each call gets a fresh ScratchData folder. Stdout is captured because the reader prints one
// "Current chunk:" line for each tag it meets.
ReadOutcome readBytes(const std::vector<uint8_t>& bytes) {
  ScratchData data;
  writeBytes(data.mapPath(), bytes);
  ReadOutcome outcome;
  testing::internal::CaptureStdout();
  outcome.result = outcome.map.read(data.mapPath().string());
  // Flushing first ensures output still held in the stdout buffer ends up in the capture.
  std::fflush(stdout);
  outcome.trace = testing::internal::GetCapturedStdout();
  return outcome;
}

// The head is a 4-byte tag, a 16-byte name field and a 1-byte screen count. A record is 4
// screen-header bytes, the layers and a 1-byte path count, without its own 4-byte DATA tag.
constexpr size_t HeadSize = 4 + 16 + 1;
constexpr size_t RecordSize = 4 + MapFile::LayersSize + 1;

}  // namespace

TEST(MapFileWriter, LaysDownHeadOneDataRecordAndFend) {
  MapFile map = patternedMap();
  map.name = "carrow";
  const std::vector<uint8_t> bytes = map.encode();
  // 21 head bytes, then the DATA tag, one record and the FEND tag.
  ASSERT_EQ(bytes.size(), HeadSize + 4 + RecordSize + 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "HEAD");
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 10), "carrow");
  // The 6-character name is followed by zero bytes in the rest of its 16-byte field, which ends
  // before the screen count at byte 20.
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[20], 1) << "screen count";
  EXPECT_EQ(std::string(bytes.begin() + 21, bytes.begin() + 25), "DATA");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[25 + i], 0) << "screen header byte " << i;
  // The layers start at byte 29: 21 head bytes, plus the 4-byte DATA tag, plus 4 screen-header
  // bytes.
  EXPECT_TRUE(std::equal(map.layers.begin(), map.layers.end(), bytes.begin() + 29));
  EXPECT_EQ(bytes[29 + MapFile::LayersSize], 0) << "path count";
  EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), "FEND");
}

TEST(MapFileWriter, CellsAreStoredColumnByColumn) {
  MapFile map;
  map.at(MapFile::Marker, 1, 0) = 9;
  map.at(MapFile::Base, 15, 12) = 44;
  // Each layer holds 208 bytes, indexed as column × 13 + row. Marker is layer 2, so column 1, row
  // 0 lands at 2 × 208 + 13 = 429.
  EXPECT_EQ(map.layers[2 * 208 + 13], 9) << "column 1, row 0 is byte 13 of its layer";
  // Base is layer 0, so column 15, row 12 lands at 15 × 13 + 12 = 207, the last byte of that
  // layer.
  EXPECT_EQ(map.layers[207], 44);
}

TEST(MapFileWriter, WritesAtomicallyAndReadsBack) {
  ScratchData data;
  const MapFile map = patternedMap();
  std::string error;
  // write returns false and fills error when it fails.
  ASSERT_TRUE(map.write(data.mapPath().string(), error)) << error;
  MapFile back;
  testing::internal::CaptureStdout();
  const MapFile::ReadResult result = back.read(data.mapPath().string());
  std::fflush(stdout);
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, MapFile::ReadResult::Complete);
  EXPECT_TRUE(back.hasLayers);
  EXPECT_EQ(back.layers, map.layers);
  EXPECT_EQ(trace, "Current chunk:HEAD\nCurrent chunk:DATA\nCurrent chunk:FEND\n");
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data.mapPath().parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(MapFileWriter, SameMapGivesSameBytes) { EXPECT_EQ(patternedMap().encode(), patternedMap().encode()); }

TEST(MapFileReader, MissingFileIsReportedToTheCaller) {
  ScratchData data;
  MapFile map;
  EXPECT_EQ(map.read(data.mapPath().string()), MapFile::ReadResult::Missing);
  EXPECT_FALSE(map.hasLayers);
}

TEST(MapFileReader, SkipsPathsAndStrayTags) {
  // A stage writer's record with soldier paths: the map passes over them.
  StageFile stage;
  StageScreen screen;
  screen.base.fill(5);
  // A stage screen's spawn cell comes back as the map's Marker layer at the same column and row.
  screen.spawn[StageScreen::index(3, 4)] = 1;
  screen.paths.push_back({37, {1, 2, 3}});
  screen.paths.push_back({12, {}});
  stage.screens.push_back(screen);
  std::vector<uint8_t> bytes = stage.encode();
  const std::string stray = "XXXX";
  // The stray tag goes in just before the final 4-byte FEND tag.
  bytes.insert(bytes.end() - 4, stray.begin(), stray.end());

  const ReadOutcome outcome = readBytes(bytes);
  EXPECT_EQ(outcome.result, MapFile::ReadResult::Complete);
  // Base was filled with 5, so any cell shows it; column 9, row 9 is one sample.
  EXPECT_EQ(outcome.map.at(MapFile::Base, 9, 9), 5);
  EXPECT_EQ(outcome.map.at(MapFile::Marker, 3, 4), 1);
  EXPECT_EQ(outcome.trace, "Current chunk:HEAD\nCurrent chunk:DATA\nCurrent chunk:XXXX\nCurrent chunk:FEND\n");
}

TEST(MapFileReader, SecondDataChunkReplacesTheLayers) {
  MapFile first;
  first.layers.fill(1);
  MapFile second;
  second.layers.fill(2);
  std::vector<uint8_t> bytes = first.encode();
  const std::vector<uint8_t> other = second.encode();
  bytes.resize(bytes.size() - 4);  // drop FEND
  // Skipping the second file's head appends only its DATA record and FEND tag.
  bytes.insert(bytes.end(), other.begin() + HeadSize, other.end());

  const ReadOutcome outcome = readBytes(bytes);
  EXPECT_EQ(outcome.result, MapFile::ReadResult::Complete);
  EXPECT_EQ(outcome.map.layers, second.layers);
}

TEST(MapFileReader, StopsAtTheEndOfTheFileWhereverItFalls) {
  MapFile first;
  first.layers.fill(1);
  MapFile second;
  second.layers.fill(2);
  // One file with two records, so a cut inside the second shows that the
  // first one's layers survive.
  std::vector<uint8_t> whole = first.encode();
  const std::vector<uint8_t> other = second.encode();
  whole.resize(whole.size() - 4);
  whole.insert(whole.end(), other.begin() + HeadSize, other.end());
  // firstData is the offset of the first DATA tag; secondData is the offset of the second, one tag
  // and one record later.
  const size_t firstData = HeadSize;
  const size_t secondData = HeadSize + 4 + RecordSize;

  struct Case {
    const char* where;
    size_t length;
    bool hasLayers;
    uint8_t layerByte;
  };
  // firstData + 6 is the 4-byte tag plus 2 of the 4 header bytes. Adding 8 + LayersSize reaches
  // the end of the layers, which is where hasLayers turns true even though the path count is
  // missing.
  const Case cases[] = {
      {"empty file", 0, false, 0},
      {"inside a tag", 2, false, 0},
      {"inside HEAD", 10, false, 0},
      {"inside the screen header", firstData + 6, false, 0},
      {"one byte short of the layers", firstData + 8 + MapFile::LayersSize - 1, false, 0},
      {"layers whole, path count missing", firstData + 8 + MapFile::LayersSize, true, 1},
      {"inside the second record's layers", secondData + 100, true, 1},
      {"second record whole, FEND missing", whole.size() - 4, true, 2},
      {"FEND cut short", whole.size() - 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const ReadOutcome outcome = readBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + c.length));
    // Every cut, even one after a complete record, reports Truncated; the layers already read stay
    // as they were.
    EXPECT_EQ(outcome.result, MapFile::ReadResult::Truncated);
    EXPECT_EQ(outcome.map.hasLayers, c.hasLayers);
    // Overlay column 7, row 7 samples which record's fill, 1 or 2, the map holds.
    EXPECT_EQ(outcome.map.at(MapFile::Overlay, 7, 7), c.layerByte);
  }
}

TEST(MapFileReader, ReadsACutShortPathListWithoutOverrunning) {
  StageFile stage;
  StageScreen screen;
  screen.base.fill(4);
  screen.paths.push_back({1, std::vector<uint8_t>(200, 9)});
  stage.screens.push_back(screen);
  std::vector<uint8_t> bytes = stage.encode();
  // Cutting 150 bytes from the end removes FEND and leaves the 200-step path short, so the reader
  // must stop at the file's end instead of reading a full step count.
  bytes.resize(bytes.size() - 150);  // ends inside the path's steps
  const ReadOutcome outcome = readBytes(bytes);
  EXPECT_EQ(outcome.result, MapFile::ReadResult::Truncated);
  EXPECT_TRUE(outcome.map.hasLayers);
  EXPECT_EQ(outcome.map.at(MapFile::Base, 0, 0), 4);
}

// The marker in the highest column wins, and within one column the lowest row number wins.
TEST(MapFileStart, RightmostColumnWithTheMarkerWins) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> markers;
    bool found;
    int column;
    int row;
  };
  const Case cases[] = {
      {"one marker", {{4, 7}}, true, 4, 7},
      {"rightmost column wins", {{2, 1}, {11, 9}, {6, 3}}, true, 11, 9},
      {"topmost row within a column", {{5, 10}, {5, 2}}, true, 5, 2},
      {"last cell", {{15, 12}}, true, 15, 12},
      {"none", {}, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapFile map;
    map.at(MapFile::Marker, 0, 0) = 8;  // a stage marker is not a start
    for (auto [column, row] : c.markers) map.at(MapFile::Marker, column, row) = MapFile::StartMarker;
    int column = -1;
    int row = -1;
    // When no start marker exists, the result is false and column and row come back as −1.
    EXPECT_EQ(map.findStart(column, row), c.found);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}
