#include "stage/MapFile.h"

#include <algorithm>
#include <cstring>

#include "core/TraceLog.h"
#include "stage/StageFile.h"

namespace {

// Sizes of the parts of a stage-file chunk that the map passes over.
constexpr size_t HeadBytes = 17;         // 16 name bytes and the screen count
constexpr size_t ScreenHeaderBytes = 4;  // grid x, grid y, grid layer, tileset

// Reads `size` bytes into `into` (or discards them when null). Reading byte
// by byte through a buffer, rather than seeking, is what notices the end of
// the file.
bool readBytes(std::FILE* file, uint8_t* into, size_t size) {
  uint8_t scratch[256];
  while (size > 0) {
    const size_t part = std::min(size, sizeof scratch);
    uint8_t* target = into ? into : scratch;
    if (std::fread(target, 1, part, file) != part) return false;
    if (into) into += part;
    size -= part;
  }
  return true;
}

}  // namespace

MapFile::ReadResult MapFile::read(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return ReadResult::Missing;
  const ReadResult result = read(file);
  std::fclose(file);
  return result;
}

MapFile::ReadResult MapFile::read(std::FILE* file) {
  for (;;) {
    char tag[5] = {};
    if (std::fread(tag, 1, 4, file) != 4) return ReadResult::Truncated;
    TraceLog::print("Current chunk:%s\n", tag);
    if (std::memcmp(tag, "HEAD", 4) == 0) {
      if (!readBytes(file, nullptr, HeadBytes)) return ReadResult::Truncated;
    } else if (std::memcmp(tag, "DATA", 4) == 0) {
      // The layers land in a scratch copy first, so that a record cut short
      // by the end of the file cannot leave half a map behind.
      std::array<uint8_t, LayersSize> record{};
      if (!readBytes(file, nullptr, ScreenHeaderBytes) || !readBytes(file, record.data(), record.size()))
        return ReadResult::Truncated;
      layers = record;
      hasLayers = true;
      uint8_t paths = 0;
      if (!readBytes(file, &paths, 1)) return ReadResult::Truncated;
      for (int i = 0; i < paths; ++i) {
        uint8_t header[2] = {};  // owner, step count
        if (!readBytes(file, header, 2) || !readBytes(file, nullptr, header[1])) return ReadResult::Truncated;
      }
    } else if (std::memcmp(tag, "FEND", 4) == 0) {
      return ReadResult::Complete;
    }
    // Any other tag has no payload: the next four bytes are the next tag.
  }
}

bool MapFile::findStart(int& column, int& row) const {
  bool found = false;
  for (int c = 0; c < Columns; ++c) {
    for (int r = 0; r < Rows; ++r) {
      if (at(Marker, c, r) != StartMarker) continue;
      column = c;
      row = r;
      found = true;
      break;
    }
  }
  return found;
}

StageFile MapFile::toStageFile() const {
  StageFile file;
  file.name = name;
  StageScreen screen;
  std::copy_n(layers.begin() + LayerSize * Base, LayerSize, screen.base.begin());
  std::copy_n(layers.begin() + LayerSize * Overlay, LayerSize, screen.overlay.begin());
  std::copy_n(layers.begin() + LayerSize * Marker, LayerSize, screen.spawn.begin());
  file.screens.push_back(screen);
  return file;
}

std::vector<uint8_t> MapFile::encode() const { return toStageFile().encode(); }

bool MapFile::write(const std::string& path, std::string& error) const { return toStageFile().write(path, error); }
