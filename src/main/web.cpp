#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Game.h"

// The game in a browser tab. A page must not block, so the browser runs the
// loop: once per display refresh it calls frame(), one pass of the desktop's
// loop (Game::tick), whose accumulator keeps the fixed 16 ms step; the waiting
// that Game::run does between passes is the browser's. The page (web/index.html)
// calls main after a click or a key, so that the sound may play.

namespace {
std::unique_ptr<Game> game;

void frame() {
  game->tick(SDL_GetTicks());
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
  emscripten_set_main_loop(frame, 0, 0);
  return 1;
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
