#pragma once
#include <cstdint>

// How a stage is ending; each way has its own line on the screen and all of
// them clear the stage. None while play goes on.
enum class EndState : int32_t { None = 0, Cleared = 1, MaxHealth = 2, Keycard = 3, GateOpened = 4 };
