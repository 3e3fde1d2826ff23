#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/FrameStepper.h"
#include "core/Game.h"

// The game in a browser tab. A page must not block, so the browser runs the
// loop: once per display refresh it calls frame(), which takes the input as a
// pass of the desktop's loop does and runs as many frames as 16 ms steps have
// passed since the last refresh (FrameStepper), so the game keeps the
// desktop's pace on a display of any refresh rate. The page (web/index.html)
// calls main after a click or a key, so that the sound may play.

namespace {
std::unique_ptr<Game> game;
FrameStepper stepper;

void frame() {
  game->pollInput();
  // performance.now(): the refresh's own time would be steadier, but the
  // stepper's accumulator absorbs the callback's few milliseconds of lateness.
  const int due = stepper.framesDue(emscripten_get_now());
  // As on the desktop, the frame due when the game is quit still runs.
  for (int i = 0; i < due; ++i) {
    game->runFrame();
    if (!game->running()) break;
  }
  if (game->running()) return;
  // Escape ends the game as it closes the desktop window; the page offers another.
  emscripten_cancel_main_loop();
  game.reset();
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}
}  // namespace

extern "C" {

// Starts a game and its loop; false when it could not start (its data is
// missing: the reason is already on standard error).
EMSCRIPTEN_KEEPALIVE int varnel_start() {
  if (game) return 1;
  game = std::make_unique<Game>();
  if (!game->started()) {
    game.reset();
    return 0;
  }
  stepper.restart();
  emscripten_set_main_loop(frame, 0, 0);
  return 1;
}

// The tab hidden (resting true) or shown again: no frames while hidden, and
// the time away is not made up when it is shown (the page also stops the
// sound). The frame shown when hidden is where the game goes on.
EMSCRIPTEN_KEEPALIVE void varnel_rest(int resting) {
  if (!game) return;
  if (resting) {
    emscripten_pause_main_loop();
    return;
  }
  stepper.restart();
  emscripten_resume_main_loop();
}

// What the browser test reads between two passes, to name the frame the canvas
// shows: the frame counter as the replay harness's state lines give it (after
// the frame), or -1 when no game runs.
EMSCRIPTEN_KEEPALIVE int varnel_frame_counter() { return game ? game->frameCounter() : -1; }

// The scene as the harness names it: "transition" while one scene hands over to the next.
EMSCRIPTEN_KEEPALIVE const char* varnel_scene() {
  if (!game) return "none";
  if (game->pendingScene() != 0) return "transition";
  const Scene* scene = game->currentScene();
  return scene ? scene->name() : "none";
}

// The on-screen controls of a touch screen (web/touch.js) press and release
// the keys a keyboard would for the button `button` (Button's numbering: the
// four directions, Fire and Start), so that they reach the game by the
// keyboard's own path.
EMSCRIPTEN_KEEPALIVE void varnel_touch_key(int button, int held) {
  static constexpr SDL_Keycode keys[ButtonCount] = {SDLK_UP,      SDLK_DOWN,    SDLK_LEFT,   SDLK_RIGHT,  SDLK_SPACE,
                                                    SDLK_UNKNOWN, SDLK_UNKNOWN, SDLK_RETURN, SDLK_UNKNOWN};
  if (button < 0 || button >= ButtonCount || keys[button] == SDLK_UNKNOWN) return;
  SDL_Event event{};
  event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = held ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = keys[button];
  SDL_PushEvent(&event);
}

// The scene's own fields as JSON, as the harness's state lines give them.
EMSCRIPTEN_KEEPALIVE const char* varnel_scene_state() {
  static std::string text;
  nlohmann::json state = nlohmann::json::object();
  if (game && game->currentScene()) game->currentScene()->describe(state);
  text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}
}

int main() {
  if (!varnel_start()) {
    EM_ASM({
      if (Module.onGameFailed) Module.onGameFailed();
    });
    return 1;
  }
  return 0;
}
