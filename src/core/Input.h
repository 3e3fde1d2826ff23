#pragma once
#include <SDL.h>

#include <array>

#include "core/Button.h"

// Turns device events into the nine held-state flags. Keyboard, mouse and
// controller all write the same flags; the last event for a flag wins.
class Input {
 public:
  enum class Action { None, Quit, Fullscreen };
  static Action apply(const SDL_Event& event, std::array<bool, ButtonCount>& buttons);
};
