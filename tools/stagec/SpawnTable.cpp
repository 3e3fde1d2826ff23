/*
 * Reshapes the game's spawn table for the stage tools: it gives the floor rule, builds a Markdown
 * table with one row per run of same-kind codes, and turns a gate's dx and dy into the direction
 * it holds.
 */
#include "SpawnTable.h"

#include "core/Geometry.h"

namespace spawns {

bool needsFloor(int value) {
  const Code& c = code(value);
  // Empty codes, alert zones and wall-mounted objects are exempt from the floor rule.
  return c.kind != Kind::Nothing && c.kind != Kind::AlertZone && !c.wallMounted;
}

std::string markdownTable() {
  std::string out = "| code | what | notes |\n|---|---|---|\n";
  for (int first = 1; first < SpawnCodeCount;) {
    const Kind kind = code(first).kind;
    int last = first;
    while (last + 1 < SpawnCodeCount && code(last + 1).kind == kind) ++last;
    if (kind != Kind::Nothing) {
      std::string names;
      for (int c = first; c <= last; ++c) names += (c == first ? "" : ", ") + std::string(code(c).name);
      const std::string codes =
          first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
      std::string notes = code(first).wallMounted ? "on a wall face" : "";
      const std::string kindNote = spawnKind(kind).note;
      if (!kindNote.empty()) notes += (notes.empty() ? "" : "; ") + kindNote;
      out += "| " + codes + " | " + names + " |" + (notes.empty() ? "" : " " + notes) + " |\n";
    }
    first = last + 1;
  }
  return out;
}

namespace marker {
int direction(const world_map::Gate& gate) { return directionOf(gate.dx, gate.dy); }
}  // namespace marker

}  // namespace spawns
