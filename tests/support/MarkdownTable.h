#pragma once
#include <fstream>
#include <string>

// The Markdown table in the file at `path` that starts with the line
// `header`: that line and the table lines after it, each ending in a newline;
// empty when there is none. The tests that hold a document's table to the
// game's own rows compare against this.
inline std::string markdownTableAt(const std::string& path, const std::string& header) {
  std::ifstream in(path);
  std::string line, table;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == header) inside = true;
    if (inside && line.rfind("|", 0) != 0) break;
    if (inside) table += line + "\n";
  }
  return table;
}
