#include "scenes/GameOver.h"

#include "core/Game.h"

GameOver::GameOver(Game* game) : Scene(game) {}

GameOver::~GameOver() = default;

void GameOver::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
