/*
 * Parses a text sound definition of "key = value" lines, optionally split into voices by "[voice]"
 * headers, and computes how long the sound lasts. parse strips comments and blanks from each line,
 * then sends above_music to the sound and every other key to a range-checking setter from the
 * voiceKeys table. The value helpers throw LineError without a position; parse catches it and
 * rethrows std::runtime_error prefixed with name:line. After reading, every voice must last some
 * time and the whole sound at most maxSeconds.
 */
#include "SoundDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// Longer than any effect needs; a typo such as "sustain = 20" would otherwise
// quietly bloat the game's data.
constexpr double maxSeconds = 10;

// A distinct type lets parse catch exactly these per-line errors and add the file name and line
// number.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// '#' starts a comment at the start of a line or after a space, so that a
// sharp note such as F#4 is not cut off.
std::string withoutComment(const std::string& line) {
  // In "notes = C4 F#4 # tune", the cut falls at " #", while the '#' in F#4 follows a letter and
  // is kept.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::string trim(const std::string& s) {
  // A line of only blanks gives an empty string; '\r' is trimmed so CRLF files read the same.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

double number(const std::string& value, double low, double high) {
  char* end = nullptr;
  const double result = std::strtod(value.c_str(), &end);
  // The empty check is needed because strtod on "" stores end at the terminator. The end check
  // rejects trailing text such as "1.5s", and isfinite rejects "inf" and "nan".
  if (value.empty() || *end != '\0' || !std::isfinite(result))
    throw LineError("expected a number, found \"" + value + "\"");
  // Both bounds are inclusive.
  if (result < low || result > high) {
    std::ostringstream range;
    range << "expected a number from " << low << " to " << high << ", found " << value;
    throw LineError(range.str());
  }
  return result;
}

std::uint32_t wholeNumber(const std::string& value, double low, double high) {
  const double result = number(value, low, high);
  // The range is checked first, so the cast stays within low..high; "3.5" passes the range check
  // but is rejected here.
  if (result != std::floor(result)) throw LineError("expected a whole number, found " + value);
  return static_cast<std::uint32_t>(result);
}

SoundDefinition::Wave wave(const std::string& value) {
  using Wave = SoundDefinition::Wave;
  // Lookup is exact and case-sensitive: "Square" is refused.
  static const std::map<std::string, Wave> waves = {
      {"square", Wave::Square}, {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
      {"sine", Wave::Sine},     {"noise", Wave::Noise},
  };
  const auto found = waves.find(value);
  if (found == waves.end())
    throw LineError("expected a wave: square, saw, triangle, sine or noise; found \"" + value + "\"");
  return found->second;
}

// Scientific pitch: C4 is middle C, A4 is 440 Hz; '#' sharpens, 'b' flattens.
double noteFrequency(const std::string& token) {
  // Indexed by letter minus 'A': 'C' gives 0 and 'A' gives 9 semitones above C.
  static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const auto bad = [&] {
    return LineError("expected a note such as C5, F#4 or Bb3 (or - for a rest), found \"" + token + "\"");
  };
  if (token.empty()) throw bad();
  // The letter is uppercased, so "c4" is accepted, but only a lowercase 'b' after it flattens.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') throw bad();
  int semitone = semitoneOfLetter[letter - 'A'];
  std::size_t i = 1;
  if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
    semitone += token[i] == '#' ? 1 : -1;
    ++i;
  }
  // Exactly one octave digit from 0 to 8 must remain, which rejects "C", "C10" and "C#".
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') throw bad();
  const int octave = token[i] - '0';
  // F#4 gives a semitone of 5 + 1 = 6, so fromA4 = 6 - 9 = -3 and the frequency is about 369.99
  // Hz. Cb4 gives -10, about 246.94 Hz.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<SoundDefinition::Note> notes(const std::string& value) {
  std::vector<SoundDefinition::Note> result;
  std::istringstream in(value);
  std::string token;
  while (in >> token) {
    SoundDefinition::Note note;
    const auto colon = token.find(':');
    // Without a colon, substr takes the whole token and the note keeps its default beats.
    const std::string pitch = token.substr(0, colon);
    if (colon != std::string::npos) note.beats = number(token.substr(colon + 1), 0.125, 64);
    // "-" is a rest with frequency 0, so "-:2" rests for two beats.
    note.frequency = pitch == "-" ? 0 : noteFrequency(pitch);
    result.push_back(note);
  }
  if (result.empty()) throw LineError("expected at least one note after \"notes =\"");
  return result;
}

using Setter = std::function<void(SoundDefinition::Voice&, const std::string&)>;

// Every key a voice takes, with the range its value must lie in.
const std::map<std::string, Setter>& voiceKeys() {
  using Voice = SoundDefinition::Voice;
  // Builds a setter that parses a value within the given range into one double member of a Voice.
  const auto real = [](double Voice::*field, double low, double high) -> Setter {
    return [=](Voice& v, const std::string& s) { v.*field = number(s, low, high); };
  };
  // Built once on first use; each lookup in parse reuses it.
  static const std::map<std::string, Setter> keys = {
      {"wave", [](Voice& v, const std::string& s) { v.wave = wave(s); }},
      {"volume", real(&Voice::volume, 0, 1)},
      {"start", real(&Voice::start, 0, maxSeconds)},
      {"seed", [](Voice& v, const std::string& s) { v.seed = wholeNumber(s, 1, 4294967295.0); }},
      {"attack", real(&Voice::attack, 0, maxSeconds)},
      {"sustain", real(&Voice::sustain, 0, maxSeconds)},
      {"decay", real(&Voice::decay, 0, maxSeconds)},
      {"punch", real(&Voice::punch, 0, 1)},
      {"frequency", real(&Voice::frequency, 20, 20000)},
      {"slide", real(&Voice::slide, -1000, 1000)},
      {"slide_accel", real(&Voice::slideAccel, -10000, 10000)},
      {"min_frequency", real(&Voice::minFrequency, 1, 20000)},
      {"vibrato_depth", real(&Voice::vibratoDepth, 0, 24)},
      {"vibrato_rate", real(&Voice::vibratoRate, 0, 100)},
      {"duty", real(&Voice::duty, 0.05, 0.95)},
      {"duty_sweep", real(&Voice::dutySweep, -10, 10)},
      {"arpeggio", real(&Voice::arpeggio, -48, 48)},
      {"arpeggio_delay", real(&Voice::arpeggioDelay, 0, maxSeconds)},
      {"lowpass", real(&Voice::lowpass, 0, 22000)},
      {"lowpass_end", real(&Voice::lowpassEnd, 0, 22000)},
      {"highpass", real(&Voice::highpass, 0, 22000)},
      {"notes", [](Voice& v, const std::string& s) { v.notes = notes(s); }},
      {"note_step", real(&Voice::noteStep, 0.01, maxSeconds)},
  };
  return keys;
}

}  // namespace

double SoundDefinition::voiceSeconds(const Voice& voice) {
  const double note = voice.attack + voice.sustain + voice.decay;
  if (voice.notes.empty()) return voice.start + note;
  // The last sounding note ends latest: it starts last and holds longest.
  double end = 0;
  double beat = 0;
  for (const Note& n : voice.notes) {
    // Each note starts at beat × noteStep, and its hold is lengthened by (beats - 1) × noteStep.
    // With noteStep 0.1, an envelope of 0.3 and "C4 - E4:2", C4 ends at 0.3 and E4 at 0.2 + 0.3 +
    // 0.1 = 0.6.
    if (n.frequency > 0) end = std::max(end, beat * voice.noteStep + note + (n.beats - 1) * voice.noteStep);
    beat += n.beats;
  }
  return voice.start + end;
}

double SoundDefinition::seconds() const {
  double longest = 0;
  // Returns 0 with no voices, though parse always creates at least one.
  for (const Voice& voice : voices) longest = std::max(longest, voiceSeconds(voice));
  return longest;
}

SoundDefinition SoundDefinition::parse(const std::string& text, const std::string& name) {
  SoundDefinition sound;
  // The keys before the first "[voice]" describe the first voice, so a
  // one-voice sound needs no header.
  sound.voices.emplace_back();
  std::vector<int> voiceLines = {1};
  std::set<std::string> keysOfVoice;
  bool afterHeader = false;
  // Counted for the whole file, so above_music may appear once in total, in any section.
  bool levelSet = false;

  const auto fail = [&](int line, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
  };
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    const std::string line = trim(withoutComment(raw));
    if (line.empty()) continue;
    if (line == "[voice]") {
      // A header before any keys reuses the current empty voice, so a file opening with "[voice]"
      // gets no empty first voice. Two headers in a row fail at the earlier header's line.
      if (!keysOfVoice.empty()) {
        sound.voices.emplace_back();
        voiceLines.push_back(lineNumber);
      } else if (afterHeader) {
        fail(voiceLines.back(), "expected keys after \"[voice]\"");
      }
      voiceLines.back() = lineNumber;
      keysOfVoice.clear();
      afterHeader = true;
      continue;
    }
    if (line.front() == '[') fail(lineNumber, "expected \"[voice]\" or \"key = value\", found \"" + line + "\"");
    // Splits at the first '=', so a value may itself contain '='.
    const auto equals = line.find('=');
    if (equals == std::string::npos) fail(lineNumber, "expected \"key = value\", found \"" + line + "\"");
    const std::string key = trim(line.substr(0, equals));
    const std::string value = trim(line.substr(equals + 1));
    try {
      if (key == "above_music") {
        if (levelSet) throw LineError("\"above_music\" is given twice");
        sound.aboveMusic = number(value, -40, 12);
        levelSet = true;
        continue;
      }
      if (key == "peak") throw LineError("\"peak\" is no longer read: a sound's level is \"above_music\", in dB");
      const auto setter = voiceKeys().find(key);
      if (setter == voiceKeys().end()) throw LineError("unknown key \"" + key + "\"");
      // The set is cleared at each header, so a key may repeat across voices but not within one.
      if (!keysOfVoice.insert(key).second) throw LineError("\"" + key + "\" is given twice in this voice");
      setter->second(sound.voices.back(), value);
    } catch (const LineError& e) {
      fail(lineNumber, e.what());
    }
  }
  if (keysOfVoice.empty())
    fail(afterHeader ? voiceLines.back() : std::max(lineNumber, 1),
         afterHeader ? "expected keys after \"[voice]\"" : "expected the sound's keys, found none");
  for (std::size_t i = 0; i < sound.voices.size(); ++i) {
    const Voice& voice = sound.voices[i];
    if (voice.attack + voice.sustain + voice.decay <= 0)
      fail(voiceLines[i], "this voice lasts no time: expected an attack, a sustain or a decay");
  }
  // The error is placed at the last line read, since the length comes from every voice together.
  if (sound.seconds() > maxSeconds) fail(std::max(lineNumber, 1), "the sound lasts longer than 10 seconds");
  return sound;
}
