#pragma once

// The game's one random generator: the C library's, drawn from by the
// entities and reseeded by every glyph the font draws. Recorded demos depend
// on that exact sequence, so every draw and every seeding in the game goes
// through here, never to std::rand or std::srand directly.
//
// A reseed costs more than drawing the glyph itself, and nearly every one is
// overtaken by the next glyph's before anything draws a number. So a reseed
// is only noted, its first number taken from a small table, and the C
// generator is reseeded for real just before the next draw.
class Random {
 public:
  // Seeds the generator; any noted reseed is dropped.
  static void seed(unsigned value);
  // The next number of the sequence, as std::rand() gives it.
  static int next();
  // The same as std::srand(value) followed by std::rand(), whose number it
  // returns; the generator goes on from there.
  static int reseedAndDraw(unsigned value);
};
