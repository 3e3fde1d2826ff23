/*
 * Scene base: keeps the game and its screen surface; describe adds nothing.
 */
#include "core/Scene.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"

Scene::Scene(Game* game) : game(game), screen(game->screen()) {}

Scene::~Scene() = default;

void Scene::describe(nlohmann::json&) const {}
