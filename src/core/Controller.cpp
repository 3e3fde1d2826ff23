#include "core/Controller.h"

Controller::~Controller() { close(); }

SDL_JoystickID Controller::instance() const {
  return controller_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) : -1;
}

void Controller::openFirst() { openFirstExcept(-1); }

void Controller::openFirstExcept(SDL_JoystickID skip) {
  if (controller_) return;
  // A joystick without a controller mapping (a wheel, a flight stick) is
  // passed over, so that it never hides the pad behind it.
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (!SDL_IsGameController(device) || SDL_JoystickGetDeviceInstanceID(device) == skip) continue;
    controller_ = SDL_GameControllerOpen(device);
    if (controller_) return;
  }
}

bool Controller::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // SDL also announces the controllers present at start-up; the one
    // already open stays.
    if (controller_) return false;
    openFirst();
    return controller_ != nullptr;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (!controller_ || event.cdevice.which != instance()) return false;
    close();
    openFirstExcept(event.cdevice.which);
    return true;
  }
  return false;
}

void Controller::close() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}
