#pragma once
#include <SDL.h>

#include <array>

#include "core/Button.h"

// Turns device events into the nine held-state flags. Keyboard, mouse and
// controller all write the same flags; the last event for a flag wins.
class Input {
 public:
  enum class Action { None, Quit, Fullscreen };
  Action apply(const SDL_Event& event, std::array<bool, ButtonCount>& buttons);
  // Forgets the d-pad held on a controller that has gone.
  void releasePad() { pad_ = SDL_HAT_CENTERED; }

 private:
  // The controller's d-pad buttons held, as a hat value: many pads report
  // their d-pad as four buttons, and they steer exactly as a hat would.
  Uint8 pad_ = SDL_HAT_CENTERED;
};
