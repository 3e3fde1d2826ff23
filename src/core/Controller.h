#pragma once
#include <SDL.h>

// The one game controller the game listens to: the first one present. One
// plugged in while none is open is taken at once; when it is unplugged, the
// next one present takes its place. SDL only reports the buttons and sticks
// of an opened controller, so this is also what keeps a second pad quiet.
class Controller {
 public:
  Controller() = default;
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Opens the first controller present, if any and if none is open.
  void openFirst();
  // Follows controllers being plugged in and out. Returns whether the open
  // controller changed.
  bool handle(const SDL_Event& event);
  bool isOpen() const { return controller_ != nullptr; }
  // SDL's instance id of the open controller, -1 when none is open.
  SDL_JoystickID instance() const;
  void close();

 private:
  // The first controller present that is not `skip` (the one going away).
  void openFirstExcept(SDL_JoystickID skip);

  SDL_GameController* controller_ = nullptr;
};
