#include "scenes/Title.h"

#include "core/Game.h"

Title::Title(Game* game) : Scene(game) {}

Title::~Title() = default;

void Title::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
