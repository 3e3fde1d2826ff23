#include "scenes/Intro.h"

#include "core/Game.h"

Intro::Intro(Game* game) : Scene(game) {}

Intro::~Intro() = default;

void Intro::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
