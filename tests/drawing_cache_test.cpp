// The cached ways of drawing (tile layers kept in surfaces of their own,
// sprite sheets cut into strips) must put exactly the pixels on screen that
// blitting every tile and sprite from the whole picture does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "core/Picture.h"
#include "core/SpriteSheet.h"
#include "stage/TileCanvas.h"
#include "stage/TileGrid.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Creates a 32-bit surface with zero masks, which SDL gives its default RGB888 layout, so every
// pixel is 4 bytes wide as samePixels expects; the unique_ptr frees it.
SurfacePtr screenSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurface(0, w, h, 32, 0, 0, 0, 0), SDL_FreeSurface);
}

// Surfaces of different sizes never match; otherwise each row is compared from its own pitch, so
// any padding past w*4 bytes at a row's end is ignored. Both surfaces must be 32-bit, since only
// w*4 bytes per row are read.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// A picture in which every pixel differs from its neighbours and about a
// third are the transparent colour, written as a BMP the way the game reads
// its pictures.
class NoisePicture {
 public:
  // The temp file name carries the process id and the seed, so two pictures with different seeds,
  // or parallel test processes, each get their own file. The same seed always gives the same
  // pixels.
  NoisePicture(int w, int h, uint32_t seed = 12345) {
    path_ = std::filesystem::temp_directory_path() /
            ("varnel-noise-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + ".bmp");
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Each pixel advances a 32-bit linear congruential state; bits from 16 up decide
        // transparency (remainder 0 of 3, about one pixel in three), and three overlapping byte
        // slices of the state give the colour.
        state = state * 1103515245u + 12345u;
        Uint8* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + 3 * x;
        const bool clear = (state >> 16) % 3 == 0;
        // RGB24 keeps bytes in red, green, blue order, so p[0] is red.
        p[0] = clear ? PictureKey.r : static_cast<Uint8>(state >> 8);
        p[1] = clear ? PictureKey.g : static_cast<Uint8>(state >> 16);
        p[2] = clear ? PictureKey.b : static_cast<Uint8>(state >> 24);
      }
    }
    // The picture goes to disk so the loaders under test read it by path, as they read the game's
    // pictures.
    SDL_SaveBMP(picture.get(), path_.c_str());
  }
  // The file is removed when the object goes, so it lives exactly as long as the test or fixture
  // that made it.
  ~NoisePicture() { std::filesystem::remove(path_); }
  const char* path() const { return path_.c_str(); }

 private:
  std::filesystem::path path_;
};

// ---------------------------------------------------------------------------
// Sprite sheets

TEST(SpriteSheetTest, DrawsWhatOneBlitOfTheWholePictureDraws) {
  // 40 rows: two whole strips and a short one.
  NoisePicture noise(48, 40, 99);
  // The whole picture, loaded once, is the reference every case blits from; the sheet below loads
  // the same file on its own.
  SurfacePtr whole(loadPicture(noise.path(), true), SDL_FreeSurface);
  ASSERT_NE(whole, nullptr);
  SpriteSheet sheet;
  sheet.load(noise.path());
  ASSERT_TRUE(sheet.loaded());
  EXPECT_EQ(sheet.width(), 48);
  EXPECT_EQ(sheet.height(), 40);

  struct Case {
    const char* what;
    SDL_Rect source;
    SDL_Point at;
  };
  // The 64x56 target is larger than the 48x40 picture, so some cases fit whole and others are
  // clipped. For "rows above the picture", SDL clips the source to y 0 with 14 rows and moves the
  // destination down 6, drawing at (20, 26); the sheet must do the same.
  const Case cases[] = {
      {"inside one strip", {16, 16, 16, 16}, {10, 10}},
      {"across two strip edges", {8, 5, 20, 30}, {3, 7}},
      {"the whole picture", {0, 0, 48, 40}, {0, 0}},
      {"rows above the picture", {0, -6, 16, 20}, {20, 20}},
      {"rows below the picture", {0, 30, 16, 20}, {20, 20}},
      {"columns left and right of the picture", {-5, 10, 60, 12}, {4, 4}},
      {"cut by the target's left and top edges", {0, 0, 32, 32}, {-9, -13}},
      {"cut by the target's right and bottom edges", {0, 8, 32, 32}, {50, 40}},
      {"entirely off the target", {0, 0, 16, 16}, {-40, 0}},
      {"empty", {0, 0, 0, 16}, {5, 5}},
      {"negative height", {0, 20, 16, -4}, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr expected = screenSurface(64, 56);
    SurfacePtr drawn = screenSurface(64, 56);
    // Both targets start the same colour, so pixels the blit leaves alone also match and any stray
    // write shows.
    SDL_FillRect(expected.get(), nullptr, 0x123456);
    SDL_FillRect(drawn.get(), nullptr, 0x123456);
    SDL_Rect source = c.source;
    // SDL ignores the destination's width and height and writes the clipped rectangle back into
    // it, so the sheet gets its own fresh rectangle with the same position.
    SDL_Rect destination{c.at.x, c.at.y, 0, 0};
    SDL_BlitSurface(whole.get(), &source, expected.get(), &destination);
    sheet.draw(c.source, drawn.get(), SDL_Rect{c.at.x, c.at.y, 0, 0});
    EXPECT_TRUE(samePixels(expected.get(), drawn.get()));
  }
}

// A picture that fails to load must leave the target untouched, checked against an identically
// filled copy.
TEST(SpriteSheetTest, AMissingPictureDrawsNothing) {
  SpriteSheet sheet;
  sheet.load("no/such/picture.bmp");
  EXPECT_FALSE(sheet.loaded());
  SurfacePtr target = screenSurface(16, 16);
  SDL_FillRect(target.get(), nullptr, 0x654321);
  SurfacePtr before = screenSurface(16, 16);
  SDL_FillRect(before.get(), nullptr, 0x654321);
  sheet.draw(SDL_Rect{0, 0, 16, 16}, target.get(), SDL_Rect{0, 0, 0, 0});
  EXPECT_TRUE(samePixels(before.get(), target.get()));
}

// ---------------------------------------------------------------------------
// Tile layers

constexpr Uint32 Red = 0xFF0000;

// The layer drawn the direct way: every cell's tile blitted in turn.
void drawDirectly(SDL_Surface* target, SDL_Surface* picture, const TileGrid& tiles,
                  const std::array<uint8_t, StageScreen::Cells>& codes, int32_t frame) {
  // Cells are 16x16 and never overlap, so the order of the loops does not change the result;
  // tileFor picks the tile for the code at this frame and tileSource gives its rectangle in the
  // picture.
  for (int c = 0; c < StageScreen::Columns; ++c) {
    for (int r = 0; r < StageScreen::Rows; ++r) {
      SDL_Rect source = tileSource(tiles.tileFor(codes[StageScreen::index(c, r)], frame));
      SDL_Rect destination{16 * c, 16 * r, 16, 16};
      SDL_BlitSurface(picture, &source, target, &destination);
    }
  }
}

// Something drawn between the layers, as the entities are.
void drawActors(SDL_Surface* target, int32_t frame) {
  // Position and colour change with every frame, e.g. frame 40 puts the actor at (40, 10), so a
  // cached layer that kept actors from an earlier frame would differ.
  SDL_Rect actor{(frame * 7) % 240, (frame * 5) % 190, 20, 24};
  SDL_FillRect(target, &actor, 0x00FF00 + static_cast<Uint32>(frame));
}

class TileCanvasTest : public ::testing::Test {
 protected:
  // Two pictures with different seeds, so switching pictures changes every tile's pixels.
  TileCanvasTest() : noise_(128, 512), otherNoise_(128, 512, 777) {
    picture_.reset(loadPicture(noise_.path(), true));
    // Every kind of cell: plain codes, lasers, conveyors of both speeds,
    // doors, and high codes.
    for (int i = 0; i < StageScreen::Cells; ++i) {
      // 37 is odd and so shares no factor with 256, which makes the first 256 cells take every
      // code exactly once. Overlay cells are non-zero only at every third index.
      tiles_.base[i] = static_cast<uint8_t>((i * 37) % 256);
      tiles_.overlay[i] = i % 3 == 0 ? static_cast<uint8_t>((i * 11) % 256) : 0;
    }
    constexpr uint8_t Animated[] = {86, 94, 6, 7, 14, 15, 30, 31, 73, 81};
    // Each animated code goes to base cell 19k and overlay cell 19k+2, e.g. the last at 171 and
    // 173, so StageScreen::Cells must be at least 174.
    for (int k = 0; k < static_cast<int>(std::size(Animated)); ++k) {
      tiles_.base[k * 19] = Animated[k];
      tiles_.overlay[k * 19 + 2] = Animated[k];
    }
  }

  // Draws `frames` frames both ways, applying `edit` before frame `editAt`,
  // and tells at which frame, if any, they first differ.
  template <typename Edit>
  int firstDifference(int frames, int editAt, Edit edit) {
    // A fresh canvas on each call, so nothing cached carries over between runs.
    TileCanvas canvas;
    SurfacePtr expected = screenSurface(PlayWidth, PlayHeight);
    SurfacePtr drawn = screenSurface(PlayWidth, PlayHeight);
    for (int frame = 0; frame < frames; ++frame) {
      // The edit comes before frame editAt is drawn, so the canvas must notice a change it was not
      // told of; editAt -1 never matches.
      if (frame == editAt) edit();
      SDL_FillRect(expected.get(), nullptr, Red);
      drawDirectly(expected.get(), picture_.get(), tiles_, tiles_.base, frame);
      drawActors(expected.get(), frame);
      drawDirectly(expected.get(), picture_.get(), tiles_, tiles_.overlay, frame);

      SDL_FillRect(drawn.get(), nullptr, 0x0000FF);  // the base must cover this
      canvas.drawBase(drawn.get(), tiles_, picture_.get(), frame, Red);
      drawActors(drawn.get(), frame);
      canvas.drawOverlay(drawn.get(), tiles_, picture_.get(), frame);
      // Returns the first differing frame, or -1 when every frame matched.
      if (!samePixels(expected.get(), drawn.get())) return frame;
    }
    return -1;
  }

  // The files are made before the constructor body loads picture_, and members are destroyed in
  // reverse order, so picture_ is freed before the files are removed.
  NoisePicture noise_;
  NoisePicture otherNoise_;
  SurfacePtr picture_{nullptr, SDL_FreeSurface};
  TileGrid tiles_;
};

TEST_F(TileCanvasTest, MatchesDrawingEveryTileThroughEveryAnimationPhase) {
  for (int tileset : {0, 1, 2}) {  // conveyors run only in tileset 1
    SCOPED_TRACE(tileset);
    tiles_.tileset = tileset;
    // With no edit, only the frame number changes from frame to frame.
    EXPECT_EQ(firstDifference(70, -1, [] {}), -1);
  }
}

TEST_F(TileCanvasTest, FollowsEveryKindOfEdit) {
  tiles_.tileset = 1;
  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"doors opened", [this] { tiles_.openDoors(); }},
      {"lasers off", [this] { tiles_.lasersOff(); }},
      {"one base cell written", [this] { tiles_.base[100] = 3; }},
      {"one overlay cell written", [this] { tiles_.overlay[101] = 200; }},
      {"a still cell made a laser", [this] { tiles_.base[5] = 86; }},
      {"another tileset", [this] { tiles_.tileset = 0; }},
      {"another picture", [this] { picture_.reset(loadPicture(otherNoise_.path(), true)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restoring tiles_ keeps each edit from leaking into the next case; picture_ is not part of
    // the copy, and the picture case is last.
    const TileGrid saved = tiles_;
    // The edit lands at frame 13 of 40, after the canvas has already drawn and cached earlier
    // frames.
    EXPECT_EQ(firstDifference(40, 13, c.edit), -1);
    tiles_ = saved;
  }
}

TEST_F(TileCanvasTest, APictureWithoutTransparencyStillMatches) {
  // Without the colour key, pixels of the transparent colour blit as opaque; the canvas must match
  // that too.
  SDL_SetColorKey(picture_.get(), SDL_FALSE, 0);
  tiles_.tileset = 1;
  EXPECT_EQ(firstDifference(20, -1, [] {}), -1);
}

// drawn is never filled beforehand, so the base alone must cover the whole surface with the floor
// colour, and the overlay must draw nothing.
TEST_F(TileCanvasTest, NoPictureLeavesTheFloorColourAndNoOverlay) {
  TileCanvas canvas;
  SurfacePtr drawn = screenSurface(PlayWidth, PlayHeight);
  SurfacePtr expected = screenSurface(PlayWidth, PlayHeight);
  SDL_FillRect(expected.get(), nullptr, Red);
  canvas.drawBase(drawn.get(), tiles_, nullptr, 0, Red);
  canvas.drawOverlay(drawn.get(), tiles_, nullptr, 0);
  EXPECT_TRUE(samePixels(expected.get(), drawn.get()));
}

}  // namespace
