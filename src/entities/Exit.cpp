#include "entities/Exit.h"

Exit::Exit(Game* game, Stage* stage, int32_t x, int32_t y, bool clearsStage)
    : Entity(game, stage, x, y), clearsStage(clearsStage) {}

void Exit::update() {}
