// Device events pushed onto SDL's real queue and read back as the nine
// button flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "support/ScratchData.h"

namespace {

// Each event builder sets only the type, any state and its key, axis, hat or button;
// value-initialisation leaves every other field zero.
SDL_Event key(SDL_Keycode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  return e;
}
SDL_Event hat(Uint8 value) {
  SDL_Event e{};
  e.type = SDL_JOYHATMOTION;
  e.jhat.value = value;
  return e;
}
SDL_Event stick(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}
SDL_Event pad(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
SDL_Event mouse(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The held buttons as the harness writes them: UDLRFASTQ.
std::string held(const Game& game) {
  // Position i of the string is button i, so holding only Left and Fire gives "..L.F....".
  std::string s = "UDLRFASTQ";
  for (int i = 0; i < ButtonCount; ++i)
    if (!game.button(i)) s[i] = '.';
  return s;
}

// The dummy driver's window never has the keyboard focus, and SDL drops the
// events of controllers while the program is not focused unless told to
// keep them.
struct ControllersWithoutFocus {
  ControllersWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
};

struct ShellInput : ::testing::Test {
  // Declared first so the hint is set before data and game are built, since members are built in
  // declaration order.
  ControllersWithoutFocus beforeStartUp;
  ScratchData data;
  Game game;
  // Pushes the events through SDL's queue, then polls as the loop does.
  std::string after(std::vector<SDL_Event> events) {
    // SDL_PushEvent copies each event into the queue, and a single pollInput then drains them all.
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    game.pollInput();
    return held(game);
  }
};

TEST_F(ShellInput, KeyboardTable) {
  struct Case {
    SDL_Keycode key;
    const char* whileHeld;
  };
  // Arrows and two letters each steer, 'a' also sets the A flag, four keys fire, and the unmapped
  // 'x' sets nothing. Every release returns to all clear.
  const Case cases[] = {
      {SDLK_UP, "U........"},     {SDLK_z, "U........"},    {SDLK_w, "U........"},     {SDLK_DOWN, ".D......."},
      {SDLK_s, ".D......."},      {SDLK_LEFT, "..L......"}, {SDLK_q, "..L......"},     {SDLK_a, "..L..A..."},
      {SDLK_RIGHT, "...R....."},  {SDLK_d, "...R....."},    {SDLK_LCTRL, "....F...."}, {SDLK_RCTRL, "....F...."},
      {SDLK_SPACE, "....F...."},  {SDLK_KP_0, "....F...."}, {SDLK_y, "......S.."},     {SDLK_RETURN, ".......T."},
      {SDLK_ESCAPE, "........Q"}, {SDLK_x, "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    EXPECT_EQ(after({key(c.key, true)}), c.whileHeld);
    EXPECT_EQ(after({key(c.key, false)}), ".........");
  }
}

// Flags are not merged across devices. The key's release clears Left though the stick is still
// pushed, and a fresh stick event past the threshold sets it again.
TEST_F(ShellInput, LastEventForAFlagWinsAcrossDevices) {
  EXPECT_EQ(after({key(SDLK_LEFT, true), stick(SDL_CONTROLLER_AXIS_LEFTX, -20000)}), "..L......");
  EXPECT_EQ(after({key(SDLK_LEFT, false)}), ".........") << "the stick is still held, but the key's release wins";
  EXPECT_EQ(after({stick(SDL_CONTROLLER_AXIS_LEFTX, -20001)}), "..L......");
}

TEST_F(ShellInput, HatSetsDirectionsAndCentringClearsAll) {
  struct Case {
    Uint8 value;
    const char* buttons;
  };
  const Case cases[] = {
      {SDL_HAT_UP, "U........"},        {SDL_HAT_RIGHT, "...R....."},
      {SDL_HAT_RIGHTUP, "U..R....."},   {SDL_HAT_DOWN, ".D......."},
      {SDL_HAT_RIGHTDOWN, ".D.R....."}, {SDL_HAT_LEFT, "..L......"},
      {SDL_HAT_LEFTUP, "U.L......"},    {SDL_HAT_LEFTDOWN, ".DL......"},
      {SDL_HAT_CENTERED, "........."},  {5, "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    // Down is held by key before each hat event, so any case without D shows the hat overwrote it.
    // Centring and the value 5 clear all four directions.
    after({key(SDLK_DOWN, true)});
    EXPECT_EQ(after({hat(c.value)}), c.buttons) << "the hat replaces all four directions, keyboard ones too";
  }
}

TEST_F(ShellInput, StickThresholdsAreExclusive) {
  struct Case {
    Uint8 axis;
    Sint16 value;
    const char* buttons;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -15000, "........."}, {SDL_CONTROLLER_AXIS_LEFTX, -15001, "..L......"},
      {SDL_CONTROLLER_AXIS_LEFTX, 15000, "........."},  {SDL_CONTROLLER_AXIS_LEFTX, 15001, "...R....."},
      {SDL_CONTROLLER_AXIS_LEFTY, -15001, "U........"}, {SDL_CONTROLLER_AXIS_LEFTY, 32767, ".D......."},
      {SDL_CONTROLLER_AXIS_LEFTY, 0, "........."},      {SDL_CONTROLLER_AXIS_RIGHTX, -32768, "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Both left-stick axes are zeroed before each case. The thresholds are ±15000 and exclusive:
    // -15000 sets nothing and -15001 sets Left. The right stick steers nothing.
    after({stick(SDL_CONTROLLER_AXIS_LEFTX, 0), stick(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(after({stick(c.axis, c.value)}), c.buttons);
  }
  // Each axis owns its own pair of directions.
  after({stick(SDL_CONTROLLER_AXIS_LEFTX, 20000)});
  // X pushed right stays while Y pushes up, so both directions hold at once.
  EXPECT_EQ(after({stick(SDL_CONTROLLER_AXIS_LEFTY, -20000)}), "U..R.....");
}

TEST_F(ShellInput, ControllerButtonsAndMouse) {
  struct Case {
    SDL_Event press;
    SDL_Event release;
    const char* whileHeld;
  };
  // Start maps to T and Back to S. A, Y and the left mouse button fire, and the d-pad steers. A
  // shoulder and the right mouse button set nothing.
  const Case cases[] = {
      {pad(SDL_CONTROLLER_BUTTON_START, true), pad(SDL_CONTROLLER_BUTTON_START, false), ".......T."},
      {pad(SDL_CONTROLLER_BUTTON_BACK, true), pad(SDL_CONTROLLER_BUTTON_BACK, false), "......S.."},
      {pad(SDL_CONTROLLER_BUTTON_A, true), pad(SDL_CONTROLLER_BUTTON_A, false), "....F...."},
      {pad(SDL_CONTROLLER_BUTTON_Y, true), pad(SDL_CONTROLLER_BUTTON_Y, false), "....F...."},
      {pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false), "U........"},
      {pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), "........."},
      {mouse(SDL_BUTTON_LEFT, true), mouse(SDL_BUTTON_LEFT, false), "....F...."},
      {mouse(SDL_BUTTON_RIGHT, true), mouse(SDL_BUTTON_RIGHT, false), "........."},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after({cases[i].press}), cases[i].whileHeld);
    EXPECT_EQ(after({cases[i].release}), ".........");
  }
}

// D-pad buttons are tracked one by one and read as a hat. Left with right, or up with down, gives
// no direction. Releasing one of a cancelling pair brings the other back: releasing right while
// down, left and right are held leaves down-left.
TEST_F(ShellInput, DpadButtonsSteerAsTheHatDoes) {
  using B = SDL_GameControllerButton;
  const B up = SDL_CONTROLLER_BUTTON_DPAD_UP, down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          left = SDL_CONTROLLER_BUTTON_DPAD_LEFT, right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  struct Step {
    B button;
    bool down;
    const char* buttons;
  };
  // One press and release after another, each step with what is held after it.
  const Step steps[] = {
      {up, true, "U........"},     {right, true, "U..R....."}, {up, false, "...R....."},
      {down, true, ".D.R....."},   {left, true, "........."},  // down, left and right: no hat position
      {right, false, ".DL......"}, {down, false, "..L......"}, {up, true, "U.L......"},
      {left, false, "U........"},  {down, true, "........."},  // up and down together: none either
      {up, false, ".D......."},    {down, false, "........."},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after({pad(static_cast<Uint8>(steps[i].button), steps[i].down)}), steps[i].buttons);
  }
  // Like the hat, a d-pad change replaces all four directions, keyboard ones too.
  after({key(SDLK_RIGHT, true)});
  // The held right key is dropped as soon as the d-pad changes.
  EXPECT_EQ(after({pad(up, true)}), "U........");
  EXPECT_EQ(after({pad(up, false)}), ".........");
}

// A controller made by SDL itself, as if plugged in: fifteen buttons in SDL's
// controller order (A, B, X, Y, Back, Guide, Start, sticks, shoulders, then
// the d-pad's four), six axes, and a hat when asked.
class VirtualPad {
 public:
  // Attaches a virtual controller with 6 axes, 15 buttons and the given number of hats. If
  // attaching fails, joystick_ stays null, plugged() is false and the tests stop on their ASSERT.
  explicit VirtualPad(int hats = 0) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, hats);
    joystick_ = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void press(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
  void unplug() {
    // Returns at once when already unplugged, so the destructor does nothing after an explicit
    // unplug.
    if (!joystick_) return;
    // The instance id is read before closing. Detaching needs the device index, which is found by
    // matching that id across the current devices.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
      if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(ShellInput, AControllerPluggedInAfterStartUpPlays) {
  VirtualPad first;
  ASSERT_TRUE(first.plugged()) << SDL_GetError();
  // An empty poll after plugging in lets the Game handle the device's arrival before any button is
  // pressed.
  after({});
  first.press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(after({}), "....F....");
  first.press(SDL_CONTROLLER_BUTTON_A, false);
  first.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(after({}), "..L......");
  first.unplug();
  EXPECT_EQ(after({}), ".........") << "unplugging releases what it held";

  // Plugged back in, it plays again without a restart.
  VirtualPad again;
  after({});
  again.press(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(after({}), ".......T.");
}

TEST_F(ShellInput, OnlyTheFirstControllerPlaysUntilItIsUnplugged) {
  // Both pads are present, and the second's A press changes nothing while the first is plugged.
  // After the first is unplugged, the second's d-pad steers.
  VirtualPad first, second;
  ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
  after({});
  second.press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(after({}), ".........") << "the second controller is not the player's";
  second.press(SDL_CONTROLLER_BUTTON_A, false);
  after({});
  first.unplug();
  after({});
  second.press(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(after({}), "U........") << "the next controller present takes over";
}

TEST_F(ShellInput, AControllerWithAHatSteersWithIt) {
  // With one hat, hat positions steer as hat events do, and centring clears them.
  VirtualPad pad(1);
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  after({});
  pad.hat(SDL_HAT_LEFTDOWN);
  EXPECT_EQ(after({}), ".DL......");
  pad.hat(SDL_HAT_CENTERED);
  EXPECT_EQ(after({}), ".........");
}

TEST_F(ShellInput, ClosingTheWindowStopsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit event ends the loop through pollInput alone, with no frame run.
  after({quit});
  EXPECT_FALSE(game.running());
}

TEST_F(ShellInput, F11ActsOnReleaseOnly) {
  // Under the dummy driver full screen changes nothing visible; what matters
  // is that neither edge touches a button and the game goes on.
  EXPECT_EQ(after({key(SDLK_F11, true)}), ".........");
  // A press and two releases of F11 set no button and leave the Game running.
  EXPECT_EQ(after({key(SDLK_F11, false), key(SDLK_F11, false)}), ".........");
  EXPECT_TRUE(game.running());
}

}  // namespace
