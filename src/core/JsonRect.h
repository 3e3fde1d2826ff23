#pragma once
#include <SDL.h>

#include <nlohmann/json.hpp>

// Rectangles, points and vectors appear in the harness's state as [x, y, w, h].
inline nlohmann::json rectJson(const SDL_Rect& r) { return nlohmann::json::array({r.x, r.y, r.w, r.h}); }
