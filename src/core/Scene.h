#pragma once
#include <SDL.h>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

class Game;

enum class SceneId : int { None = 0, Title = 1, Intro = 2, Map = 3, Stage = 4, GameOver = 5, Ending = 6, Results = 7 };

// One of the seven screens. Each frame the game calls update, which runs the
// scene's logic and draws its whole picture into the game's screen surface.
class Scene {
 public:
  explicit Scene(Game* game);
  virtual ~Scene();
  virtual void update() = 0;

  // For the replay harness: the scene's class name and its own counters.
  virtual const char* name() const = 0;
  virtual void describe(nlohmann::json& out) const;

 protected:
  Game* game;
  SDL_Surface* screen;
};

// The scene for `id`, playing stage `stageNumber` when it is a stage; null for
// None and unknown ids. Defined beside the scenes (scenes/SceneFactory.cpp),
// the one place that names every scene class, so the shell names none.
std::unique_ptr<Scene> makeScene(Game* game, SceneId id, int32_t stageNumber);
