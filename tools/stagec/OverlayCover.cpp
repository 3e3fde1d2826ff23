#include "OverlayCover.h"

#include "core/Picture.h"

#include <SDL_image.h>

namespace {

constexpr int Tile = TiledMap::TileSize;
constexpr int PerRow = 8;                    // tiles to a row of the picture, as the game reads it
constexpr int Middle = 8;                    // the side of the square in the middle of a cell
constexpr int Hiding = Middle * Middle / 4;  // more painted pixels than this hide
constexpr TiledMap::Role Roles[] = {TiledMap::Role::Outdoors, TiledMap::Role::Indoors, TiledMap::Role::Base};

}  // namespace

std::vector<std::array<bool, 256>> OverlayCover::measure(const TiledMap& map) {
  std::vector<std::array<bool, 256>> hides;
  for (TiledMap::Role role : Roles) {
    const TiledMap::Tileset* tileset = nullptr;
    for (const TiledMap::Tileset& t : map.tilesets)
      if (t.role == role && !t.image.empty()) tileset = &t;
    // A map need not use every tileset; one it does not use hides nothing.
    if (!tileset) {
      hides.push_back({});
      continue;
    }
    SDL_Surface* loaded = IMG_Load(tileset->image.c_str());
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!picture) return {};
    std::array<bool, 256> row{};
    const Uint32 key = SDL_MapRGB(picture->format, PictureKey.r, PictureKey.g, PictureKey.b);
    SDL_LockSurface(picture);
    for (int code = 1; code < 256; ++code) {
      const int x0 = (code % PerRow) * Tile, y0 = (code / PerRow) * Tile;
      if (y0 + Tile > picture->h || x0 + Tile > picture->w) break;
      int painted = 0;
      for (int y = (Tile - Middle) / 2; y < (Tile + Middle) / 2; ++y)
        for (int x = (Tile - Middle) / 2; x < (Tile + Middle) / 2; ++x) {
          const auto* line = static_cast<const Uint8*>(picture->pixels) + (y0 + y) * picture->pitch;
          const Uint32 pixel = reinterpret_cast<const Uint32*>(line)[x0 + x] & 0x00FFFFFFu;
          painted += pixel != (key & 0x00FFFFFFu) ? 1 : 0;
        }
      row[static_cast<std::size_t>(code)] = painted > Hiding;
    }
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    hides.push_back(row);
  }
  return hides;
}
