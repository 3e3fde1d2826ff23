#pragma once
#include <SDL.h>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

class Game;
class Stage;

// Everything on a stage screen that is not a tile. The stage calls update
// once per frame of play; an entity that is done sets `finished` and the
// stage deletes it right after that update.
class Entity {
 public:
  // Positions and velocities are in 1/16 pixel; `box` in whole pixels.
  SDL_Rect pos{0, 0, 0, 0};
  SDL_Rect vel{0, 0, 0, 0};
  bool finished = false;
  Game* game;
  Stage* stage;
  int32_t id = -1;
  SDL_Rect box{0, 0, 0, 0};
  SDL_Rect drawOffset{0, 0, 0, 0};

  // (x, y) is the spawn point in play-area pixels, the cell centre for spawned ones.
  Entity(Game* game, Stage* stage, int32_t x, int32_t y);
  virtual void update() = 0;
  virtual ~Entity();

  void setId(int32_t cellId) { id = cellId; }
  void setBox(int32_t x, int32_t y, int32_t w, int32_t h);

  // For the replay harness: the class name, and every field by its name.
  // Subclasses call the base describe and then add their own fields.
  virtual const char* typeName() const = 0;
  virtual void describe(nlohmann::json& out) const;
};
