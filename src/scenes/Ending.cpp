#include "scenes/Ending.h"

#include "core/Game.h"

Ending::Ending(Game* game) : Scene(game) {}

Ending::~Ending() = default;

void Ending::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
