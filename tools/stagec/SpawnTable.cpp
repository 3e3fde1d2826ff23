#include "SpawnTable.h"

namespace spawns {
namespace {

// Where each entity draws its standing picture, relative to its spawn cell.
// Characters stand on a 10 x 8 foot box centred in the cell and draw a
// 16 x 32 sprite 3 left of and 21 above it.
constexpr Sprite character(int sheet, int row) { return {sheet, 0, 32 * row, 16, 32, 0, -17}; }
constexpr Sprite item(int kind) { return {3, (kind % 8) * 16, (kind / 8) * 16, 16, 16, 0, 0}; }

constexpr std::array<Code, LastMeaningfulCode + 1> Table{{
    {Kind::Nothing, "nothing", "", ""},
    {Kind::PlayerStart, "player start", "PLAY", "STRT", character(0, 0)},
    {Kind::Exit, "exit to the map", "EXIT", "MAP"},
    {Kind::Exit, "exit clearing the stage", "EXIT", "CLR"},
    {Kind::Passage, "passage", "PASS", "AGE"},
    {Kind::AlertZone, "alert zone", "ALRT", "ZONE"},
    {},
    {},
    {Kind::Soldier, "soldier kind 0", "SOLD", "K0", character(1, 0)},
    {Kind::Soldier, "soldier kind 1", "SOLD", "K1", character(1, 4)},
    {Kind::Soldier, "soldier kind 2", "SOLD", "K2", character(1, 8)},
    {Kind::Soldier, "soldier kind 3", "SOLD", "K3", character(1, 12)},
    {Kind::Soldier, "soldier kind 4", "SOLD", "K4", character(1, 16)},
    {},
    {},
    {},
    {Kind::Sentinel, "sentinel", "SENT", "", {2, 0, 0, 8, 8, 4, 4}},
    {Kind::Sentinel, "elite sentinel", "SENT", "ELIT", {2, 8, 0, 8, 8, 4, 4}},
    {Kind::Cannon, "cannon", "CANN", "", {2, 0, 12, 12, 12, 2, 2}},
    {Kind::Cannon, "elite cannon", "CANN", "ELIT", {2, 12, 12, 12, 12, 2, 2}},
    {Kind::Target, "target", "TARG", "", {4, 32, 16, 16, 16, 2, 2}},
    {},
    {},
    {},
    {Kind::Item, "100 points", "PTS", "100", item(0)},
    {Kind::Item, "500 points", "PTS", "500", item(1)},
    {Kind::Item, "1000 points", "PTS", "1000", item(2)},
    {Kind::Item, "5000 points", "PTS", "5000", item(3)},
    {Kind::Item, "10000 points", "PTS", "10K", item(4)},
    {Kind::Item, "50000 points", "PTS", "50K", item(5)},
    {Kind::Item, "health up", "HP", "+1", item(6)},
    {Kind::Item, "extra life", "LIFE", "+1", item(7)},
    {Kind::Item, "ammunition pack", "AMMO", "+20", item(8)},
    {Kind::Item, "rifle", "GUN", "RIFL", item(9)},
    {Kind::Item, "shotgun", "GUN", "SHOT", item(10)},
    {Kind::Item, "magnum", "GUN", "MAGN", item(11)},
    {Kind::Item, "max health up (ends the stage)", "MAX", "HP", item(12)},
    {Kind::Item, "keycard (ends the stage)", "KEY", "CARD", item(13)},
    {Kind::Item, "super shotgun", "GUN", "SSG", item(14)},
    {},
    {Kind::Message, "message 0", "MSG", "0"},
    {Kind::Message, "message 1", "MSG", "1"},
    {Kind::Message, "message 2", "MSG", "2"},
    {Kind::Message, "message 3", "MSG", "3"},
    {Kind::Message, "message 4", "MSG", "4"},
    {Kind::Message, "message 5", "MSG", "5"},
    {Kind::Message, "message 6", "MSG", "6"},
    {Kind::Message, "message 7", "MSG", "7"},
    {Kind::LaserSwitch, "laser switch", "LASR", "SW", {4, 0, 0, 16, 16, 0, 0}},
    {Kind::Scanner, "scanner", "SCAN", "", {4, 32, 0, 16, 16, 0, 0}},
    {Kind::GateSwitch, "main gate switch (ends the stage)", "GATE", "SW", {4, 0, 16, 16, 32, 0, -16}},
}};

constexpr Code Unused{};

}  // namespace

const Code& code(int value)
{
    if (value < 0 || value > LastMeaningfulCode)
        return Unused;
    return Table[static_cast<std::size_t>(value)];
}

bool needsFloor(int value)
{
    switch (code(value).kind) {
    case Kind::Nothing:
    case Kind::AlertZone:
    case Kind::Message:
    case Kind::Scanner:
    case Kind::GateSwitch:
        return false;
    default:
        return true;
    }
}

bool wallMounted(int value)
{
    const Kind kind = code(value).kind;
    return kind == Kind::Message || kind == Kind::Scanner || kind == Kind::GateSwitch;
}

bool endsStage(int value)
{
    return value == ClearingExitCode || value == MaxHealthCode || value == KeycardCode || value == GateSwitchCode;
}

bool isSoldier(int value) { return value >= FirstSoldierCode && value <= LastSoldierCode; }

}  // namespace spawns
