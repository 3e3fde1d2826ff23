#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "info/SpriteCells.h"

// What every spawn code of a stage's spawn layer means, one row a code, as
// the stage's spawn step, the stage compiler and checker, the icon sheet,
// the overview and the stage documentation all read it. Adding a kind of
// thing to the stages is adding its rows here, its class and the class's
// spawn function (declared below, defined beside the class).

class Entity;
class Game;
class Stage;
struct StageScreen;

enum class SpawnKind : uint8_t {
  Nothing,  // creates nothing (and means nothing)
  PlayerStart,
  Exit,
  Passage,
  AlertZone,  // no entity: marks the screen as sharing the alert
  Soldier,
  Sentinel,
  Cannon,
  Target,
  Item,
  Message,
  LaserSwitch,
  Scanner,
  GateSwitch,
};
// A new kind goes at the end of SpawnKind and is named here.
constexpr std::size_t SpawnKindCount = static_cast<std::size_t>(SpawnKind::GateSwitch) + 1;

// How the thing looks standing still, for the overview: a sheet cell and
// where its top-left lands from the top-left of the spawn cell. A thing
// without one (sheet -1) is shown by its icon.
struct SpawnPicture {
  int32_t sheet = -1;
  SDL_Rect rect{0, 0, 0, 0};
  int32_t dx = 0, dy = 0;
};

// What a spawn function is given: the spawn cell and the row's argument.
struct SpawnPoint {
  Game* game;
  Stage* stage;
  int32_t x, y;      // the cell's centre, in play-area pixels
  int32_t argument;  // the row's argument
  int32_t cellId;    // 16 row + column, the id an entity that keeps it is given
  bool byPassage;    // the player came onto the screen through a passage
  const StageScreen& record;
};
using SpawnFunction = std::unique_ptr<Entity> (*)(const SpawnPoint&);

// The spawn functions the rows name, one a kind, each defined in its class's
// source in src/entities/: the stage calls the row's function, so a kind of
// thing is spawned by its row alone.
namespace spawn_function {
std::unique_ptr<Entity> exit(const SpawnPoint& at);
std::unique_ptr<Entity> passage(const SpawnPoint& at);
std::unique_ptr<Entity> soldier(const SpawnPoint& at);
std::unique_ptr<Entity> sentinel(const SpawnPoint& at);
std::unique_ptr<Entity> cannon(const SpawnPoint& at);
std::unique_ptr<Entity> target(const SpawnPoint& at);
std::unique_ptr<Entity> item(const SpawnPoint& at);
std::unique_ptr<Entity> message(const SpawnPoint& at);
std::unique_ptr<Entity> laserSwitch(const SpawnPoint& at);
std::unique_ptr<Entity> scanner(const SpawnPoint& at);
std::unique_ptr<Entity> gateSwitch(const SpawnPoint& at);
}  // namespace spawn_function

// A row's spawn function, or NoEntity for the codes that put no entity in the
// list (nothing, the player's start, the alert zone). It has no default and
// takes neither 0 nor nullptr, so a row that names no function does not
// compile.
struct NoEntity {};
struct Spawns {
  SpawnFunction function = nullptr;
  constexpr Spawns(SpawnFunction f) : function(f) {}  // NOLINT: rows name the function alone
  constexpr Spawns(NoEntity) {}
  Spawns(std::nullptr_t) = delete;
  Spawns(int) = delete;
};

struct SpawnInfo {
  SpawnKind kind = SpawnKind::Nothing;
  Spawns spawns;
  // The constructor's own argument: the kind of soldier, item or message,
  // or the flag (clearing exit, elite) of a two-code kind.
  int32_t argument = 0;
  bool keepsCellId = false;  // stays gone once collected or destroyed
  bool wallMounted = false;  // on a wall face, worked from the cell below facing up
  bool endsStage = false;    // touching or working it ends the stage
  const char* name = "nothing";
  const char* label1 = "";  // its icon's text in Tiled, at most 4 characters a line
  const char* label2 = "";
  SpawnPicture picture{};
};

namespace spawn_rows {

constexpr SpawnPicture cell(CellId id, int32_t dx, int32_t dy) {
  return {static_cast<int32_t>(spriteCell(id).sheet), spriteCell(id).rect, dx, dy};
}
// Characters stand on a 10 x 8 foot box centred in the cell and draw a
// 16 x 32 sprite 3 left of and 21 above it: the picture's top is 17 above
// the cell's.
constexpr SpawnPicture character(GridId grid, int32_t row) {
  return {static_cast<int32_t>(spriteGrid(grid).sheet), spriteGrid(grid).cell(0, row), 0, -17};
}
constexpr SpawnPicture itemPicture(int32_t kind) {
  return {static_cast<int32_t>(spriteGrid(GridId::Item).sheet), spriteGrid(GridId::Item).nth(kind), 0, 0};
}

constexpr SpawnInfo none{SpawnKind::Nothing, NoEntity{}};
constexpr SpawnInfo player{
    SpawnKind::PlayerStart,      NoEntity{}, 0, false, false, false, "player start", "PLAY", "STRT",
    character(GridId::Player, 0)};
constexpr SpawnInfo soldier(int32_t kind, const char* name, const char* label) {
  return {SpawnKind::Soldier,
          spawn_function::soldier,
          kind,
          true,
          false,
          false,
          name,
          "SOLD",
          label,
          character(GridId::Soldier, 4 * kind)};
}
constexpr SpawnInfo item(int32_t kind, const char* name, const char* label1, const char* label2,
                         bool endsStage = false) {
  return {SpawnKind::Item, spawn_function::item, kind, true, false, endsStage, name, label1, label2, itemPicture(kind)};
}
constexpr SpawnInfo message(int32_t kind, const char* name, const char* label) {
  return {SpawnKind::Message, spawn_function::message, kind, false, true, false, name, "MSG", label};
}

}  // namespace spawn_rows

// By spawn code; codes past the end mean nothing.
constexpr SpawnInfo SpawnTable[] = {
    spawn_rows::none,
    spawn_rows::player,
    {SpawnKind::Exit, spawn_function::exit, 0, false, false, false, "exit to the map", "EXIT", "MAP"},
    {SpawnKind::Exit, spawn_function::exit, 1, false, false, true, "exit clearing the stage", "EXIT", "CLR"},
    {SpawnKind::Passage, spawn_function::passage, 0, false, false, false, "passage", "PASS", "AGE"},
    {SpawnKind::AlertZone, NoEntity{}, 0, false, false, false, "alert zone", "ALRT", "ZONE"},
    spawn_rows::none,
    spawn_rows::none,
    spawn_rows::soldier(0, "soldier kind 0", "K0"),
    spawn_rows::soldier(1, "soldier kind 1", "K1"),
    spawn_rows::soldier(2, "soldier kind 2", "K2"),
    spawn_rows::soldier(3, "soldier kind 3", "K3"),
    spawn_rows::soldier(4, "soldier kind 4", "K4"),
    spawn_rows::none,
    spawn_rows::none,
    spawn_rows::none,
    {SpawnKind::Sentinel, spawn_function::sentinel, 0, true, false, false, "sentinel", "SENT", "",
     spawn_rows::cell(CellId::Sentinel, 4, 4)},
    {SpawnKind::Sentinel, spawn_function::sentinel, 1, true, false, false, "elite sentinel", "SENT", "ELIT",
     spawn_rows::cell(CellId::EliteSentinel, 4, 4)},
    {SpawnKind::Cannon, spawn_function::cannon, 0, true, false, false, "cannon", "CANN", "",
     spawn_rows::cell(CellId::Cannon, 2, 2)},
    {SpawnKind::Cannon, spawn_function::cannon, 1, true, false, false, "elite cannon", "CANN", "ELIT",
     spawn_rows::cell(CellId::EliteCannon, 2, 2)},
    {SpawnKind::Target, spawn_function::target, 0, true, false, false, "target", "TARG", "",
     spawn_rows::cell(CellId::Target, 2, 2)},
    spawn_rows::none,
    spawn_rows::none,
    spawn_rows::none,
    spawn_rows::item(0, "100 points", "PTS", "100"),
    spawn_rows::item(1, "500 points", "PTS", "500"),
    spawn_rows::item(2, "1000 points", "PTS", "1000"),
    spawn_rows::item(3, "5000 points", "PTS", "5000"),
    spawn_rows::item(4, "10000 points", "PTS", "10K"),
    spawn_rows::item(5, "50000 points", "PTS", "50K"),
    spawn_rows::item(6, "health up", "HP", "+1"),
    spawn_rows::item(7, "extra life", "LIFE", "+1"),
    spawn_rows::item(8, "ammunition pack", "AMMO", "+20"),
    spawn_rows::item(9, "rifle", "GUN", "RIFL"),
    spawn_rows::item(10, "shotgun", "GUN", "SHOT"),
    spawn_rows::item(11, "magnum", "GUN", "MAGN"),
    spawn_rows::item(12, "max health up (ends the stage)", "MAX", "HP", true),
    spawn_rows::item(13, "keycard (ends the stage)", "KEY", "CARD", true),
    spawn_rows::item(14, "super shotgun", "GUN", "SSG"),
    spawn_rows::none,
    spawn_rows::message(0, "message 0", "0"),
    spawn_rows::message(1, "message 1", "1"),
    spawn_rows::message(2, "message 2", "2"),
    spawn_rows::message(3, "message 3", "3"),
    spawn_rows::message(4, "message 4", "4"),
    spawn_rows::message(5, "message 5", "5"),
    spawn_rows::message(6, "message 6", "6"),
    spawn_rows::message(7, "message 7", "7"),
    {SpawnKind::LaserSwitch, spawn_function::laserSwitch, 0, false, false, false, "laser switch", "LASR", "SW",
     spawn_rows::cell(CellId::LaserSwitch, 0, 0)},
    {SpawnKind::Scanner, spawn_function::scanner, 0, false, true, false, "scanner", "SCAN", "",
     spawn_rows::cell(CellId::ScannerLocked, 0, 0)},
    {SpawnKind::GateSwitch, spawn_function::gateSwitch, 0, false, true, true, "main gate switch (ends the stage)",
     "GATE", "SW", spawn_rows::cell(CellId::GateSwitch, 0, -16)},
};
constexpr int32_t SpawnCodeCount = static_cast<int32_t>(std::size(SpawnTable));

constexpr const SpawnInfo& spawnInfo(int32_t code) {
  return code >= 0 && code < SpawnCodeCount ? SpawnTable[code] : spawn_rows::none;
}

// Codes that the stage or its tools look for by number.
namespace spawn_code {
constexpr int32_t PlayerStart = 1;
constexpr int32_t MapExit = 2;
constexpr int32_t ClearingExit = 3;
constexpr int32_t Passage = 4;
constexpr int32_t LaserSwitch = 48;
constexpr int32_t Scanner = 49;
constexpr int32_t GateSwitch = 50;
}  // namespace spawn_code

// How a kind's icon looks in Tiled: the family the designer tells it by at a
// glance. The icon sheet colours each family; a new kind picks one.
enum class SpawnIcon : uint8_t { Nothing, Start, Exit, Passage, Zone, Soldier, Machine, Pickup, Message, Device };
constexpr std::size_t SpawnIconCount = static_cast<std::size_t>(SpawnIcon::Device) + 1;

// What each kind is beside its codes' rows: its icon's family, and what the
// documentation says of it.
struct SpawnKindInfo {
  SpawnIcon icon;
  const char* note;
};

// By SpawnKind.
constexpr SpawnKindInfo SpawnKinds[] = {
    {SpawnIcon::Nothing, ""},
    {SpawnIcon::Start, "once, on the start screen"},
    {SpawnIcon::Exit,
     "on an edge cell it covers that whole edge, elsewhere its cell; the map exit loses the visit's points"},
    {SpawnIcon::Passage, "to the same block in another group; the player lands on that screen's passage"},
    {SpawnIcon::Zone, "soldiers of this screen raise the alert together"},
    {SpawnIcon::Soldier, "kind 0 the conscript ... kind 4 the heaviest armour; walks the patrol drawn from its cell"},
    {SpawnIcon::Machine, ""},
    {SpawnIcon::Machine, ""},
    {SpawnIcon::Machine, ""},
    {SpawnIcon::Pickup, ""},
    {SpawnIcon::Message, "read from the cell below, facing up"},
    {SpawnIcon::Device, "touched: the screen's lasers go out and its shutter doors open"},
    {SpawnIcon::Device, "opens the screen's doors on a stage with a keycard lock, once that keycard is held"},
    {SpawnIcon::Device, ""},
};
static_assert(std::size(SpawnKinds) == SpawnKindCount, "one row per SpawnKind");

constexpr const SpawnKindInfo& spawnKind(SpawnKind kind) { return SpawnKinds[static_cast<std::size_t>(kind)]; }

// The table's own promises: the constants name the rows they claim to.
static_assert(spawnInfo(spawn_code::PlayerStart).kind == SpawnKind::PlayerStart);
static_assert(spawnInfo(spawn_code::MapExit).kind == SpawnKind::Exit && !spawnInfo(spawn_code::MapExit).endsStage);
static_assert(spawnInfo(spawn_code::ClearingExit).kind == SpawnKind::Exit);
static_assert(spawnInfo(spawn_code::Passage).kind == SpawnKind::Passage);
static_assert(spawnInfo(spawn_code::LaserSwitch).kind == SpawnKind::LaserSwitch);
static_assert(spawnInfo(spawn_code::Scanner).kind == SpawnKind::Scanner);
static_assert(spawnInfo(spawn_code::GateSwitch).kind == SpawnKind::GateSwitch);
// Every kind but the three without an entity names its spawn function.
constexpr bool everyRowSpawns() {
  for (const SpawnInfo& row : SpawnTable) {
    const bool entityless =
        row.kind == SpawnKind::Nothing || row.kind == SpawnKind::PlayerStart || row.kind == SpawnKind::AlertZone;
    if (entityless == (row.spawns.function != nullptr)) return false;
  }
  return true;
}
static_assert(everyRowSpawns());
