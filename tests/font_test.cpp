// The font: its source draws the charset picture, and the built charset
// loads and recolours the way the game uses it.

#include "FontSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The charset is a grid of 16 cells across, so code c sits at cell column c%16 and row c/16; 'A'
// (65) is column 1, row 4, at pixel (8, 32).
constexpr int cell = 8;

// Loads data/charset.bmp as the game does, colour key black.
SDL_Surface* loadCharset() {
  // The path is relative, so the tests must run where data/charset.bmp exists; the 1 makes SDL
  // close the file, and a missing file gives null, which SetUp asserts against.
  SDL_Surface* charset = SDL_LoadBMP_RW(SDL_RWFromFile("data/charset.bmp", "rb"), 1);
  if (charset) SDL_SetColorKey(charset, SDL_TRUE, SDL_MapRGB(charset->format, 0, 0, 0));
  return charset;
}

// Reads one byte per pixel, so only valid for 8-bit surfaces; pitch gives the row stride.
std::uint8_t indexAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x];
}

// Counts the pixels of palette index 1, the ink, in one code's cell.
int inkIn(const SDL_Surface* s, int code) {
  int ink = 0;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) ink += indexAt(s, code % 16 * cell + x, code / 16 * cell + y) == 1;
  return ink;
}

bool sameCell(const SDL_Surface* s, int a, int b) {
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if (indexAt(s, a % 16 * cell + x, a / 16 * cell + y) != indexAt(s, b % 16 * cell + x, b / 16 * cell + y))
        return false;
  return true;
}

class Charset : public ::testing::Test {
 protected:
  // If the assert fails the test stops, TearDown still runs, and SDL_FreeSurface does nothing with
  // null.
  void SetUp() override {
    charset = loadCharset();
    ASSERT_NE(charset, nullptr) << SDL_GetError();
  }
  void TearDown() override { SDL_FreeSurface(charset); }
  SDL_Surface* charset = nullptr;
};

}  // namespace

TEST_F(Charset, IsAn8BitPictureOf128By64WithBlackAndInk) {
  EXPECT_EQ(charset->w, 128);
  EXPECT_EQ(charset->h, 64);
  // Asserted rather than expected, because indexAt reads single bytes.
  ASSERT_EQ(charset->format->BitsPerPixel, 8);
  ASSERT_NE(charset->format->palette, nullptr);
  ASSERT_GE(charset->format->palette->ncolors, 2);
  const SDL_Color black = charset->format->palette->colors[0];
  // Index 0 must be black, the colour key, so everything that is not ink is transparent.
  EXPECT_EQ(black.r | black.g | black.b, 0);
  for (int y = 0; y < charset->h; ++y)
    for (int x = 0; x < charset->w; ++x) ASSERT_LE(indexAt(charset, x, y), 1) << "pixel " << x << ", " << y;
}

TEST_F(Charset, BlitsInkInThePaletteColourAndNothingElse) {
  SDL_Surface* screen = SDL_CreateRGBSurface(0, 256, 240, 32, 0, 0, 0, 0);
  ASSERT_NE(screen, nullptr);
  const Uint32 background = SDL_MapRGB(screen->format, 0, 0, 255);

  // Two colours one after the other, as two drawText calls in one frame.
  struct Ink {
    Uint8 r, g, b;
    int code;
  };
  // Three colours in turn on one surface, so a recolour that did not take effect would show on the
  // second or third glyph.
  const Ink inks[] = {{255, 0, 0, 'A'}, {128, 128, 128, ']'}, {255, 255, 255, '7'}};
  for (const Ink& ink : inks) {
    SCOPED_TRACE(static_cast<char>(ink.code));
    SDL_FillRect(screen, nullptr, background);
    const SDL_Color colour = {ink.r, ink.g, ink.b, 255};
    // Writes the ink colour into palette entry 1 only, leaving black at 0.
    SDL_SetPaletteColors(charset->format->palette, &colour, 1, 1);
    SDL_SetSurfacePalette(charset, charset->format->palette);
    SDL_Rect source = {ink.code % 16 * cell, ink.code / 16 * cell, cell, cell};
    SDL_Rect target = {40, 24, cell, cell};
    ASSERT_EQ(SDL_UpperBlit(charset, &source, screen, &target), 0) << SDL_GetError();

    const Uint32 inkPixel = SDL_MapRGB(screen->format, ink.r, ink.g, ink.b);
    int inked = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        // pitch/4 turns the byte pitch into a stride of 32-bit pixels.
        const Uint32 got = static_cast<Uint32*>(screen->pixels)[(24 + y) * screen->pitch / 4 + 40 + x];
        const bool glyph = indexAt(charset, source.x + x, source.y + y) == 1;
        // Ink pixels must take exactly the palette colour, and every other pixel must keep the
        // background.
        EXPECT_EQ(got, glyph ? inkPixel : background) << "at " << x << ", " << y;
        inked += glyph;
      }
    // More than 5 ink pixels proves the chosen glyph is not blank.
    EXPECT_GT(inked, 5);
  }
  SDL_FreeSurface(screen);
}

TEST_F(Charset, DrawsEveryPrintableCharacterAndLeavesTheRestBlank) {
  for (int code = 0; code < 128; ++code) {
    SCOPED_TRACE(code);
    // Printable means 33 to 126: space, control codes and 127 must stay blank.
    const bool printable = code > ' ' && code < 127;
    if (printable)
      EXPECT_GT(inkIn(charset, code), 2);
    else
      EXPECT_EQ(inkIn(charset, code), 0);
  }
}

// Column 7 and row 7 of each printable cell must be index 0, so neighbouring characters never
// touch.
TEST_F(Charset, KeepsALastBlankRowAndColumnBetweenCharacters) {
  for (int code = 33; code < 127; ++code) {
    SCOPED_TRACE(static_cast<char>(code));
    const int left = code % 16 * cell, top = code / 16 * cell;
    for (int i = 0; i < cell; ++i) {
      EXPECT_EQ(indexAt(charset, left + cell - 1, top + i), 0);
      EXPECT_EQ(indexAt(charset, left + i, top + cell - 1), 0);
    }
  }
}

TEST_F(Charset, LowerCaseCellsAreCleanLettersOfTheCapitalsWeight) {
  // The plates' words are written in lower case, so each cell must read as
  // a letter: a second shape (the flicker must show something), within the
  // capitals' height and weight, and no two letters alike.
  for (int code = 'a'; code <= 'z'; ++code) {
    SCOPED_TRACE(static_cast<char>(code));
    // Each lower-case code is its capital's plus 32.
    EXPECT_FALSE(sameCell(charset, code, code - 32)) << "the flicker would show nothing";
    const int capital = inkIn(charset, code - 32);
    const int letter = inkIn(charset, code);
    // Integer bounds: a capital of 20 ink pixels allows a letter of 10 to 25 (20*5/4).
    EXPECT_GE(letter, capital / 2) << "too faint to read beside the capitals";
    EXPECT_LE(letter, capital * 5 / 4);
    // Checking only earlier letters compares each pair once.
    for (int other = 'a'; other < code; ++other)
      EXPECT_FALSE(sameCell(charset, code, other)) << static_cast<char>(other);
  }
}

TEST_F(Charset, StatusBarSymbolsAreDistinctPictures) {
  const int symbols[] = {'[', '\\', ']', '{'};
  for (int a : symbols) {
    EXPECT_GT(inkIn(charset, a), 2) << static_cast<char>(a);
    for (int b : symbols) {
      if (a != b) {
        EXPECT_FALSE(sameCell(charset, a, b)) << static_cast<char>(a) << " " << static_cast<char>(b);
      }
    }
  }
  // The separator sits between a symbol and a number: smaller than either.
  EXPECT_LT(inkIn(charset, '\\'), inkIn(charset, '[') / 2);
  EXPECT_LT(inkIn(charset, '\\'), inkIn(charset, '0') / 2);
}

TEST(FontSource, DrawsGlyphsIntoTheirCells) {
  // Only two codes are drawn: 'A' with one ink pixel at each of two opposite corners, and 127
  // filled.
  const IndexedImage image = FontSource::parse(
      "# a comment\n"
      "code 65 A\n"
      "#.......\n........\n........\n........\n"
      "........\n........\n........\n.......#\n"
      "\n"
      "code 127\n"
      "########\n########\n########\n########\n"
      "########\n########\n########\n########\n",
      "font.txt");
  // The picture is 128x64 with two colours however few codes are drawn.
  ASSERT_EQ(image.width(), 128);
  ASSERT_EQ(image.height(), 64);
  ASSERT_EQ(image.palette().size(), 2u);
  EXPECT_EQ(image.palette()[1], (IndexedImage::Colour{255, 255, 255}));
  int ink = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) ink += image.at(x, y);
  // Ink is index 1 and blank is 0, so the sum counts ink: 2 for 'A' and 64 for 127.
  EXPECT_EQ(ink, 2 + 64);
  EXPECT_EQ(image.at(8, 32), 1);  // 'A': column 1, row 4
  // The bottom-right of 'A''s cell: (8+7, 32+7).
  EXPECT_EQ(image.at(15, 39), 1);
  // 127 is column 15, row 7, at pixel (120, 56).
  EXPECT_EQ(image.at(120, 56), 1);  // 127: the last cell
  EXPECT_EQ(image.at(127, 63), 1);
}

TEST(FontSource, ErrorsNameTheLineAndWhatWasExpected) {
  const std::string rows = "........\n........\n........\n........\n........\n........\n........\n........\n";
  struct Case {
    std::string text;
    int line;
    const char* expected;
  };
  const Case cases[] = {
      {"glyph 65\n", 1, "expected \"code N\""},
      {"code 128\n", 1, "from 0 to 127"},
      {"code x\n", 1, "from 0 to 127"},
      {"code 65\n" + rows + "code 65\n", 10, "already drawn at line 1"},
      {"code 65\n........\n...o....\n", 3, "expected row 2 of code 65"},
      {"code 65\n.......\n", 2, "eight of '#'"},
      {"\ncode 66\n........\n", 3, "file ends inside code 66 (begun at line 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      FontSource::parse(c.text, "font.txt");
      // Reached only when parse returns instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // rfind from position 0 equals 0 only when the message begins with "font.txt:N: ".
      EXPECT_EQ(message.rfind("font.txt:" + std::to_string(c.line) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}
