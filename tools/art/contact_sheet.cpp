// varnel-contact-sheet: lays every built tileset, sprite sheet and picture
// side by side at 3x, with cell grids and names, in one PNG for review.
// Key-coloured pixels are shown as a grey checkerboard.

#include "Canvas.h"
#include "Palette.h"
#include "ToolMain.h"
#include "core/Picture.h"
#include "core/PicturePng.h"
#include "info/ArtManifest.h"
#include "info/SpriteCells.h"

#include <SDL.h>

#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every picture of the art manifest, with its cell grid; tilesets and the
// pick-ups with their codes.
struct Entry {
  // Data-relative path from the manifest; it is the file loaded, the name printed above the
  // picture and the text that --only is matched against.
  const char* path;  // relative to the data folder
  // Cell size in source pixels; a cellW of 0 draws no grid. Grid lines fall on every multiple of
  // these, up to and including the picture's right and bottom edges.
  int cellW, cellH;  // grid; 0 for none
  bool numbered;     // print cell numbers
};

// One entry per manifest file, in manifest order, which is also the order of the layout; only
// tilesets and the Items sheet get cell numbers.
std::vector<Entry> manifestEntries() {
  std::vector<Entry> entries;
  for (int32_t id = 0; id < ArtFileCount; ++id) {
    const ArtFile& f = ArtFiles[id];
    entries.push_back({f.data, f.cellW, f.cellH, f.kind == ArtKind::Tileset || static_cast<ArtId>(id) == ArtId::Items});
  }
  return entries;
}

// Width the shelf layout tries to stay under, in output pixels; a single picture wider than this
// still gets a shelf of its own.
constexpr int kMaxWidth = 2200;
// Margin around each sheet and space between pictures, rows and mock-ups, in output pixels.
constexpr int kGap = 24;
// Height kept above each picture for its name: the 8-pixel label canvas plus four pixels of space.
constexpr int kLabel = 12;

// The value is in the given surface's own pixel format; every caller passes the 32-bit output
// surface it then writes with put.
Uint32 rgb(SDL_Surface* s, int r, int g, int b) {
  return SDL_MapRGB(s->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
}

// Writes one 32-bit pixel and drops anything outside the surface; pitch is divided by 4 to turn
// bytes into pixels, so the surface must hold 4 bytes per pixel.
void put(SDL_Surface* s, int x, int y, Uint32 c) {
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
}

// Draws text with the painters' 5 x 7 font.
void label(SDL_Surface* out, int x, int y, const std::string& text, Uint32 colour) {
  // The painters' font is upper case only, so letters are raised and slashes and underscores
  // become spaces: tilesets/x_y.bmp prints as TILESETS X Y.BMP.
  std::string upper;
  for (char ch : text)
    upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : (ch == '/' || ch == '_' ? ' ' : ch);
  // One pixel wider than the text and 8 tall for the 7-row glyphs; only pixels painted 'w' are
  // copied, so the output's background shows through.
  Canvas c(Canvas::textWidth(upper) + 1, 8);
  c.text(0, 0, upper, 'w');
  for (int j = 0; j < c.height(); ++j)
    for (int i = 0; i < c.width(); ++i)
      if (c.at(i, j) == 'w') put(out, x + i, y + j, colour);
}

// A picture cut from a built sheet: the sheet's file and the cell.
struct Look {
  const char* sheet;
  // Rectangle to cut, in the sheet's pixels.
  SDL_Rect src;
};

// Tilesets are eight 16-pixel tiles wide, so a code splits into column code % 8 and row code / 8:
// code 171 is cut from x 48, y 336.
Look tile(const char* tileset, int code) { return {tileset, {16 * (code % 8), 16 * (code / 8), 16, 16}}; }
// The sheet file comes from SheetFiles through the grid's sheet, and the rectangle from the grid's
// own nth, so the looks follow whatever layout SpriteCells declares.
Look grid(GridId id, int n) { return {SheetFiles[static_cast<int>(spriteGrid(id).sheet)], spriteGrid(id).nth(n)}; }
Look grid(GridId id, int column, int row) {
  return {SheetFiles[static_cast<int>(spriteGrid(id).sheet)], spriteGrid(id).cell(column, row)};
}
// A named cell keeps its own rectangle instead of a grid position.
Look cell(CellId id) { return {SheetFiles[static_cast<int>(spriteCell(id).sheet)], spriteCell(id).rect}; }
// Pick-ups are cells of the Item grid, numbered by kind.
Look item(int kind) { return grid(GridId::Item, kind); }

// A sample play screen built from the sheets, to judge how tiles and
// sprites read together: codes by row, then sprites on top, then overlay.
struct Sprite {
  const char* sheet;
  SDL_Rect src;
  // Top-left corner on the unscaled 256 x 208 mock-up screen.
  int x, y;
};

struct Mockup {
  const char* name;
  const char* tileset;
  // Thirteen rows of sixteen 16-pixel tiles fill the 256 x 208 screen; a null row is skipped, so
  // an overlay lists only the rows it needs.
  const char* base[13];
  // Drawn after the sprites, so its tiles cover them.
  const char* overlay[13];
  std::vector<Sprite> sprites;
};

Sprite at(Look look, int x, int y) { return {look.sheet, look.src, x, y}; }

// One row of a mock-up: up to sixteen tile codes separated by spaces.
std::vector<int> parseRow(const char* row) {
  std::vector<int> out;
  std::string token;
  // Splits on spaces up to the terminating zero; repeated spaces only give empty tokens, which are
  // dropped.
  for (const char* p = row;; ++p) {
    if (*p == ' ' || *p == 0) {
      // std::stoi throws on a token that is not a number, which stops the tool.
      if (!token.empty()) out.push_back(std::stoi(token));
      token.clear();
      if (*p == 0) break;
    } else {
      token += *p;
    }
  }
  // Short rows are padded with code 0, the tilesets' transparent tile, so they leave what is
  // below; codes past the sixteenth are cut off.
  out.resize(16, 0);
  return out;
}

SDL_Surface* renderMockup(const std::string& data, const Mockup& m) {
  auto loadKeyed = [&](const char* rel) {
    SDL_Surface* s = SDL_LoadBMP((data + "/" + rel).c_str());
    // Key-coloured pixels are skipped when blitting, so transparent parts of tiles and sprites
    // show the layer below; a missing file gives null, not an exception.
    if (s) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0, 128, 128));
    return s;
  };
  SDL_Surface* view = SDL_CreateRGBSurface(0, 256, 208, 32, 0, 0, 0, 0);
  // The screen starts pure red so any spot no tile covers stands out; if the tileset cannot be
  // loaded the red screen is returned as it is.
  SDL_FillRect(view, nullptr, SDL_MapRGB(view->format, 255, 0, 0));
  SDL_Surface* tiles = loadKeyed(m.tileset);
  if (!tiles) return view;
  auto layer = [&](const char* const rows[13]) {
    for (int r = 0; r < 13; ++r) {
      if (!rows[r]) continue;
      const std::vector<int> codes = parseRow(rows[r]);
      for (int col = 0; col < 16; ++col) {
        const int t = codes[static_cast<std::size_t>(col)];
        // Same code-to-rectangle rule as tile(): eight tiles per tileset row.
        SDL_Rect src{16 * (t % 8), 16 * (t / 8), 16, 16};
        SDL_Rect dst{16 * col, 16 * r, 16, 16};
        SDL_BlitSurface(tiles, &src, view, &dst);
      }
    }
  };
  layer(m.base);
  for (const Sprite& sp : m.sprites) {
    // Each sprite reloads its sheet from disk and frees it right after; nothing is kept between
    // sprites.
    SDL_Surface* sheet = loadKeyed(sp.sheet);
    if (!sheet) continue;
    SDL_Rect src = sp.src;
    // SDL takes the blit size from src and ignores the destination's width and height, so 0 is
    // enough.
    SDL_Rect dst{sp.x, sp.y, 0, 0};
    SDL_BlitSurface(sheet, &src, view, &dst);
    SDL_FreeSurface(sheet);
  }
  // Base tiles, then sprites, then overlay: overlay tiles are drawn over any sprite they share a
  // spot with.
  layer(m.overlay);
  SDL_FreeSurface(tiles);
  return view;
}

// Four sample screens, one per tileset including the world map. The world map has no overlay rows
// and a single sprite cut from the walker sheet by a plain rectangle.
const Mockup kMockups[] = {
    {"outskirts",
     artFile(ArtId::Outdoors).data,
     {"33 33 33 33 33 2 3 2 12 14 12 2 5 2 3 2", "34 34 34 34 34 2 2 4 12 14 12 2 2 171 2 2",
      "35 36 29 37 38 2 6 2 12 14 12 3 2 2 2 2", "8 8 8 8 8 8 8 8 12 14 12 8 8 8 8 8",
      "8 9 11 8 8 8 9 8 12 14 12 8 9 8 8 8", "45 45 45 81 45 45 2 2 12 14 12 2 2 41 2 2",
      "2 3 2 8 2 2 2 48 12 14 12 2 2 2 42 2", "2 2 4 8 2 3 2 2 12 86 12 2 3 2 2 2",
      "32 32 32 22 32 32 32 32 12 14 12 32 32 32 32 32", "2 2 2 8 2 2 2 2 12 14 12 2 2 2 50 50",
      "2 41 2 8 8 8 8 8 12 14 12 2 2 2 2 3", "2 2 3 2 2 2 43 2 12 14 12 2 4 2 2 2",
      "2 2 2 2 5 2 2 2 12 25 12 2 2 2 2 2"},
     {nullptr, "0 0 0 0 0 0 0 0 0 0 0 0 169 170 0 0", nullptr, "0 0 0 0 0 0 0 0 0 0 0 0 177 178 0 0"},
     {at(grid(GridId::Player, 1, 3), 52, 150), at(grid(GridId::Soldier, 1, 1), 170, 40),
      at(grid(GridId::Soldier, 4, 4), 100, 70), at(grid(GridId::Soldier, 7, 0), 200, 150), at(item(2), 16, 160),
      at(item(6), 224, 176), at(cell(CellId::LaserSwitch), 96, 112), at(cell(CellId::AlertMark), 174, 44),
      at(grid(GridId::Bullet, 1), 110, 100), at(grid(GridId::Explosion, 0), 60, 90)}},
    {"offices",
     artFile(ArtId::Indoors).data,
     {"33 33 33 33 33 33 33 33 33 33 33 33 33 33 33 33", "34 34 34 34 34 34 34 34 34 34 34 34 34 34 34 34",
      "35 41 42 35 38 36 35 73 35 47 48 35 39 35 29 35", "1 2 1 1 1 2 1 1 1 1 2 1 1 1 1 1",
      "45 46 1 16 16 16 16 1 6 6 6 6 1 2 49 43", "1 1 1 16 17 17 16 1 6 7 7 6 1 1 1 1",
      "32 32 1 16 17 17 16 1 14 14 14 14 1 1 50 51", "1 1 1 16 16 16 16 1 1 1 1 1 1 1 1 1",
      "8 8 8 8 8 9 8 8 94 94 94 94 1 1 1 1", "8 10 8 8 8 8 8 8 1 1 1 1 1 58 1 1",
      "8 8 8 8 8 11 8 8 22 22 23 23 1 58 1 1", "33 33 33 33 33 33 33 33 33 33 33 33 33 33 20 33",
      "33 33 33 33 33 33 33 33 33 33 33 33 33 33 20 33"},
     {nullptr, nullptr, nullptr, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
      "168 168 168 168 168 168 168 0 0 0 0 0 0 0 0 0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
     {at(grid(GridId::Player, 10, 0), 60, 110), at(grid(GridId::Soldier, 5, 11), 180, 30),
      at(grid(GridId::Soldier, 0, 12), 120, 132), at(grid(GridId::Soldier, 8, 18), 40, 20),
      at(cell(CellId::Sentinel), 212, 80), at(cell(CellId::EliteSentinel), 228, 120), at(cell(CellId::Cannon), 20, 150),
      at(cell(CellId::ScannerLocked), 64, 32), at(cell(CellId::GateSwitch), 80, 16), at(cell(CellId::Target), 150, 160),
      at(item(13), 200, 160), at(cell(CellId::HitSpark), 134, 140), at(grid(GridId::Sparks, 1), 100, 90)}},
    {"depot",
     artFile(ArtId::Base).data,
     {"33 33 33 33 33 33 33 33 33 33 33 33 33 33 33 33", "34 34 34 34 34 34 34 34 34 34 34 34 34 34 34 34",
      "35 41 36 35 81 35 38 37 35 54 55 35 39 35 29 35", "1 2 2 6 7 2 1 1 1 62 63 1 1 2 2 1",
      "42 42 2 2 2 2 2 3 3 3 3 3 2 44 45 46", "43 2 2 5 5 5 5 5 5 5 5 5 2 2 2 2", "2 2 2 13 8 8 9 8 10 8 8 13 2 2 2 2",
      "2 2 32 32 32 2 8 8 8 8 8 8 2 56 2 2", "4 4 2 2 2 2 86 8 8 8 8 8 2 2 2 2",
      "14 14 14 14 14 14 86 14 14 14 14 14 14 14 14 14", "2 2 2 2 2 2 86 22 23 22 23 2 47 48 49 2",
      "33 33 33 33 33 33 2 2 2 2 2 2 33 33 33 33", "33 33 33 33 33 33 28 2 24 2 30 2 33 33 33 33"},
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "168 168 168 168 168 168 0 0 0 0 0 0 0 0 0 0", nullptr, nullptr, nullptr, nullptr},
     {at(grid(GridId::Player, 5, 2), 20, 92), at(grid(GridId::Soldier, 0, 13), 160, 80),
      at(grid(GridId::Soldier, 4, 17), 100, 100), at(grid(GridId::Soldier, 7, 16), 200, 150),
      at(cell(CellId::EliteCannon), 130, 60), at(cell(CellId::Cannon), 220, 60), at(cell(CellId::ScannerOpen), 64, 32),
      at(cell(CellId::GateSwitchThrown), 192, 16), at(cell(CellId::Target), 120, 168), at(item(13), 40, 144),
      at(item(14), 230, 176), at(grid(GridId::Explosion, 2), 150, 140), at(grid(GridId::Bullet, 2), 60, 104)}},
    {"world map",
     artFile(ArtId::MapTiles).data,
     {"46 46 43 43 44 50 50 44 43 43 46 46 46 46 46 46", "46 36 43 21 21 21 21 21 21 43 36 36 46 46 36 36",
      "36 36 43 43 45 43 43 43 43 43 36 36 36 36 36 36", "36 37 0 0 14 0 28 28 0 0 0 37 1 0 36 36",
      "34 34 34 34 27 34 34 34 34 34 34 34 34 34 34 34", "35 35 0 0 3 0 0 0 0 0 47 0 0 28 35 35",
      "41 41 20 20 29 20 20 31 31 31 13 0 38 38 39 0", "41 40 20 20 4 2 2 2 2 2 11 0 0 0 3 0",
      "38 39 30 30 3 30 30 30 0 1 3 0 0 0 3 0", "0 3 2 2 15 2 2 2 2 2 4 2 2 2 8 0",
      "33 33 33 33 17 33 33 33 33 33 33 33 33 33 33 33", "32 32 32 32 17 32 32 32 32 32 32 32 32 32 32 32",
      "0 0 1 0 14 0 42 42 0 23 23 0 49 0 37 0"},
     {},
     {{artFile(ArtId::MapWalker).data, {0, 48, 16, 16}, 64, 186}}},
};

// Things players took for something else, each shown beside what it could
// be mistaken for, on the floor it is met on, at 1x and 4x.
struct LookRow {
  // Printed above the row, upper-cased by label.
  const char* title;
  // Tileset and code of the tile that fills the patch behind every look in the row.
  const char* floorSheet;  // a tileset
  int floorCode;
  // Shown left to right at 1x; only the first eight also get a 4x copy, as the sheet is wide
  // enough for eight large patches.
  std::vector<Look> looks;
};

// The three tileset files the rows below draw their floors and tiles from.
const char* const kOut = artFile(ArtId::Outdoors).data;
const char* const kIn = artFile(ArtId::Indoors).data;
const char* const kBase = artFile(ArtId::Base).data;

// Looks in a row may mix sprite cells, pick-ups and tiles from any of the three tilesets, each
// placed on the row's floor.
const LookRow kLookRows[] = {
    {"enemy round twice - heavy round - muzzle flash on cobbles",
     kOut,
     18,
     {grid(GridId::Bullet, 1), grid(GridId::Bullet, 1), grid(GridId::Bullet, 2), grid(GridId::Bullet, 0)}},
    {"round on light checker", kIn, 17, {grid(GridId::Bullet, 1)}},
    {"round on pale paving", kOut, 19, {grid(GridId::Bullet, 1)}},
    {"round on base steel", kBase, 2, {grid(GridId::Bullet, 1)}},
    {"floor switch up and pressed - generator - rack - target square - landing mark",
     kBase,
     2,
     {cell(CellId::LaserSwitch), cell(CellId::LaserSwitchThrown), tile(kBase, 47), tile(kBase, 46), tile(kBase, 13),
      tile(kBase, 19)}},
    {"solid blocks - fuel drums - oil drums - concrete block - steel crate",
     kBase,
     8,
     {tile(kBase, 43), tile(kOut, 49), tile(kBase, 51), tile(kBase, 42)}},
    {"shutter shut and opened - door - open frame - boarded shutter",
     kBase,
     2,
     {tile(kBase, 81), tile(kBase, 7), tile(kBase, 73), tile(kBase, 65), tile(kBase, 66)}},
    {"gap in a wall painted hazard - standing barrier", kBase, 8, {tile(kBase, 5), tile(kBase, 32)}},
    {"boom raised - boom across the road", kBase, 16, {tile(kBase, 31), tile(kOut, 83)}},
    {"passages hatch - stairs down - up - doorway vs vent - wall vent - drain - pit",
     kIn,
     1,
     {tile(kIn, 28), tile(kIn, 20), tile(kIn, 21), tile(kIn, 29), tile(kBase, 18), tile(kIn, 36), tile(kIn, 3),
      tile(kBase, 64)}},
    {"way on arrow vs escape sign in three tilesets",
     kBase,
     8,
     {tile(kBase, 24), tile(kBase, 106), tile(kOut, 106), tile(kIn, 106)}},
    {"strongbox vs field kit - ammunition - documents", kIn, 8, {item(4), item(12), item(8), item(3)}},
    {"keycard vs desk - documents - banknotes", kIn, 16, {item(13), tile(kIn, 45), item(3), item(1)}},
    {"points - health - life - ammunition - weapons - keycard at 1x",
     kIn,
     1,
     {item(0), item(1), item(2), item(3), item(4), item(5), item(6), item(12), item(7), item(8), item(9), item(10),
      item(11), item(14), item(13)}},
    {"cannon - elite cannon vs steel crate - wooden crate - drain - searchlight",
     kBase,
     16,
     {cell(CellId::Cannon), cell(CellId::EliteCannon), tile(kBase, 42), tile(kOut, 48), tile(kIn, 3), tile(kBase, 50)}},
};

// Every look of a row on a patch of its floor, at 1x and then at 4x; the
// plates' lower-case letters in the game's font close the sheet.
void renderLookalikes(const std::string& data, const std::string& output) {
  // Each look sits on a 24-pixel patch of floor, enlarged four times for the big copy.
  constexpr int kPatch = 24, kBig = 4;
  auto loadKeyed = [&](const char* rel) {
    SDL_Surface* s = SDL_LoadBMP((data + "/" + rel).c_str());
    // Unlike in the mock-ups, a missing sheet stops the tool with the SDL error instead of leaving
    // a gap.
    if (!s) throw std::runtime_error(data + "/" + rel + ": cannot load: " + SDL_GetError());
    SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0, 128, 128));
    return s;
  };
  const int rows = static_cast<int>(std::size(kLookRows));
  // With these constants a row is 12 + 96 + 24 = 132 pixels: label, one 4x patch, gap.
  const int rowH = kLabel + kPatch * kBig + kGap;
  // Room for sixteen 1x patches 4 pixels apart, then eight 4x patches 8 apart: 24 + 448 + 24 + 832
  // + 24 = 1352 pixels.
  const int width = kGap + 16 * (kPatch + 4) + kGap + 8 * (kPatch * kBig + 8) + kGap;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, width, kGap + rows * rowH + 40 + kGap, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(out, nullptr, rgb(out, 24, 24, 28));
  for (int r = 0; r < rows; ++r) {
    const LookRow& row = kLookRows[r];
    const int top = kGap + r * rowH;
    label(out, kGap, top, row.title, rgb(out, 230, 230, 230));
    SDL_Surface* floor = loadKeyed(row.floorSheet);
    for (std::size_t i = 0; i < row.looks.size(); ++i) {
      const Look& look = row.looks[i];
      SDL_Surface* patch = SDL_CreateRGBSurface(0, kPatch, kPatch, 32, 0, 0, 0, 0);
      // Floor tiles are blitted at 0 and 16 each way; those at 16 are clipped at the patch's
      // 24-pixel edge, so the patch shows a tile seam.
      for (int y = 0; y < kPatch; y += 16)
        for (int x = 0; x < kPatch; x += 16) {
          SDL_Rect src{16 * (row.floorCode % 8), 16 * (row.floorCode / 8), 16, 16};
          SDL_Rect dst{x, y, 16, 16};
          SDL_BlitSurface(floor, &src, patch, &dst);
        }
      SDL_Surface* sheet = loadKeyed(look.sheet);
      SDL_Rect src = look.src;
      // Centres the look on the patch: a 16 x 16 cell lands at 4, 4. A look larger than the patch
      // gets a negative offset and is clipped.
      SDL_Rect dst{(kPatch - src.w) / 2, (kPatch - src.h) / 2, 0, 0};
      SDL_BlitSurface(sheet, &src, patch, &dst);
      SDL_FreeSurface(sheet);
      // Small copies run left to right from the margin; big ones start after the sixteen small
      // slots and a gap.
      const int smallX = kGap + static_cast<int>(i) * (kPatch + 4), bigX = kGap + 16 * (kPatch + 4) + kGap;
      const int patchY = top + kLabel;
      for (int y = 0; y < kPatch; ++y)
        for (int x = 0; x < kPatch; ++x) {
          // Patch pixels are read as whole Uint32 values and copied raw.
          const Uint32 c = static_cast<Uint32*>(patch->pixels)[y * (patch->pitch / 4) + x];
          put(out, smallX + x, patchY + y, c);
          // Looks past the eighth keep only their 1x copy.
          if (i < 8)
            for (int j = 0; j < kBig; ++j)
              for (int k = 0; k < kBig; ++k)
                put(out, bigX + static_cast<int>(i) * (kPatch * kBig + 8) + x * kBig + k, patchY + y * kBig + j, c);
        }
      SDL_FreeSurface(patch);
    }
    SDL_FreeSurface(floor);
  }
  // The font's lower case, in white on black at 2x, as the plates write it.
  SDL_Surface* charset = SDL_LoadBMP((data + "/charset.bmp").c_str());
  if (!charset) throw std::runtime_error(data + "/charset.bmp: cannot load: " + SDL_GetError());
  // The second line samples mixed case and punctuation.
  const std::string lines[] = {"abcdefghijklmnopqrstuvwxyz", "Universal key - the quick fox."};
  for (int l = 0; l < 2; ++l)
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      // The charset is a 16 x 16 grid of 8 x 8 glyphs indexed by character code: 'a', code 97,
      // sits at column 1, row 6, so its pixels start at x 8, y 48.
      const int code = static_cast<unsigned char>(lines[l][i]);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const auto* px = static_cast<const Uint8*>(charset->pixels);
          // Reads one byte per pixel, so the charset BMP must be 8-bit; index 0 counts as
          // background and is skipped.
          if (px[(code / 16 * 8 + y) * charset->pitch + code % 16 * 8 + x] == 0) continue;
          for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
              put(out, kGap + static_cast<int>(i) * 16 + 2 * x + k, kGap + rows * rowH + l * 20 + 2 * y + j,
                  rgb(out, 255, 255, 255));
        }
    }
  SDL_FreeSurface(charset);
  savePicturePng(out, output);
  std::printf("wrote %s (%dx%d)\n", output.c_str(), out->w, out->h);
  SDL_FreeSurface(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "varnel-contact-sheet: render the game's built pictures into one review PNG.\n"
      "Reads the BMPs under DATA (tilesets/, sprites/, pictures/, splash.bmp, title.bmp) and\n"
      "writes OUTPUT, a PNG showing each at 3x with its cell grid and tile codes. The key\n"
      "colour shows as a grey checkerboard. With --mockups it writes sample play screens\n"
      "composed from the tilesets and sprite sheets instead."};
  std::string data = "data";
  std::string output = "contact_sheet.png";
  app.add_option("DATA", data, "data folder to read")->capture_default_str();
  app.add_option("OUTPUT.png", output, "PNG to write")->capture_default_str();
  // Set from the command line despite its name, limited to 1 to 8; it scales the sheet and the
  // mock-ups but not the lookalikes.
  int kScale = 3;
  std::vector<std::string> only;
  app.add_option("--scale", kScale, "enlargement")->capture_default_str()->check(CLI::Range(1, 8));
  app.add_option("--only", only, "show only the pictures whose path contains one of these texts");
  bool mockups = false;
  app.add_flag("--mockups", mockups, "render sample play screens instead of the sheets");
  bool lookalikes = false;
  app.add_flag("--lookalikes", lookalikes,
               "render each thing players took for something else beside what it could be mistaken for");
  return runTool("varnel-contact-sheet", app, argc, argv, [&] {
    // --lookalikes wins over --mockups when both are given.
    if (lookalikes) {
      renderLookalikes(data, output);
      return 0;
    }
    if (mockups) {
      // With the default scale of 3 and four mock-ups the sheet is 4 x 768 + 5 x 24 = 3192 pixels
      // wide and 624 + 48 + 12 = 684 tall.
      const int w = 256 * kScale, h = 208 * kScale;
      const int count = static_cast<int>(sizeof kMockups / sizeof kMockups[0]);
      SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w * count + kGap * (count + 1), h + 2 * kGap + kLabel, 32,
                                                        SDL_PIXELFORMAT_RGB888);
      SDL_FillRect(out, nullptr, rgb(out, 24, 24, 28));
      for (int i = 0; i < count; ++i) {
        SDL_Surface* view = renderMockup(data, kMockups[i]);
        const int ox = kGap + i * (w + kGap), oy = kGap + kLabel;
        label(out, ox, kGap, kMockups[i].name, rgb(out, 230, 230, 230));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            put(out, ox + x, oy + y, static_cast<Uint32*>(view->pixels)[(y / kScale) * (view->pitch / 4) + x / kScale]);
        SDL_FreeSurface(view);
      }
      savePicturePng(out, output);
      SDL_FreeSurface(out);
      std::printf("wrote %s\n", output.c_str());
      return 0;
    }

    std::vector<SDL_Surface*> pictures;
    std::vector<Entry> entries;
    // Without --only, the single empty text matches every path; break keeps an entry that matches
    // several texts from being added twice.
    for (const Entry& e : manifestEntries())
      for (const std::string& part : only.empty() ? std::vector<std::string>{""} : only)
        if (std::string(e.path).find(part) != std::string::npos) {
          entries.push_back(e);
          break;
        }
    // Thrown here so that the layout and the key lookup below always have at least one picture.
    if (entries.empty()) throw std::runtime_error("--only: no picture matches");
    for (const Entry& e : entries) {
      const std::string path = data + "/" + e.path;
      SDL_Surface* s = SDL_LoadBMP(path.c_str());
      if (!s) throw std::runtime_error(path + ": cannot load: " + SDL_GetError());
      // Converting each BMP to 32-bit RGB888, whatever its stored depth, lets the loops read a
      // pixel as one Uint32 and compare it to one key value.
      SDL_Surface* rgbSurface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
      SDL_FreeSurface(s);
      pictures.push_back(rgbSurface);
    }

    // Shelf layout: left to right, a new shelf when the width runs out.
    struct Place {
      int x, y;
    };
    std::vector<Place> places;
    // x, y is where the next picture goes; shelf is the tallest picture plus label on the current
    // shelf; width is the right edge reached so far and becomes the output width.
    int x = kGap, y = kGap, shelf = 0, width = 0;
    for (SDL_Surface* s : pictures) {
      const int w = s->w * kScale, h = s->h * kScale + kLabel;
      // A picture that would pass kMaxWidth starts a new shelf unless it is first on its shelf, so
      // an over-wide picture is placed alone instead of after an empty shelf.
      if (x + w + kGap > kMaxWidth && x > kGap) {
        x = kGap;
        y += shelf + kGap;
        shelf = 0;
      }
      places.push_back({x, y});
      x += w + kGap;
      // x already includes the trailing gap, so width keeps a right margin.
      width = std::max(width, x);
      shelf = std::max(shelf, h);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, y + shelf + kGap, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(out, nullptr, rgb(out, 24, 24, 28));
    // After conversion every picture has the same format, so the key mapped with the first one's
    // format matches all of them.
    const Uint32 key = SDL_MapRGB(pictures[0]->format, 0, 128, 128);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      SDL_Surface* s = pictures[i];
      const Entry& e = entries[i];
      label(out, places[i].x, places[i].y, e.path, rgb(out, 230, 230, 230));
      const int ox = places[i].x, oy = places[i].y + kLabel;
      for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px) {
          Uint32 c = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
          for (int j = 0; j < kScale; ++j)
            for (int k = 0; k < kScale; ++k) {
              Uint32 shown = c;
              // Key pixels become a checkerboard of 6-pixel squares counted in output pixels, so
              // the squares stay 6 pixels wide at any scale.
              if (c == key)
                shown = (((px * kScale + k) / 6 + (py * kScale + j) / 6) & 1) ? rgb(out, 90, 90, 96)
                                                                              : rgb(out, 120, 120, 126);
              put(out, ox + px * kScale + k, oy + py * kScale + j, shown);
            }
        }
      if (e.cellW > 0) {
        const Uint32 grid = rgb(out, 255, 0, 255);
        // Vertical lines every cellW source pixels, drawn dashed by skipping every third output
        // pixel; the loop that follows does the same for horizontal lines every cellH.
        for (int gx = 0; gx <= s->w; gx += e.cellW)
          for (int py = 0; py < s->h * kScale; ++py)
            if (py % 3 != 1) put(out, ox + gx * kScale, oy + py, grid);
        for (int gy = 0; gy <= s->h; gy += e.cellH)
          for (int px = 0; px < s->w * kScale; ++px)
            if (px % 3 != 1) put(out, ox + px, oy + gy * kScale, grid);
      }
      if (e.numbered) {
        // Cells are numbered row by row from 0; cell sizes divide here, so numbered entries need
        // nonzero ones. A partial cell at an edge gets no number.
        const int columns = s->w / e.cellW;
        for (int t = 0; t < columns * (s->h / e.cellH); ++t) {
          const int tx = ox + (t % columns) * e.cellW * kScale + 2;
          const int ty = oy + (t / columns) * e.cellH * kScale + 2;
          // A 13 x 7 black badge, 2 pixels inside the cell's top-left corner, with the number in
          // small white digits.
          Canvas c(13, 7, 'k');
          c.smallDigits(1, 1, std::to_string(t), 'w');
          for (int j = 0; j < 7; ++j)
            for (int k = 0; k < 13; ++k)
              put(out, tx + k, ty + j, c.at(k, j) == 'w' ? rgb(out, 255, 255, 255) : rgb(out, 0, 0, 0));
        }
      }
    }
    savePicturePng(out, output);
    std::printf("wrote %s (%dx%d)\n", output.c_str(), out->w, out->h);
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    SDL_FreeSurface(out);
    return 0;
  });
}
