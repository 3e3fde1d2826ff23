#pragma once
#include <cstdint>

// The stage's six sprite sheets, in the order their files are loaded.
enum class SheetId : int32_t { Player = 0, Soldiers = 1, Robots = 2, Items = 3, Misc = 4, Effects = 5 };
