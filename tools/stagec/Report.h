#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What the compiler and the checkers found in one source. Every finding says
// where (the screen and cell, already written out in the designer's terms)
// and what is wrong; `check` lets tests ask for one kind of finding.
class Report {
 public:
  enum class Severity { Warning, Error };
  enum class Check {
    Source,           // the source itself is malformed
    PlayerStart,      // none or several on screen 0, or one elsewhere
    DuplicateScreen,  // two screens at one grid position and layer
    UnreachableScreen,
    NoWayToEnd,
    InsideWall,
    PathIntoWall,
    PathOwner,       // the path's start cell holds no soldier
    DuplicatePath,   // a second path for the same soldier is never used
    PassageNowhere,  // no screen of another layer at the passage
    OpenEdge,        // an open screen edge with no neighbour
    ArrivalInWall,   // crossing an edge or a passage lands in a wall
    UnusedCode,      // a spawn or marker code that means nothing
    Unworkable,      // a wall-mounted object with no floor below it
    EnemyAtArrival,  // an enemy within a few tiles of where the player arrives
    HiddenEnemy,     // an enemy's cell or patrol under an overlay tile
    HiddenRoute,     // every route across the screen walks under overlay for more than a tile
    ConveyorAtExit,  // a belt on an exit edge pushing toward or along it
    SeveralArrows,   // more than one exit arrow and no note saying why
    UnmarkedExit,    // an exit edge with nothing drawn at it
    MapStart,
    MarkerUnreachable,
    EntranceWithoutMarker,
  };

  struct Finding {
    Severity severity;
    Check check;
    int screen = -1;  // -1: not about one screen
    int column = -1;  // -1: not about one cell
    int row = -1;
    std::string where;
    std::string what;
  };

  void error(Check check, std::string where, std::string what, int screen = -1, int column = -1, int row = -1);
  void warning(Check check, std::string where, std::string what, int screen = -1, int column = -1, int row = -1);

  const std::vector<Finding>& findings() const { return findings_; }
  int errors() const;
  int warnings() const;
  bool has(Check check) const;
  int count(Check check) const;

  // One line per finding: "TOOL: FILE: WHERE: error: WHAT".
  void print(std::ostream& out, const std::string& tool, const std::string& file) const;

 private:
  std::vector<Finding> findings_;
};
