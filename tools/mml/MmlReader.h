#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Song.h"

namespace mml {

// A fault in an MML source; what() reads "file:line: what was expected".
class MmlError : public std::runtime_error {
 public:
  MmlError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message),
        line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads the MML dialect our tracks are written in.
//
// Each line starts with one or more channel letters (A-Z) and a space; the
// rest of the line is appended to those channels. `;` starts a comment,
// `#title text` names the track. Commands:
//   t120      tempo in quarter notes per minute (for the whole track)
//   o4 < >    octave, one down, one up
//   l8 l8.    default length
//   c+4. d-8  notes with sharps (+ or #), flats (-), length, dots
//   c4^8 c4&c8 ties;  r rest
//   v0-15     volume;  q1-8 gate in eighths of the note;  p0-8 pan
//   k-2       transpose in semitones
//   @0-@6     pulse 12.5/25/50 %, triangle, noise, metallic noise, drums
//   @e a,d,s,r  envelope: attack, decay, release in ms, sustain 0-15
//   m c,d     vibrato depth in cents, delay in ms
//   L         the loop point
//   [ ... | ... ]3  repeat three times, leaving the part after | on the last
class MmlReader {
 public:
  static Song parse(std::string_view text, const std::string& fileName);
  static Song readFile(const std::string& path);
};

}  // namespace mml
