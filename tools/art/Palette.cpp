/*
 * Holds the master palette as one ordered table of code, colour and name; each entry's position in
 * kEntries is its palette index. index() maps a pattern letter to that position through a 256-slot
 * lookup built once. colours() lists the colours in the same order for the image, and entries()
 * hands out the table itself, so all three agree.
 */
#include "Palette.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Muted greens and browns for the outskirts, cold greys and teals indoors,
// rust and amber for the Directorate; one warm amber that only the hero's
// scarf and a few pick-ups use, so the player reads at a glance.
const std::vector<Palette::Entry> kEntries = {
    {'~', {0, 128, 128}, "key"},
    {'k', {0, 0, 0}, "black"},
    {'w', {238, 234, 222}, "highlight white"},
    {'1', {36, 38, 46}, "grey 1 (darkest)"},
    {'2', {62, 66, 76}, "grey 2"},
    {'3', {98, 102, 112}, "grey 3"},
    {'4', {142, 146, 154}, "grey 4"},
    {'5', {192, 194, 198}, "grey 5 (lightest)"},
    {'q', {24, 50, 58}, "teal 1 (darkest)"},
    {'t', {40, 82, 90}, "teal 2"},
    {'T', {66, 122, 124}, "teal 3"},
    {'y', {120, 174, 166}, "teal 4 (lightest)"},
    {'g', {30, 50, 32}, "green 1 (darkest)"},
    {'G', {50, 80, 42}, "green 2"},
    {'e', {82, 114, 54}, "green 3"},
    {'E', {132, 154, 78}, "green 4 (lightest)"},
    {'b', {44, 32, 26}, "brown 1 (darkest)"},
    {'B', {80, 56, 38}, "brown 2"},
    {'n', {122, 88, 56}, "brown 3"},
    {'N', {166, 128, 84}, "brown 4"},
    {'s', {206, 180, 128}, "sand"},
    {'r', {90, 36, 24}, "rust 1 (dark)"},
    {'R', {148, 64, 36}, "rust 2"},
    {'a', {214, 134, 40}, "amber"},
    {'A', {248, 200, 86}, "amber light"},
    {'d', {28, 38, 72}, "blue 1 (dark)"},
    {'D', {54, 76, 132}, "blue 2"},
    {'l', {110, 140, 196}, "blue 3 (light)"},
    {'x', {172, 34, 34}, "red"},
    {'X', {238, 86, 58}, "red light"},
    {'f', {220, 166, 126}, "skin"},
    {'F', {160, 106, 80}, "skin shadow"},
    {'c', {170, 234, 224}, "glow cyan"},
};

// Slot = the code read as an unsigned byte, value = the entry's position, -1 for letters no entry
// uses; if two entries shared a code, the later one would win. '~' is first, so it gets index 0,
// matching Palette::Key. Example: 'k' gives 1, 'c' gives 32.
std::array<int, 256> buildLookup() {
  std::array<int, 256> lookup;
  lookup.fill(-1);
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    lookup[static_cast<unsigned char>(kEntries[i].code)] = static_cast<int>(i);
  return lookup;
}

}  // namespace

std::uint8_t Palette::index(char code) {
  // Built on first use and kept. The cast to unsigned char keeps a letter with the high bit set
  // from indexing below zero.
  static const std::array<int, 256> lookup = buildLookup();
  const int i = lookup[static_cast<unsigned char>(code)];
  if (i < 0) throw std::invalid_argument(std::string("no palette colour has the code '") + code + "'");
  return static_cast<std::uint8_t>(i);
}

// Same order as kEntries, so colour i is the one that index() returns i for.
std::vector<IndexedImage::Colour> Palette::colours() {
  std::vector<IndexedImage::Colour> out;
  for (const Entry& e : kEntries) out.push_back(e.colour);
  return out;
}

const std::vector<Palette::Entry>& Palette::entries() { return kEntries; }
