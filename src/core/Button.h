#pragma once

// The nine held-state flags that every input device writes.
enum class Button : int { Up = 0, Down, Left, Right, Fire, KeyA, Select, Start, Quit };
constexpr int ButtonCount = 9;
