// Text drawing with the real font, and the geometry helpers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "support/ScratchData.h"

namespace {

// Reads a pixel assuming four bytes per pixel. pitch is in bytes, so a 1024-byte pitch gives a row
// stride of 256 pixels.
uint32_t pixel(SDL_Surface* s, int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }

// Counts the pixels of one 8 x 8 text cell that have exactly this colour and
// those that are not black.
struct CellInk {
  int matching = 0;
  int nonBlack = 0;
};
// Cell coordinates are scaled by 8, so cell (3, 1) covers x 24 to 31 and y 8 to 15. Each
// comparison adds 0 or 1 to its count.
CellInk inkOf(SDL_Surface* s, int cellX, int cellY, uint32_t colour) {
  CellInk ink;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t p = pixel(s, cellX * 8 + x, cellY * 8 + y);
      ink.matching += p == colour;
      ink.nonBlack += p != 0;
    }
  return ink;
}

// game is declared before screen, so it is built before screen reads game.screen(); data is built
// before both.
struct ShellDraw : ::testing::Test {
  ScratchData data;
  Game game;
  SDL_Surface* screen = game.screen();
  void clear() { SDL_FillRect(screen, nullptr, 0); }
  // Mapping through the screen's own format makes the colour compare equal to what drawText
  // writes.
  uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return SDL_MapRGB(screen->format, r, g, b); }
};

TEST_F(ShellDraw, EachCallDrawsInItsOwnInk) {
  clear();
  game.drawText(1, 1, "H", false, 255, 0, 0);
  game.drawText(3, 1, "H", false, 128, 128, 128);
  const CellInk red = inkOf(screen, 1, 1, rgb(255, 0, 0));
  const CellInk grey = inkOf(screen, 3, 1, rgb(128, 128, 128));
  // More than 4 matches shows a glyph was drawn. matching equal to nonBlack shows that no pixel in
  // the cell has any other colour.
  EXPECT_GT(red.matching, 4);
  EXPECT_EQ(red.matching, red.nonBlack) << "glyph pixels are all ink, the rest transparent";
  EXPECT_EQ(grey.matching, red.matching) << "the same glyph, recoloured";
  EXPECT_EQ(grey.matching, grey.nonBlack);
}

TEST_F(ShellDraw, TextIsClippedAtTheRightEdge) {
  clear();
  // The row is 32 cells wide, so of the five letters only those at cells 30 and 31 appear.
  game.drawText(30, 0, "HHHHH", false, 255, 255, 255);
  EXPECT_GT(inkOf(screen, 30, 0, rgb(255, 255, 255)).matching, 0);
  EXPECT_GT(inkOf(screen, 31, 0, rgb(255, 255, 255)).matching, 0);
  // Nothing wrapped onto the next row.
  for (int cell = 0; cell < 32; ++cell) EXPECT_EQ(inkOf(screen, cell, 1, 0).nonBlack, 0);
}

TEST_F(ShellDraw, FlickerFollowsTheSeedOfCharacterAndFrameTens) {
  // Reproduce the choice from the seed; over many frame-tens periods some
  // letters must flicker, and only those the generator picks.
  const uint32_t white = rgb(255, 255, 255);
  SDL_FillRect(screen, nullptr, 0);
  game.drawGlyph(0, 0, 'E', false, 255, 255, 255);
  game.drawGlyph(1, 0, 'e', false, 255, 255, 255);
  const CellInk upper = inkOf(screen, 0, 0, white);
  const CellInk lower = inkOf(screen, 1, 0, white);
  int flickered = 0;
  for (int period = 0; period < 300; ++period) {
    // Mirrors the draw's choice: the seed is the character plus frameTens, and a roll below 3 out
    // of 100 swaps in the lower-case glyph.
    const int32_t tens = game.frameTens();
    std::srand(static_cast<unsigned>('E' + tens));
    const bool expectFlicker = std::rand() % 100 < 3;
    clear();
    game.drawGlyph(0, 0, 'E', true, 255, 255, 255);
    const CellInk drawn = inkOf(screen, 0, 0, white);
    EXPECT_EQ(drawn.matching, expectFlicker ? lower.matching : upper.matching) << "frameTens " << tens;
    flickered += expectFlicker;
    // Ten frames move frameTens on by one, so each period draws under a new seed.
    for (int i = 0; i < 10; ++i) game.runFrame();
  }
  // At about 3 in 100 over 300 periods, roughly 9 flickers are expected, so some must occur and
  // far fewer than 30.
  EXPECT_GT(flickered, 0);
  EXPECT_LT(flickered, 30);
}

TEST_F(ShellDraw, OnlyCapitalsEverFlicker) {
  clear();
  game.drawText(0, 0, "0123456789!?", false, 255, 255, 255);
  std::vector<int> plain;
  for (int i = 0; i < 12; ++i) plain.push_back(inkOf(screen, i, 0, rgb(255, 255, 255)).matching);
  for (int period = 0; period < 200; ++period) {
    clear();
    // Digits and punctuation drawn with flicker on must match their plain ink in every one of the
    // 200 periods.
    game.drawText(0, 0, "0123456789!?", true, 255, 255, 255);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(inkOf(screen, i, 0, rgb(255, 255, 255)).matching, plain[i]);
    for (int f = 0; f < 10; ++f) game.runFrame();
  }
}

TEST_F(ShellDraw, TraceRecordsTextsAsPassed) {
  FrameTrace trace;
  game.setTrace(&trace);
  game.runFrame();  // a frame starts a fresh trace
  game.drawText(2, 3, "PTS", false, 255, 255, 255);
  game.drawGlyph(5, 6, ']', false, 255, 255, 255);
  // drawGlyph is recorded as a one-character text after the drawText entry, in call order.
  ASSERT_EQ(trace.texts.size(), 2u);
  EXPECT_EQ(trace.texts[0].text, "PTS");
  EXPECT_EQ(trace.texts[0].cellX, 2);
  EXPECT_EQ(trace.texts[1].text, "]");
  EXPECT_EQ(trace.texts[1].cellY, 6);
  // The local trace dies at the end of the test, before the fixture's game, so the Game is
  // detached from it first.
  game.setTrace(nullptr);
}

TEST(Geometry, DirectionOfPrefersTheVerticalOnTies) {
  struct Case {
    int dx, dy;
    Direction expected;
  };
  // Ties between |dx| and |dy| go vertical, so (5, -5) is Up and (-1, 1) is Down, and (0, 0) gives
  // Down. A larger horizontal part goes horizontal, as (3, -2) gives Right.
  const Case cases[] = {{5, -5, Up},   {-6, 5, Left},  {0, 0, Down}, {7, 0, Right},
                        {-1, 1, Down}, {3, -2, Right}, {0, -1, Up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(directionOf(c.dx, c.dy), c.expected);
  }
}

TEST(Geometry, DirectionVectorAndCentre) {
  struct Case {
    int direction;
    SDL_Rect expected;
  };
  // Directions outside the four, such as 4 and -1, give a zero vector. The centre adds half the
  // width and height with truncation: -3 + 5 / 2 = -1 and 4 + 7 / 2 = 7.
  const Case cases[] = {{Down, {0, 5, 0, 0}}, {Left, {-5, 0, 0, 0}}, {Right, {5, 0, 0, 0}},
                        {Up, {0, -5, 0, 0}},  {4, {0, 0, 0, 0}},     {-1, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SDL_Rect v = directionVector(c.direction, 5);
    EXPECT_TRUE(SDL_RectEquals(&v, &c.expected)) << c.direction;
  }
  const SDL_Rect centre = rectCenter(-3, 4, 5, 7);
  EXPECT_EQ(centre.x, -1);
  EXPECT_EQ(centre.y, 7);
}

TEST(Geometry, AimVectorTruncates) {
  struct Case {
    SDL_Rect from, to;
    int speed;
    int vx, vy;
  };
  // Each axis is speed times delta over the truncated distance. From (100, 50) to (20, 110) the
  // delta is (-80, 60) and the distance 100, so 40 * -80 / 100 = -32 and 40 * 60 / 100 = 24.
  const Case cases[] = {
      {{0, 0, 0, 0}, {3, 4, 0, 0}, 10, 6, 8},
      {{10, 10, 0, 0}, {10, 10, 0, 0}, 48, 0, 0},  // d forced to 1
      {{0, 0, 0, 0}, {-1, 2, 0, 0}, 40, -20, 40},  // d = 2 (sqrt 5 truncated)
      {{100, 50, 0, 0}, {20, 110, 0, 0}, 40, -32, 24},
  };
  for (const Case& c : cases) {
    const SDL_Rect v = aimVector(c.from, c.to, c.speed);
    EXPECT_EQ(v.x, c.vx);
    EXPECT_EQ(v.y, c.vy);
  }
}

}  // namespace
