// Device events pushed onto SDL's real queue and read back as the nine
// button flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "support/ScratchData.h"

namespace {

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
  std::string s = "UDLRFASTQ";
  for (int i = 0; i < ButtonCount; ++i)
    if (!game.button(i)) s[i] = '.';
  return s;
}

struct ShellInput : ::testing::Test {
  ScratchData data;
  Game game;
  // Pushes the events through SDL's queue, then polls as the loop does.
  std::string after(std::vector<SDL_Event> events) {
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
  const Case cases[] = {
      {SDLK_UP, "U........"},    {SDLK_z, "U........"},     {SDLK_w, "U........"},
      {SDLK_DOWN, ".D......."},  {SDLK_s, ".D......."},     {SDLK_LEFT, "..L......"},
      {SDLK_q, "..L......"},     {SDLK_a, "..L..A..."},     {SDLK_RIGHT, "...R....."},
      {SDLK_d, "...R....."},     {SDLK_LCTRL, "....F...."}, {SDLK_RCTRL, "....F...."},
      {SDLK_SPACE, "....F...."}, {SDLK_KP_0, "....F...."},  {SDLK_y, "......S.."},
      {SDLK_RETURN, ".......T."}, {SDLK_ESCAPE, "........Q"}, {SDLK_x, "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    EXPECT_EQ(after({key(c.key, true)}), c.whileHeld);
    EXPECT_EQ(after({key(c.key, false)}), ".........");
  }
}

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
      {SDL_HAT_UP, "U........"},        {SDL_HAT_RIGHT, "...R....."},    {SDL_HAT_RIGHTUP, "U..R....."},
      {SDL_HAT_DOWN, ".D......."},      {SDL_HAT_RIGHTDOWN, ".D.R....."}, {SDL_HAT_LEFT, "..L......"},
      {SDL_HAT_LEFTUP, "U.L......"},    {SDL_HAT_LEFTDOWN, ".DL......"},  {SDL_HAT_CENTERED, "........."},
      {5, "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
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
    after({stick(SDL_CONTROLLER_AXIS_LEFTX, 0), stick(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(after({stick(c.axis, c.value)}), c.buttons);
  }
  // Each axis owns its own pair of directions.
  after({stick(SDL_CONTROLLER_AXIS_LEFTX, 20000)});
  EXPECT_EQ(after({stick(SDL_CONTROLLER_AXIS_LEFTY, -20000)}), "U..R.....");
}

TEST_F(ShellInput, ControllerButtonsAndMouse) {
  struct Case {
    SDL_Event press;
    SDL_Event release;
    const char* whileHeld;
  };
  const Case cases[] = {
      {pad(SDL_CONTROLLER_BUTTON_START, true), pad(SDL_CONTROLLER_BUTTON_START, false), ".......T."},
      {pad(SDL_CONTROLLER_BUTTON_BACK, true), pad(SDL_CONTROLLER_BUTTON_BACK, false), "......S.."},
      {pad(SDL_CONTROLLER_BUTTON_A, true), pad(SDL_CONTROLLER_BUTTON_A, false), "....F...."},
      {pad(SDL_CONTROLLER_BUTTON_Y, true), pad(SDL_CONTROLLER_BUTTON_Y, false), "....F...."},
      {pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false), "........."},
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

TEST_F(ShellInput, ClosingTheWindowStopsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  after({quit});
  EXPECT_FALSE(game.running());
}

TEST_F(ShellInput, F11ActsOnReleaseOnly) {
  // Under the dummy driver full screen changes nothing visible; what matters
  // is that neither edge touches a button and the game goes on.
  EXPECT_EQ(after({key(SDLK_F11, true)}), ".........");
  EXPECT_EQ(after({key(SDLK_F11, false), key(SDLK_F11, false)}), ".........");
  EXPECT_TRUE(game.running());
}

}  // namespace
