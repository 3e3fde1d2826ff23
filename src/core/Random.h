#pragma once

// The game's one random generator: GNU libc's rand(), computed here so that
// every platform draws the same numbers (the browser's C library has another
// generator), drawn from by the entities and reseeded by every glyph the font
// draws. Recorded demos depend on that exact sequence, so every draw and
// every seeding in the game goes through here, never to std::rand or
// std::srand.
//
// A reseed costs more than drawing the glyph itself, and nearly every one is
// overtaken by the next glyph's before anything draws a number. So a reseed
// is only noted, its first number taken from a small table, and the
// generator is reseeded for real just before the next draw.
class Random {
 public:
  // Seeds the generator; any noted reseed is dropped.
  static void seed(unsigned value);
  // The next number of the sequence, as glibc's std::rand() gives it.
  static int next();
  // The same as glibc's std::srand(value) then std::rand(), whose number it
  // returns; the generator goes on from there.
  static int reseedAndDraw(unsigned value);
};
