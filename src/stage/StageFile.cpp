#include "stage/StageFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/AtomicFile.h"
#include "core/TraceLog.h"

namespace {

constexpr char TagHead[] = "HEAD";
constexpr char TagData[] = "DATA";
constexpr char TagEnd[] = "FEND";
constexpr int TagBytes = 4;
constexpr int LayerBytes = StageScreen::Cells;

// Reads exactly `size` bytes or reports that the file ended first. A short
// read is never used as data: whatever it filled in is thrown away.
bool readExactly(std::FILE* file, void* into, size_t size) { return std::fread(into, 1, size, file) == size; }

bool readByte(std::FILE* file, uint8_t& value) { return readExactly(file, &value, 1); }

bool sameTag(const char* tag, const char* wanted) { return std::memcmp(tag, wanted, TagBytes) == 0; }

// One screen record and its paths; false when the file ends inside it.
bool readScreen(std::FILE* file, StageScreen& screen) {
  uint8_t header[4];
  for (uint8_t& byte : header)
    if (!readByte(file, byte)) return false;
  screen.gridX = static_cast<int8_t>(header[0]);
  screen.gridY = static_cast<int8_t>(header[1]);
  screen.gridLayer = header[2];
  screen.tileset = header[3];
  uint8_t layers[3 * LayerBytes];
  if (!readExactly(file, layers, sizeof layers)) return false;
  std::copy_n(layers, LayerBytes, screen.base.begin());
  std::copy_n(layers + LayerBytes, LayerBytes, screen.overlay.begin());
  std::copy_n(layers + 2 * LayerBytes, LayerBytes, screen.spawn.begin());
  uint8_t npaths = 0;
  if (!readByte(file, npaths)) return false;
  TraceLog::print("npaths=%i\n", npaths);
  // Paths are added as they arrive, so a count byte never reserves memory
  // for data the file does not hold.
  for (int p = 0; p < npaths; ++p) {
    SoldierPath path;
    uint8_t count = 0;
    if (!readByte(file, path.owner) || !readByte(file, count)) return false;
    path.steps.resize(count);
    if (count > 0 && !readExactly(file, path.steps.data(), count)) return false;
    screen.paths.push_back(std::move(path));
  }
  return true;
}

}  // namespace

void StageFile::read(std::FILE* file) {
  int count = 0;
  char tag[TagBytes];
  while (readExactly(file, tag, TagBytes)) {
    TraceLog::print("Current chunk:%.4s\n", tag);
    if (sameTag(tag, TagHead)) {
      TraceLog::print("Reading HEAD...\n");
      char rawName[NameBytes];
      uint8_t screenCount = 0;
      if (!readExactly(file, rawName, NameBytes) || !readByte(file, screenCount)) return;
      name.assign(rawName, strnlen(rawName, NameBytes));
      count = screenCount;
      TraceLog::print("nscreens=%i\n", count);
      TraceLog::print("name: %.16s, nscreens: %i\n", name.c_str(), count);
    } else if (sameTag(tag, TagData) && count != 0) {
      for (int s = 0; s < count; ++s) {
        TraceLog::print("Screen n%i\n", s);
        StageScreen screen;
        // A record cut short by the end of the file is dropped whole.
        if (!readScreen(file, screen)) return;
        screens.push_back(std::move(screen));
      }
    } else if (sameTag(tag, TagEnd)) {
      return;
    }
    // Any other tag, and DATA before a HEAD with screens, has no payload.
  }
}

void StageFile::appendTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + TagBytes); }

void StageFile::appendHead(std::vector<uint8_t>& out, const std::string& name, int count) {
  appendTag(out, TagHead);
  uint8_t bytes[NameBytes] = {};
  std::copy_n(name.begin(), std::min<size_t>(name.size(), NameBytes), bytes);
  out.insert(out.end(), bytes, bytes + NameBytes);
  out.push_back(static_cast<uint8_t>(std::clamp(count, 0, MaxCount)));
}

void StageFile::appendScreen(std::vector<uint8_t>& out, const StageScreen& screen) {
  out.push_back(static_cast<uint8_t>(screen.gridX));
  out.push_back(static_cast<uint8_t>(screen.gridY));
  out.push_back(screen.gridLayer);
  out.push_back(screen.tileset);
  out.insert(out.end(), screen.base.begin(), screen.base.end());
  out.insert(out.end(), screen.overlay.begin(), screen.overlay.end());
  out.insert(out.end(), screen.spawn.begin(), screen.spawn.end());
  const size_t npaths = std::min<size_t>(screen.paths.size(), MaxCount);
  out.push_back(static_cast<uint8_t>(npaths));
  for (size_t p = 0; p < npaths; ++p) {
    const SoldierPath& path = screen.paths[p];
    const size_t steps = std::min<size_t>(path.steps.size(), MaxCount);
    out.push_back(path.owner);
    out.push_back(static_cast<uint8_t>(steps));
    out.insert(out.end(), path.steps.begin(), path.steps.begin() + static_cast<std::ptrdiff_t>(steps));
  }
}

std::vector<uint8_t> StageFile::encode() const {
  std::vector<uint8_t> out;
  size_t next = 0;
  // A HEAD with no screens still opens the file, so an empty stage reads back
  // with its name.
  do {
    const size_t count = std::min<size_t>(screens.size() - next, MaxCount);
    appendHead(out, name, static_cast<int>(count));
    appendTag(out, TagData);
    for (size_t s = next; s < next + count; ++s) appendScreen(out, screens[s]);
    next += count;
  } while (next < screens.size());
  appendTag(out, TagEnd);
  return out;
}

bool StageFile::check(std::string& error) const {
  if (name.size() > NameBytes) {
    error = "stage name \"" + name + "\" is longer than 16 bytes";
    return false;
  }
  for (size_t s = 0; s < screens.size(); ++s) {
    const StageScreen& screen = screens[s];
    if (screen.paths.size() > MaxCount) {
      error = "screen " + std::to_string(s) + " has " + std::to_string(screen.paths.size()) + " paths; at most 255 fit";
      return false;
    }
    for (size_t p = 0; p < screen.paths.size(); ++p) {
      if (screen.paths[p].steps.size() > MaxCount) {
        error = "screen " + std::to_string(s) + ", path " + std::to_string(p) + " has " +
                std::to_string(screen.paths[p].steps.size()) + " steps; at most 255 fit";
        return false;
      }
    }
  }
  return true;
}

bool StageFile::write(const std::string& path, std::string& error) const {
  if (!check(error)) {
    error = path + ": " + error;
    return false;
  }
  try {
    // Never half a stage for the game to read.
    writeFileAtomically(path, encode());
  } catch (const std::runtime_error& e) {
    error = e.what();
    return false;
  }
  return true;
}
