#include "stage/Stage.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "entities/Player.h"

// Placeholder until the stage is built: a black screen.
Stage::Stage(Game* game, int32_t stageNumber) : Scene(game), stageNumber_(stageNumber) {}
Stage::~Stage() = default;
void Stage::update() { SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)); }
void Stage::describe(nlohmann::json&) const {}
int32_t Stage::screenCount() const { return 0; }
void Stage::loadScreen(int32_t) {}
void Stage::checkScreenExit() {}
void Stage::drawSprite(int32_t, SDL_Rect, SDL_Rect) {}
void Stage::requestPause() {}
void Stage::setMessage(const char*) {}
void Stage::setEndState(int32_t kind) { endState_ = kind; }
void Stage::requestPassage() { passageRequested_ = true; }
void Stage::spawnCell(int32_t, int32_t, int32_t) {}
void Stage::clearEntities() {}
void Stage::updateEntities() {}
void Stage::eraseEntity(int32_t) {}
void Stage::drawLayer(int32_t) {}
bool Stage::collideTiles(Entity&, bool, bool) { return false; }
bool Stage::rectHitsWall(int32_t, int32_t, int32_t, int32_t) const { return false; }
void Stage::openDoors() {}
void Stage::openDoorsOutside() {}
void Stage::lasersOff() {}
