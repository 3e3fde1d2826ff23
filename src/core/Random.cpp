#include "core/Random.h"

#include <array>
#include <cstdlib>

namespace {

// The first number after each recently used seed. The glyph seeds are
// character codes plus a count that rises by one every ten frames, so the
// same few dozen seeds come back frame after frame.
struct FirstDraw {
  unsigned seed = 0;
  int value = 0;
  bool known = false;
};
std::array<FirstDraw, 512> firstDraws;

// A reseed noted but not yet made: the C generator must be seeded with
// `pendingSeed` and one number drawn before its next number is the game's.
bool pending = false;
unsigned pendingSeed = 0;

}  // namespace

void Random::seed(unsigned value) {
  pending = false;
  std::srand(value);
}

int Random::next() {
  if (pending) {
    pending = false;
    std::srand(pendingSeed);
    std::rand();
  }
  return std::rand();
}

int Random::reseedAndDraw(unsigned value) {
  FirstDraw& entry = firstDraws[value % firstDraws.size()];
  if (entry.known && entry.seed == value) {
    pending = true;
    pendingSeed = value;
    return entry.value;
  }
  // Drawn for real, which leaves the generator where a reseed would.
  pending = false;
  std::srand(value);
  entry = FirstDraw{value, std::rand(), true};
  return entry.value;
}
