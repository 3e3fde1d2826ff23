#pragma once

#include "CompiledStage.h"
#include "TiledMap.h"
#include "info/SpriteCells.h"

#include <SDL.h>

#include <array>
#include <map>
#include <string>

// The review picture of a stage: every screen on its block of the Tiled map,
// one panel per grid layer side by side, tiles from the tilesets' pictures,
// spawns drawn as their sprites (from the built sprite sheets when given,
// else their icons), soldier paths as lines, and each screen's number.
class OverviewRenderer {
 public:
  // `spritesDir` holds the game's sprite sheets (till.bmp, soldiers.bmp,
  // ...); empty or missing sheets fall back to the spawn icons.
  OverviewRenderer(const TiledMap& map, const std::string& spritesDir);
  ~OverviewRenderer();
  OverviewRenderer(const OverviewRenderer&) = delete;
  OverviewRenderer& operator=(const OverviewRenderer&) = delete;

  // New surfaces; the caller frees them.
  SDL_Surface* renderStage(const CompiledStage& stage);
  SDL_Surface* renderWorldMap(const StageScreen& map);

  static constexpr int LabelHeight = 14;
  static constexpr int Gap = 16;

 private:
  SDL_Surface* picture(TiledMap::Role role);
  void drawScreen(SDL_Surface* target, int x, int y, const StageScreen& screen, TiledMap::Role tiles,
                  TiledMap::Role icons, bool sprites, int number);
  void drawTile(SDL_Surface* target, SDL_Surface* tileset, int code, int x, int y);
  void label(SDL_Surface* target, int x, int y, const std::string& text, int scale);

  const TiledMap& map_;
  std::map<TiledMap::Role, SDL_Surface*> pictures_;
  std::array<SDL_Surface*, SheetCount> sheets_{};
};
