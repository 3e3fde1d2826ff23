// The game's generator must give exactly the C library's sequence, however
// reseeds and draws interleave: recorded demos were played with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/Font.h"
#include "core/Random.h"

namespace {

// The first `count` numbers after std::srand(seed): the reference. Computed
// before the generator under test is touched, since it moves the C state.
std::vector<int> sequenceAfter(unsigned seed, int count) {
  std::srand(seed);
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(std::rand());
  return numbers;
}

std::vector<int> draws(int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(Random::next());
  return numbers;
}

TEST(RandomTest, ReseedAndDrawMatchesTheLibraryWhetherRememberedOrNot) {
  // 600 apart collides in the 512-entry table with 88, so the table must
  // tell the two seeds apart.
  for (unsigned seed : {0u, 1u, 88u, 88u + 512u, 88u, 4242u, 4242u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    const std::vector<int> expected = sequenceAfter(seed, 4);
    EXPECT_EQ(Random::reseedAndDraw(seed), expected[0]);
    EXPECT_EQ(draws(3), std::vector<int>(expected.begin() + 1, expected.end()));
  }
}

TEST(RandomTest, GivesGlibcsNumbersWhateverTheCLibrary) {
  // GNU libc's first numbers after srand(1) and after srand(0x80000000), a
  // seed negative as the 32-bit word glibc starts from: the sequence the
  // demos were recorded with, which another C library (the browser build's)
  // would not give.
  Random::seed(1);
  EXPECT_EQ(draws(4), (std::vector<int>{1804289383, 846930886, 1681692777, 1714636915}));
  EXPECT_EQ(Random::reseedAndDraw(1), 1804289383);
  Random::seed(0x80000000u);
  EXPECT_EQ(draws(2), (std::vector<int>{1336741213, 1210407648}));
}

TEST(RandomTest, OnlyTheLastOfSeveralReseedsDecidesWhatFollows) {
  const std::vector<int> expected = sequenceAfter(70, 3);
  for (int round = 0; round < 3; ++round) {  // cold, then remembered
    SCOPED_TRACE(round);
    for (unsigned seed : {65u, 66u, 67u, 70u}) Random::reseedAndDraw(seed);
    EXPECT_EQ(draws(2), std::vector<int>(expected.begin() + 1, expected.end()));
  }
}

TEST(RandomTest, SeedingOverridesANotedReseed) {
  const std::vector<int> expected = sequenceAfter(1234, 3);
  Random::reseedAndDraw(90);
  Random::reseedAndDraw(90);  // remembered: only noted
  Random::seed(1234);
  EXPECT_EQ(draws(3), expected);
}

TEST(RandomTest, AGlyphLeavesTheGeneratorWhereItsReseedWould) {
  // The font reseeds with the character's code plus the frame's tens, even
  // with nothing to draw on.
  constexpr int Tens = 17;
  const std::vector<int> expected = sequenceAfter('E' + Tens, 3);
  Font font;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    font.drawGlyph(nullptr, 0, 0, 'X', true, 255, 255, 255, Tens);
    font.drawGlyph(nullptr, 1, 0, 'E', true, 255, 255, 255, Tens);
    EXPECT_EQ(draws(2), std::vector<int>(expected.begin() + 1, expected.end()));
  }
}

}  // namespace
