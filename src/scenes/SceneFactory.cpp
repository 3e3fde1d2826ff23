// The scene factory declared in core/Scene.h: which class plays each SceneId.
#include <memory>

#include "core/Scene.h"
#include "scenes/Ending.h"
#include "scenes/GameOver.h"
#include "scenes/Intro.h"
#include "scenes/Map.h"
#include "scenes/Results.h"
#include "scenes/Title.h"
#include "stage/Stage.h"

// Only Stage uses stageNumber; every other scene is built from the game alone.
std::unique_ptr<Scene> makeScene(Game* game, SceneId id, int32_t stageNumber) {
  switch (id) {
    case SceneId::Title: return std::make_unique<Title>(game);
    case SceneId::Intro: return std::make_unique<Intro>(game);
    case SceneId::Map: return std::make_unique<Map>(game);
    case SceneId::Stage: return std::make_unique<Stage>(game, stageNumber);
    case SceneId::GameOver: return std::make_unique<GameOver>(game);
    case SceneId::Ending: return std::make_unique<Ending>(game);
    case SceneId::Results: return std::make_unique<Results>(game);
    // An id with no case here yields nullptr rather than a scene, so the caller gets no scene for
    // it.
    default: return nullptr;
  }
}
