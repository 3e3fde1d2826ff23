/*
 * Turns SDL events into held-state flags that every device writes alike. Keys are looked up in a
 * binding table and joystick hats in a table of direction sets. The left stick sets a direction
 * past a threshold. A controller's d-pad buttons are folded into one hat value, kept in Input
 * between events, and steer like a hat. Other controller buttons map to Start, Select and Fire.
 * apply also reports quitting and the fullscreen key to its caller.
 */
#include "core/Input.h"

namespace {

using Buttons = std::array<bool, ButtonCount>;

// count says how many of the two buttons slots are used.
struct KeyBinding {
  SDL_Keycode key;
  Button buttons[2];
  int count;
};

// One key may drive two buttons (A is both Left and the A button).
constexpr KeyBinding KeyBindings[] = {
    {SDLK_UP, {Button::Up}, 1},       {SDLK_z, {Button::Up}, 1},
    {SDLK_w, {Button::Up}, 1},        {SDLK_DOWN, {Button::Down}, 1},
    {SDLK_s, {Button::Down}, 1},      {SDLK_LEFT, {Button::Left}, 1},
    {SDLK_q, {Button::Left}, 1},      {SDLK_a, {Button::Left, Button::KeyA}, 2},
    {SDLK_RIGHT, {Button::Right}, 1}, {SDLK_d, {Button::Right}, 1},
    {SDLK_LCTRL, {Button::Fire}, 1},  {SDLK_RCTRL, {Button::Fire}, 1},
    {SDLK_SPACE, {Button::Fire}, 1},  {SDLK_KP_0, {Button::Fire}, 1},
    {SDLK_y, {Button::Select}, 1},    {SDLK_RETURN, {Button::Start}, 1},
    {SDLK_ESCAPE, {Button::Quit}, 1},
};

// Directions held by each hat position, as bits Up, Down, Left, Right.
struct HatBinding {
  // A hat position and the four directions it holds.
  Uint8 value;
  bool up, down, left, right;
};
constexpr HatBinding HatBindings[] = {
    {SDL_HAT_UP, true, false, false, false},       {SDL_HAT_RIGHT, false, false, false, true},
    {SDL_HAT_RIGHTUP, true, false, false, true},   {SDL_HAT_DOWN, false, true, false, false},
    {SDL_HAT_RIGHTDOWN, false, true, false, true}, {SDL_HAT_LEFT, false, false, true, false},
    {SDL_HAT_LEFTUP, true, false, true, false},    {SDL_HAT_LEFTDOWN, false, true, true, false},
};

// Stick deflection beyond this in either direction holds a direction: an axis value of -20000
// holds the negative one, while 10000 holds neither.
constexpr int StickThreshold = 15000;

void set(Buttons& buttons, Button b, bool held) { buttons[static_cast<int>(b)] = held; }

// Every binding for the key is applied, so a key listed for two buttons sets both.
void applyKey(const SDL_KeyboardEvent& key, Buttons& buttons) {
  const bool pressed = key.state != 0;
  for (const KeyBinding& binding : KeyBindings) {
    if (binding.key != key.keysym.sym) continue;
    for (int i = 0; i < binding.count; ++i) set(buttons, binding.buttons[i], pressed);
  }
}

// All four directions are released first, so the centred position, or any value not in the table,
// leaves none held.
void applyHat(Uint8 value, Buttons& buttons) {
  set(buttons, Button::Up, false);
  set(buttons, Button::Down, false);
  set(buttons, Button::Left, false);
  set(buttons, Button::Right, false);
  for (const HatBinding& hat : HatBindings) {
    if (hat.value != value) continue;
    set(buttons, Button::Up, hat.up);
    set(buttons, Button::Down, hat.down);
    set(buttons, Button::Left, hat.left);
    set(buttons, Button::Right, hat.right);
  }
}

// Only the left stick steers, and the other axes are ignored. The stick's pair of directions is
// released, then at most one is held again, so the latest motion overrides whatever a hat or key
// set on those flags.
void applyAxis(const SDL_ControllerAxisEvent& axis, Buttons& buttons) {
  Button negative, positive;
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    negative = Button::Left;
    positive = Button::Right;
  } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    negative = Button::Up;
    positive = Button::Down;
  } else {
    return;
  }
  set(buttons, negative, false);
  set(buttons, positive, false);
  if (axis.value < -StickThreshold)
    set(buttons, negative, true);
  else if (axis.value > StickThreshold)
    set(buttons, positive, true);
}

// Each d-pad button is one bit of a hat value.
struct PadBinding {
  // A d-pad controller button and the hat bit it stands for.
  Uint8 button;
  Uint8 hatBit;
};
constexpr PadBinding PadBindings[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_HAT_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_HAT_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_HAT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_HAT_LEFT},
};

// Returns whether the button was one of the d-pad's, after moving `pad`.
bool applyPad(const SDL_ControllerButtonEvent& event, Uint8& pad, Buttons& buttons) {
  for (const PadBinding& binding : PadBindings) {
    if (binding.button != event.button) continue;
    // Bits combine as a hat's do: up held then right pressed gives SDL_HAT_RIGHTUP. Opposite
    // buttons held together make a value absent from the hat table, which releases all four
    // directions.
    pad = static_cast<Uint8>(event.state != 0 ? pad | binding.hatBit : pad & ~binding.hatBit);
    applyHat(pad, buttons);
    return true;
  }
  return false;
}

// The four face buttons all drive Fire, so releasing any one of them releases Fire even while
// another is still held.
void applyControllerButton(const SDL_ControllerButtonEvent& event, Buttons& buttons) {
  const bool pressed = event.state != 0;
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_START: set(buttons, Button::Start, pressed); break;
    case SDL_CONTROLLER_BUTTON_BACK: set(buttons, Button::Select, pressed); break;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_Y: set(buttons, Button::Fire, pressed); break;
    default: break;
  }
}

}  // namespace

// Returns what the game must do beyond updating the flags.
Input::Action Input::apply(const SDL_Event& event, Buttons& buttons) {
  switch (event.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      applyKey(event.key, buttons);
      // F11 acts on release, after the key has been applied; it has no binding, so no flag
      // changes.
      if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F11) return Action::Fullscreen;
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left mouse button is used, as Fire.
      if (event.button.button == SDL_BUTTON_LEFT) set(buttons, Button::Fire, event.button.state != 0);
      return Action::None;
    case SDL_JOYHATMOTION: applyHat(event.jhat.value, buttons); return Action::None;
    case SDL_CONTROLLERAXISMOTION: applyAxis(event.caxis, buttons); return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // D-pad buttons go through the hat path; any other button goes to the face and menu mapping.
      if (!applyPad(event.cbutton, pad_, buttons)) applyControllerButton(event.cbutton, buttons);
      return Action::None;
    default: return Action::None;
  }
}
