#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "core/Scene.h"
#include "core/SpriteSheet.h"
#include "stage/MapFile.h"

// The world map between stages: a walker moves cell by cell over one screen
// and enters a stage by arriving on its marker or pushing up into its
// entrance. Game keeps this one object across stages, so the walker stands
// where it was when a stage ends.
class Map : public Scene {
 public:
  static constexpr int Columns = MapFile::Columns;
  static constexpr int Rows = MapFile::Rows;
  static constexpr int StepFrames = 16;

  explicit Map(Game* game);
  ~Map() override;
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;
  void update() override;
  const char* name() const override { return "Map"; }
  void describe(nlohmann::json& out) const override;

  const SDL_Rect& walkerPosition() const { return walker; }
  uint8_t baseTile(int column, int row) const { return layers[MapFile::index(MapFile::Base, column, row)]; }
  uint8_t marker(int column, int row) const { return layers[MapFile::index(MapFile::Marker, column, row)]; }

 private:
  void loadMap();
  void move();
  // One pixel of the move under way.
  void advance();
  // Whether the move by `step` from the walker's cell is allowed.
  bool moveAllowed(int column, int row) const;
  void enterEntrance(int column, int row);
  void arrive();
  void draw();
  bool stageCleared(int stage) const;

  SDL_Surface* view = nullptr;
  SpriteSheet tileset;
  SpriteSheet walkerSheet;
  std::array<uint8_t, MapFile::LayersSize> layers{};
  SDL_Rect walker{0, 0, 0, 0};
  SDL_Rect step{0, 0, 0, 0};
  int32_t facing = 0;
  int32_t walkFrame = 0;
  int32_t stepTimer = 0;
  bool stepTaken = false;
};
