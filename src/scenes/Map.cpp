#include "scenes/Map.h"

#include "core/Game.h"

Map::Map(Game* game) : Scene(game) {}

Map::~Map() = default;

void Map::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
