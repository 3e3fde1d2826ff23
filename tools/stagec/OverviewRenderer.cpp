/*
 * Paints overview pictures of a compiled stage and of the world map onto new SDL surfaces that the
 * caller owns and must free. renderStage lays out one panel per grid layer and renderWorldMap a
 * single screen; both hand each screen to drawScreen, which paints base tiles, overlay, spawns,
 * patrol lines and a number, in that order. Tileset pictures are loaded on first use by picture()
 * and cached by role, while sprite sheets are loaded once by the constructor; the destructor frees
 * both caches.
 */
#include "OverviewRenderer.h"

#include "SpawnTable.h"
#include "TinyFont.h"
#include "core/ScreenGeometry.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

constexpr int Columns = StageScreen::Columns;
constexpr int Rows = StageScreen::Rows;

constexpr SDL_Color Background{24, 24, 28, 255};
constexpr SDL_Color EmptyBlock{44, 44, 52, 255};
constexpr SDL_Color StageFill{255, 0, 0, 255};  // what the game shows through transparent base tiles
constexpr SDL_Color PathColour{255, 240, 0, 255};
constexpr SDL_Color WaitColour{0, 240, 255, 255};
constexpr SDL_Color Shadow{0, 0, 0, 255};
constexpr SDL_Color Text{255, 255, 255, 255};

Uint32 mapColour(SDL_Surface* surface, SDL_Color c) { return SDL_MapRGB(surface->format, c.r, c.g, c.b); }

void fill(SDL_Surface* surface, int x, int y, int w, int h, SDL_Color c) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(surface, &rect, mapColour(surface, c));
}

// A picture in 32 bits with the game's key colour made transparent.
SDL_Surface* keyed(SDL_Surface* loaded) {
  // Takes ownership of loaded and frees it; blending is turned off so only the colour key, the
  // same 0,128,128 the icon sheet palette puts at index 0, decides what a blit skips.
  if (!loaded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (converted) {
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(converted, SDL_TRUE, SDL_MapRGB(converted->format, 0, 128, 128));
  }
  return converted;
}

// Maps a screen's tileset number to a role: 1 is indoors, 2 is base, and 0 or any other number is
// outdoors.
TiledMap::Role tilesetRole(int number) {
  switch (number) {
    case 1: return TiledMap::Role::Indoors;
    case 2: return TiledMap::Role::Base;
    default: return TiledMap::Role::Outdoors;
  }
}

}  // namespace

OverviewRenderer::OverviewRenderer(const TiledMap& map, const std::string& spritesDir) : map_(map) {
  if (spritesDir.empty()) return;
  // A sheet is loaded only when a file with that entry's file name exists in spritesDir;
  // drawScreen falls back to icons wherever a sheet is null.
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    if (std::filesystem::exists(std::filesystem::path(spritesDir) / std::filesystem::path(SheetFiles[i]).filename()))
      sheets_[i] = keyed(
          SDL_LoadBMP((std::filesystem::path(spritesDir) / std::filesystem::path(SheetFiles[i]).filename()).c_str()));
}

OverviewRenderer::~OverviewRenderer() {
  for (auto& [role, surface] : pictures_) SDL_FreeSurface(surface);
  for (SDL_Surface* sheet : sheets_) SDL_FreeSurface(sheet);
}

SDL_Surface* OverviewRenderer::picture(TiledMap::Role role) {
  const auto found = pictures_.find(role);
  if (found != pictures_.end()) return found->second;
  SDL_Surface* surface = nullptr;
  for (const TiledMap::Tileset& tileset : map_.tilesets)
    if (tileset.role == role && !tileset.image.empty()) {
      surface = keyed(IMG_Load(tileset.image.c_str()));
      if (!surface)
        std::fprintf(stderr, "stagec: %s: cannot read the picture of tileset %s: %s\n", tileset.image.c_str(),
                     tileset.name.c_str(), IMG_GetError());
      break;
    }
  // The result is cached even when null, so a tileset without a picture, or with an unreadable
  // one, is tried and reported once per renderer.
  pictures_[role] = surface;
  return surface;
}

void OverviewRenderer::drawTile(SDL_Surface* target, SDL_Surface* tileset, int code, int x, int y) {
  if (!tileset) {
    // No picture: floor light, walls dark, so the layout still reads.
    const Uint8 shade = code <= 31 ? 150 : code == 32 ? 100 : 60;
    fill(target, x, y, 16, 16, {shade, shade, shade, 255});
    return;
  }
  // Tile pictures are read 8 tiles to a row: code 13 comes from pixel 80, 16.
  SDL_Rect source{(code % 8) * 16, (code / 8) * 16, 16, 16};
  SDL_Rect dest{x, y, 16, 16};
  SDL_BlitSurface(tileset, &source, target, &dest);
}

void OverviewRenderer::label(SDL_Surface* target, int x, int y, const std::string& text, int scale) {
  const Uint32 shadow = mapColour(target, Shadow);
  const Uint32 ink = mapColour(target, Text);
  // The shadow is drawn one pixel down and right first, so the white text stays readable on light
  // tiles.
  TinyFont::draw(x + 1, y + 1, text, scale, [&](int px, int py) {
    SDL_Rect r{px, py, 1, 1};
    SDL_FillRect(target, &r, shadow);
  });
  TinyFont::draw(x, y, text, scale, [&](int px, int py) {
    SDL_Rect r{px, py, 1, 1};
    SDL_FillRect(target, &r, ink);
  });
}

void OverviewRenderer::drawScreen(SDL_Surface* target, int x, int y, const StageScreen& screen, TiledMap::Role tiles,
                                  TiledMap::Role icons, bool sprites, int number) {
  // Clipping to this screen's rectangle keeps overhanging sprites and patrol lines off
  // neighbouring screens; the clip is cleared again at the end.
  SDL_Rect clip{x, y, PlayWidth, PlayHeight};
  SDL_SetClipRect(target, &clip);
  fill(target, x, y, PlayWidth, PlayHeight, StageFill);
  SDL_Surface* tileset = picture(tiles);
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r)
      drawTile(target, tileset, screen.base[static_cast<std::size_t>(StageScreen::index(c, r))], x + 16 * c,
               y + 16 * r);
  // The overlay is drawn only over a real picture; with the grey fallback it would cover the base
  // layer.
  if (tileset)
    for (int c = 0; c < Columns; ++c)
      for (int r = 0; r < Rows; ++r)
        drawTile(target, tileset, screen.overlay[static_cast<std::size_t>(StageScreen::index(c, r))], x + 16 * c,
                 y + 16 * r);

  // Spawns over both tile layers, so the overlay never hides one.
  SDL_Surface* iconSheet = picture(icons);
  for (int c = 0; c < Columns; ++c)
    for (int r = 0; r < Rows; ++r) {
      const int code = screen.spawn[static_cast<std::size_t>(StageScreen::index(c, r))];
      if (code == 0) continue;
      const SpawnPicture& sprite = spawns::code(code).picture;
      // A sprite is drawn only when asked for and when its sheet loaded; otherwise the 16 x 16
      // icon from the icons tileset, and with neither, a magenta square in the middle of the cell.
      if (sprites && sprite.sheet >= 0 && sheets_[static_cast<std::size_t>(sprite.sheet)]) {
        SDL_Rect source = sprite.rect;
        // dx and dy shift the sprite from the cell's corner, since its rect may be larger than a
        // cell.
        SDL_Rect dest{x + 16 * c + sprite.dx, y + 16 * r + sprite.dy, sprite.rect.w, sprite.rect.h};
        SDL_BlitSurface(sheets_[static_cast<std::size_t>(sprite.sheet)], &source, target, &dest);
      } else if (iconSheet) {
        SDL_Rect source{(code % 8) * 16, (code / 8) * 16, 16, 16};
        SDL_Rect dest{x + 16 * c, y + 16 * r, 16, 16};
        SDL_BlitSurface(iconSheet, &source, target, &dest);
      } else {
        fill(target, x + 16 * c + 4, y + 16 * r + 4, 8, 8, {255, 0, 255, 255});
      }
    }

  // Patrols: a line along every step from the soldier's cell centre, a
  // square where it waits.
  static constexpr int StepX[4] = {0, -1, 1, 0};
  static constexpr int StepY[4] = {1, 0, 0, -1};
  for (const SoldierPath& path : screen.paths) {
    // owner is a cell index: column owner % Columns, row owner / Columns, and the + 7 puts the
    // mark near the cell's centre.
    int px = x + 16 * (path.owner % Columns) + 7;
    int py = y + 16 * (path.owner / Columns) + 7;
    fill(target, px - 1, py - 1, 4, 4, PathColour);
    for (std::uint8_t step : path.steps) {
      // A step of 4 or more is a wait: it marks the current spot and does not move.
      if (step >= 4) {
        fill(target, px - 2, py - 2, 6, 6, WaitColour);
        continue;
      }
      const int nx = px + 16 * StepX[step], ny = py + 16 * StepY[step];
      // A move is a bar 2 pixels thick joining the two centres; for example a step of 2 from px 7
      // fills 18 x 2 pixels from x 7 and moves px to 23.
      fill(target, std::min(px, nx), std::min(py, ny), std::abs(nx - px) + 2, std::abs(ny - py) + 2, PathColour);
      px = nx;
      py = ny;
    }
  }
  if (number >= 0) label(target, x + 2, y + 2, "#" + std::to_string(number), 2);
  SDL_SetClipRect(target, nullptr);
}

SDL_Surface* OverviewRenderer::renderStage(const CompiledStage& stage) {
  // One panel per grid layer, in the order of the layers.
  std::vector<int> layers;
  for (const StageScreen& screen : stage.file.screens) layers.push_back(screen.gridLayer);
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  // A stage with no screens still gets one empty panel, for layer 0.
  if (layers.empty()) layers.push_back(0);

  const int panelWidth = map_.width * 16;
  const int panelHeight = map_.height * 16;
  // Panels sit side by side with Gap between them and at both ends; the LabelHeight band above
  // them holds each panel's name.
  const int width = static_cast<int>(layers.size()) * (panelWidth + Gap) + Gap;
  const int height = panelHeight + LabelHeight + 2 * Gap;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!target) throw std::runtime_error(std::string("cannot make the overview picture: ") + SDL_GetError());
  fill(target, 0, 0, width, height, Background);

  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int px = Gap + static_cast<int>(i) * (panelWidth + Gap);
    const int py = Gap + LabelHeight;
    std::string name = "LAYER " + std::to_string(layers[i]);
    for (std::size_t s = 0; s < stage.file.screens.size(); ++s)
      if (stage.file.screens[s].gridLayer == layers[i] && s < stage.origins.size() && !stage.origins[s].group.empty()) {
        name += " " + stage.origins[s].group;
        break;
      }
    label(target, px, Gap - 2, name, 2);
    // Each block of the map grid is painted inset by one pixel, so the background shows as a frame
    // between blocks, and blocks without a screen stay plain.
    for (int by = 0; by < map_.height / Rows; ++by)
      for (int bx = 0; bx < map_.width / Columns; ++bx)
        fill(target, px + bx * PlayWidth + 1, py + by * PlayHeight + 1, PlayWidth - 2, PlayHeight - 2, EmptyBlock);
    for (std::size_t s = 0; s < stage.file.screens.size(); ++s) {
      const StageScreen& screen = stage.file.screens[s];
      if (screen.gridLayer != layers[i]) continue;
      // Without an origin (a bare .dat) place screens by grid position.
      const int bx = s < stage.origins.size() ? stage.origins[s].blockX : screen.gridX;
      // gridY is negated, so a screen with a larger gridY lands higher on the panel.
      const int by = s < stage.origins.size() ? stage.origins[s].blockY : -screen.gridY;
      drawScreen(target, px + bx * PlayWidth, py + by * PlayHeight, screen, tilesetRole(screen.tileset),
                 TiledMap::Role::Spawns, true, static_cast<int>(s));
    }
  }
  return target;
}

SDL_Surface* OverviewRenderer::renderWorldMap(const StageScreen& map) {
  // The world map is one screen, drawn with map tiles and marker icons, without sprites or a
  // number.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, PlayWidth, PlayHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!target) throw std::runtime_error(std::string("cannot make the overview picture: ") + SDL_GetError());
  drawScreen(target, 0, 0, map, TiledMap::Role::MapTiles, TiledMap::Role::Markers, false, -1);
  return target;
}
