/*
 * Draws the screen shown after a death each frame, choosing between the continue menu and the
 * final game-over text by whether lives remain. The menu toggles a two-entry selection on Up, Down
 * or Select, latched so a held button moves it once, and Fire spends a life and requests the
 * chosen entry's scene. With no lives left, A or Fire resets progress and returns to the title.
 * Play time keeps counting on both paths, and describe exposes the cursor state.
 */
#include "scenes/GameOver.h"

#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/PlayTime.h"
#include "info/AudioIds.h"

namespace {
struct MenuEntry {
  const char* text;
  SceneId next;
};
// In selection order; the cursor sits one column left of the entry.
constexpr MenuEntry Menu[] = {
    {"CONTINUE", SceneId::Stage},
    {"BACK TO MAP", SceneId::Map},
};
constexpr int32_t MenuColumn = 11;
constexpr int32_t MenuRow = 17;
}  // namespace

GameOver::GameOver(Game* game) : Scene(game) {}

GameOver::~GameOver() = default;

void GameOver::update() {
  game->playMusic(MusicGameover, false);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (game->progress.lives > 0)
    updateMenu();
  else
    updateFinal();
  countPlayTime(game->progress, game->frameCounter());
}

void GameOver::updateMenu() {
  game->drawText(11, 12, "TRY AGAIN!", false, 255, 255, 255);
  // The count before this try is paid for; '[' and '\' are the lives symbols.
  char lives[24];
  // %02i pads to two digits, so 3 lives prints "[\03".
  std::snprintf(lives, sizeof lives, "[\\%02i", game->progress.lives);
  game->drawText(14, 14, lives, false, 255, 255, 255);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(Menu)); ++i)
    game->drawText(MenuColumn, MenuRow + i, Menu[i].text, false, 255, 255, 255);
  game->drawText(MenuColumn - 1, MenuRow + selection_, ">", false, 255, 255, 255);

  // Fire is tested first, so Fire held together with Up confirms the current entry without moving
  // the cursor.
  if (game->button(Button::Fire)) {
    game->loseLife();
    game->requestScene(Menu[selection_].next, -1);
  } else if (game->button(Button::Up) || game->button(Button::Down) || game->button(Button::Select)) {
    if (!menuLatch_) {
      // With two entries, 1 - selection flips 0 to 1 and 1 to 0.
      selection_ = 1 - selection_;
      game->playSound(SoundItem);
      menuLatch_ = true;
    }
  } else {
    // Only a frame with none of Fire, Up, Down or Select held clears the latch.
    menuLatch_ = false;
  }
}

void GameOver::updateFinal() {
  game->drawText(12, 15, "GAME OVER", false, 255, 255, 255);
  if (game->button(Button::KeyA) || game->button(Button::Fire)) {
    // Progress is reset before the title is requested, so the new game starts from fresh progress.
    game->resetProgress();
    game->requestScene(SceneId::Title, -1);
  }
}

void GameOver::describe(nlohmann::json& out) const {
  out["selection"] = selection_;
  out["menuLatch"] = menuLatch_;
}
