#include "scenes/Results.h"

#include "core/Game.h"

Results::Results(Game* game) : Scene(game) {}

Results::~Results() = default;

void Results::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
