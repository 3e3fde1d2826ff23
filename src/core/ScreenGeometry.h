#pragma once
#include <cstdint>

// The one picture every scene draws into, and the play area of a stage or of
// the world map under the 32-pixel status bar: 16 x 13 tiles of 16 pixels.
inline constexpr int32_t ScreenWidth = 256;
inline constexpr int32_t ScreenHeight = 240;
inline constexpr int32_t StatusBarHeight = 32;
inline constexpr int32_t PlayWidth = ScreenWidth;
inline constexpr int32_t PlayHeight = ScreenHeight - StatusBarHeight;
// Every tile of a stage, of the world map and of their tilesets is square.
inline constexpr int32_t TileSize = 16;
