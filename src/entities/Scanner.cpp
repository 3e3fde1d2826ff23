#include "entities/Scanner.h"

Scanner::Scanner(Game* game, Stage* stage, int32_t x, int32_t y, bool activated)
    : Entity(game, stage, x, y), activated(activated) {}

void Scanner::update() {}
