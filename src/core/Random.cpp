#include "core/Random.h"

#include <array>
#include <cstdint>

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

// A reseed noted but not yet made: the generator must be seeded with
// `pendingSeed` and one number drawn before its next number is the game's.
bool pending = false;
unsigned pendingSeed = 0;

// GNU libc's rand(), the generator the game was made and its demos recorded
// with, computed here: another C library draws another sequence (the
// browser's, musl, does), and the game must play the same everywhere. An
// additive feedback generator over 31 words, seeded by a multiplicative
// congruential one, its first 310 numbers thrown away.
class LibcGenerator {
 public:
  void seed(unsigned value) {
    if (value == 0) value = 1;
    words_[0] = static_cast<int32_t>(value);
    int64_t word = static_cast<int32_t>(value);
    for (int i = 1; i < Degree; ++i) {
      // 16807 * word % 2147483647 without overflow (Schrage's method).
      const int64_t hi = word / 127773;
      const int64_t lo = word % 127773;
      word = 16807 * lo - 2836 * hi;
      if (word < 0) word += 2147483647;
      words_[i] = static_cast<int32_t>(word);
    }
    front_ = Separation;
    rear_ = 0;
    for (int i = 0; i < Degree * 10; ++i) next();
  }
  int next() {
    const uint32_t value = static_cast<uint32_t>(words_[front_]) + static_cast<uint32_t>(words_[rear_]);
    words_[front_] = static_cast<int32_t>(value);
    front_ = (front_ + 1) % Degree;
    rear_ = (rear_ + 1) % Degree;
    return static_cast<int>(value >> 1);
  }

 private:
  static constexpr int Degree = 31;
  static constexpr int Separation = 3;
  std::array<int32_t, Degree> words_{};
  int front_ = Separation;
  int rear_ = 0;
};

// Seeded with 1 until the game seeds it, as the C library's is.
LibcGenerator generator = [] {
  LibcGenerator g;
  g.seed(1);
  return g;
}();

}  // namespace

void Random::seed(unsigned value) {
  pending = false;
  generator.seed(value);
}

int Random::next() {
  if (pending) {
    pending = false;
    generator.seed(pendingSeed);
    generator.next();
  }
  return generator.next();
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
  generator.seed(value);
  entry = FirstDraw{value, generator.next(), true};
  return entry.value;
}
