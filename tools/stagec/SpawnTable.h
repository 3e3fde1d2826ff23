#pragma once

#include <array>
#include <cstdint>

// What the game makes of every spawn code and world-map marker code, in the
// shape the stage tools need: what the checker must know about an object,
// how the overview draws it, and the label its icon carries in Tiled.
namespace spawns {

enum class Kind : std::uint8_t {
    Nothing,        // creates nothing (and means nothing)
    PlayerStart,
    Exit,           // back to the map (2) or clearing the stage (3)
    Passage,
    AlertZone,      // no entity: marks the screen as sharing the alert
    Soldier,
    Sentinel,
    Cannon,
    Target,
    Item,
    Message,        // wall-mounted: worked from the cell below, facing up
    LaserSwitch,
    Scanner,        // wall-mounted
    GateSwitch,     // wall-mounted
};

// A sprite as the entity draws itself when it stands still: the sheet and
// source rectangle, and where its top-left lands relative to the top-left of
// the spawn cell. Sheet -1: the entity draws nothing, the icon stands in.
struct Sprite {
    int sheet = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int dx = 0, dy = 0;
};

struct Code {
    Kind kind = Kind::Nothing;
    const char* name = "nothing";
    const char* label1 = "";  // icon text, at most 4 characters per line
    const char* label2 = "";
    Sprite sprite{};
};

constexpr int Count = 256;

// Codes that mean something, as the stage's spawn step reads them.
constexpr int PlayerStartCode = 1;
constexpr int MapExitCode = 2;
constexpr int ClearingExitCode = 3;
constexpr int PassageCode = 4;
constexpr int AlertZoneCode = 5;
constexpr int FirstSoldierCode = 8;
constexpr int LastSoldierCode = 12;
constexpr int FirstItemCode = 24;
constexpr int MaxHealthCode = 24 + 12;
constexpr int KeycardCode = 24 + 13;
constexpr int LaserSwitchCode = 48;
constexpr int ScannerCode = 49;
constexpr int GateSwitchCode = 50;
// The highest code with a meaning; the icon sheet stops after it.
constexpr int LastMeaningfulCode = 50;

const Code& code(int value);

// An object that stands on its own cell (the player must be able to touch
// it, an enemy must be able to move or shoot): a wall under it is a mistake.
bool needsFloor(int value);
// Worked by walking up against it from the cell below.
bool wallMounted(int value);
// Touching or working it ends the stage.
bool endsStage(int value);
bool isSoldier(int value);

// World-map marker codes.
namespace marker {
constexpr int Start = 1;
constexpr int FirstStage = 8;
constexpr int LastStage = 23;
constexpr int Count = 24;  // icons 0..23
inline bool isStage(int code) { return code >= FirstStage && code <= LastStage; }
inline int stageOf(int code) { return code - FirstStage; }

// A move that starts on a gate's marker cell in `direction` (a Direction
// code) is refused until `stage` is cleared.
struct Gate {
    int marker;
    int direction;
    int stage;
};
constexpr std::array<Gate, 4> Gates{{
    {8, 3, 0},   // up, until stage 0
    {10, 2, 2},  // right, until stage 2
    {11, 1, 3},  // left, until stage 3
    {17, 3, 9},  // up, until stage 9
}};
}  // namespace marker

// World-map tile codes with a meaning to the walker.
namespace maptile {
constexpr int LastOpen = 31;
constexpr int Ledge = 30;      // cannot be left upward
constexpr int Entrance = 39;   // solid; pushing up against it enters the stage
// The cell that opens once stage 8 is cleared, and what it becomes.
constexpr int PathColumn = 10;
constexpr int PathRow = 5;
constexpr int PathStage = 8;
constexpr int PathTile = 13;
}  // namespace maptile

}  // namespace spawns
