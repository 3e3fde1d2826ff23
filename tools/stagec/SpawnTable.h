#pragma once

#include <string>

#include "info/SpawnInfo.h"
#include "info/WorldMapInfo.h"

// The game's own spawn and world-map tables, in the shape the stage tools
// ask them: what the checker must know about an object, how the overview
// draws it, the label its icon carries in Tiled, and the documentation's
// table of the codes.
namespace spawns {

using Kind = SpawnKind;
using Code = SpawnInfo;

constexpr int PlayerStartCode = spawn_code::PlayerStart;
constexpr int MapExitCode = spawn_code::MapExit;
constexpr int ClearingExitCode = spawn_code::ClearingExit;
constexpr int PassageCode = spawn_code::Passage;
constexpr int LaserSwitchCode = spawn_code::LaserSwitch;
constexpr int ScannerCode = spawn_code::Scanner;
constexpr int GateSwitchCode = spawn_code::GateSwitch;
// The highest code with a meaning; the icon sheet stops after it.
constexpr int LastMeaningfulCode = SpawnCodeCount - 1;

inline const Code& code(int value) { return spawnInfo(value); }

// An object that stands on its own cell (the player must be able to touch
// it, an enemy must be able to move or shoot): a wall under it is a mistake.
bool needsFloor(int value);
inline bool wallMounted(int value) { return code(value).wallMounted; }
inline bool endsStage(int value) { return code(value).endsStage; }
inline bool isSoldier(int value) { return code(value).kind == Kind::Soldier; }

// The table of codes as assets/stages/README.md shows it: one row a run of
// codes of one kind, Markdown, ending in a newline.
std::string markdownTable();

// World-map marker codes.
namespace marker {
constexpr int Start = world_map::StartMarker;
constexpr int Count = world_map::MarkerCount;
inline bool isStage(int code) { return world_map::isStageMarker(code); }
inline int stageOf(int code) { return world_map::stageOfMarker(code); }
// The Direction code (Down 0, Left 1, Right 2, Up 3) a gate holds shut.
int direction(const world_map::Gate& gate);
}  // namespace marker

// World-map tile codes with a meaning to the walker.
namespace maptile {
constexpr int LastOpen = world_map::LastOpenTile;
constexpr int Ledge = world_map::LedgeTile;
constexpr int Entrance = world_map::EntranceTile;
// The cell that opens once a stage is cleared, and what it becomes.
constexpr int PathColumn = world_map::PathOpening.column;
constexpr int PathRow = world_map::PathOpening.row;
constexpr int PathStage = world_map::PathOpening.afterStage;
constexpr int PathTile = world_map::PathOpening.tile;
}  // namespace maptile

}  // namespace spawns
