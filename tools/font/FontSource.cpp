/*
 * Turns a text drawing of a font into a two-colour indexed image. Each glyph is a "code N" header
 * followed by cellSize rows of '#' ink and '.' blank, drawn into a grid of cells cellsPerRow wide.
 * Malformed input throws std::runtime_error as name:line: message.
 */
#include "FontSource.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
  throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

std::string trimmed(const std::string& line) {
  const auto end = line.find_last_not_of(" \t\r");
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

IndexedImage FontSource::parse(const std::string& text, const std::string& name) {
  // Palette index 0 (black) marks blank and index 1 (white) marks ink.
  IndexedImage image(width, height, {{0, 0, 0}, {255, 255, 255}});
  // Holds the header line of each code's glyph; 0 means not yet drawn, which cannot clash because
  // line numbers start at 1.
  std::vector<int> definedAt(codes, 0);

  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  int code = -1;  // the glyph being read, -1 between glyphs
  int row = 0;
  int headerLine = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (code < 0) {
      // Between glyphs a '#' starts a comment; inside one it is ink.
      if (isBlank(line) || line[0] == '#') continue;
      std::istringstream header(line);
      std::string keyword;
      header >> keyword;
      if (keyword != "code")
        fail(name, lineNumber, "expected \"code N\" starting a glyph, found \"" + trimmed(line) + "\"");
      long value = -1;
      // The range check keeps definedAt and the cell arithmetic below inside their bounds.
      if (!(header >> value) || value < 0 || value >= codes)
        fail(name, lineNumber, "expected a character code from 0 to 127 after \"code\"");
      if (definedAt[value])
        fail(name, lineNumber,
             "code " + std::to_string(value) + " is already drawn at line " + std::to_string(definedAt[value]));
      code = static_cast<int>(value);
      definedAt[code] = lineNumber;
      headerLine = lineNumber;
      row = 0;
      continue;
    }
    const std::string pixels = trimmed(line);
    if (pixels.size() != cellSize || pixels.find_first_not_of("#.") != std::string::npos)
      fail(name, lineNumber,
           "expected row " + std::to_string(row + 1) + " of code " + std::to_string(code) +
               ": eight of '#' (ink) or '.' (blank)");
    // Code 0 fills the top-left cell, and code cellsPerRow starts the second row of cells.
    const int left = code % cellsPerRow * cellSize;
    const int top = code / cellsPerRow * cellSize;
    for (int x = 0; x < cellSize; ++x) image.set(left + x, top + row, pixels[x] == '#' ? 1 : 0);
    // The last row closes the glyph, so the next line is read again as a header, blank or comment.
    if (++row == cellSize) code = -1;
  }
  // A glyph cut short is an error rather than left partly blank.
  if (code >= 0)
    fail(name, lineNumber,
         "file ends inside code " + std::to_string(code) + " (begun at line " + std::to_string(headerLine) +
             "): expected eight rows");
  return image;
}
