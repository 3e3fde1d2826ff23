/*
 * Turns MML text into a Song. parse splits the text into lines, strips ';' comments, takes #title,
 * and appends each line's commands, each character tagged with its source line, to every channel
 * letter at the start of the line, keeping the order in which channels first appear. Each
 * channel's characters are then run by its own ChannelParser, which moves a cursor pos_ up to a
 * bound end_ and tracks the tick, octave, length, volume and instrument. It appends Notes to the
 * Channel and tempo changes to the song's shared list. Repeats run the bracketed range again in
 * place. Finally, loop points must agree across channels, and tempos are sorted and settled to one
 * per tick.
 */
#include "MmlReader.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace mml {
namespace {

// Semitones above C of the note letters a..g.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// The highest octave allowed, from 'o', '<' and '>'; with the lowest, 0, it bounds every note key.
constexpr int kMaxOctave = 8;
// The largest count accepted after a repeat's ']'.
constexpr int kMaxRepeat = 99;
// A guard against nested repeats that would expand beyond any real track.
constexpr size_t kMaxNotesPerChannel = 200000;

// One source character with the line it came from. A channel's text is gathered from many lines,
// so errors still report the right line.
struct SourceChar {
  char c;
  int line;
};

// Runs one channel's commands, appending notes and tempo changes.
class ChannelParser {
 public:
  // file_ keeps a reference, so the file name must outlive the parser.
  ChannelParser(const std::string& file, std::vector<SourceChar> text, Channel& channel,
                std::vector<TempoChange>& tempos)
      : file_(file), text_(std::move(text)), channel_(channel), tempos_(tempos) {}

  // endTick is the tick after the last note or rest, so trailing rests count toward it.
  void run() {
    execute(0, text_.size());
    channel_.endTick = tick_;
  }

  std::optional<int64_t> loopTick() const { return loopTick_; }
  int loopLine() const { return loopLine_; }

 private:
  [[noreturn]] void fail(size_t at, const std::string& message) const {
    int line = text_.empty() ? 0 : text_[std::min(at, text_.size() - 1)].line;
    throw MmlError(file_, line, message);
  }

  // This returns '\0' at or past end_, so no lookahead crosses the current range; a repeat's body
  // never sees its own '|' or ']'.
  char peek(size_t at) const { return at < end_ ? text_[at].c : '\0'; }

  void skipSpace() {
    while (pos_ < end_ && std::isspace(static_cast<unsigned char>(text_[pos_].c))) ++pos_;
  }

  // A sign counts only when a digit follows it.
  bool hasNumber() const {
    char c = peek(pos_);
    return std::isdigit(static_cast<unsigned char>(c)) ||
           ((c == '-' || c == '+') && std::isdigit(static_cast<unsigned char>(peek(pos_ + 1))));
  }

  // Digits are gathered with a cap of 1000000 so the long cannot overflow, and only then is the
  // range checked. For example, "v20" fails with "expected a volume from 0 to 15, got 20",
  // reported at the number's first character.
  int number(const char* what, int lo, int hi) {
    size_t at = pos_;
    if (!hasNumber()) fail(at, std::string("expected ") + what);
    bool negative = peek(pos_) == '-';
    if (peek(pos_) == '-' || peek(pos_) == '+') ++pos_;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek(pos_)))) {
      value = value * 10 + (peek(pos_) - '0');
      if (value > 1000000) fail(at, std::string("expected ") + what + " (number too large)");
      ++pos_;
    }
    if (negative) value = -value;
    if (value < lo || value > hi) {
      fail(at, std::string("expected ") + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
                   ", got " + std::to_string(value));
    }
    return static_cast<int>(value);
  }

  // A length: an optional note value (4 = quarter) and dots, in ticks.
  int64_t length(int64_t fallback) {
    size_t at = pos_;
    int64_t ticks = fallback;
    if (std::isdigit(static_cast<unsigned char>(peek(pos_)))) {
      // The number must divide kTicksPerWhole exactly, so every note value is a whole number of
      // ticks.
      int value = number("a note length", 1, static_cast<int>(kTicksPerWhole));
      if (kTicksPerWhole % value != 0) {
        fail(at,
             "expected a note length that divides a whole note into ticks (1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64), "
             "got " +
                 std::to_string(value));
      }
      ticks = kTicksPerWhole / value;
    }
    int64_t add = ticks;
    // Each dot adds half of the previous addition. A 48-tick length with two dots becomes 48 + 24
    // + 12 = 84. An odd addition cannot be halved, so it is rejected.
    while (peek(pos_) == '.') {
      if (add % 2 != 0) fail(pos_, "expected fewer dots: this dotted length is shorter than a tick");
      add /= 2;
      ticks += add;
      ++pos_;
    }
    return ticks;
  }

  // The pitch of a note letter at pos_, with its accidentals, as a MIDI key.
  int pitch() {
    size_t at = pos_;
    char letter = peek(pos_++);
    // The letter must be a..g; note() and ties() check this before calling. In o4, c is 12 * 5 + 0
    // = 60 and a is 69.
    int key = 12 * (octave_ + 1) + kLetterSemitone[letter - 'a'];
    // Accidentals stack, so "c++" is two semitones up.
    for (;;) {
      char c = peek(pos_);
      if (c == '+' || c == '#') {
        ++key;
      } else if (c == '-') {  // "c-8" is a flat eighth, never a negative length
        --key;
      } else {
        break;
      }
      ++pos_;
    }
    key += transpose_;
    // The range 12..119 is o0 c through o8 b (12 * 9 + 11). Drums skip the check because note()
    // replaces their key.
    if (wave_ != Wave::Drums && (key < 12 || key > 119)) {
      fail(at, "expected a note between o0 c and o8 b after transposition");
    }
    return key;
  }

  void note() {
    size_t at = pos_;
    char letter = peek(pos_);
    // pitch() runs even on drums, to consume the letter and any accidentals before the length.
    int key = pitch();
    if (wave_ == Wave::Drums) key = drumOf(letter);
    int64_t ticks = length(defaultLength_);
    ticks += ties(letter, key);
    addNote(at, key, ticks);
  }

  // `^8` adds a length; `&c8` adds the same note again.
  int64_t ties(char letter, int key) {
    int64_t extra = 0;
    for (;;) {
      skipSpace();
      if (peek(pos_) == '^') {
        ++pos_;
        extra += length(defaultLength_);
      } else if (peek(pos_) == '&') {
        ++pos_;
        skipSpace();
        size_t at = pos_;
        char next = peek(pos_);
        if (next < 'a' || next > 'g' || letter == 'r') fail(at, "expected the same note after '&'");
        int nextKey = pitch();
        if (wave_ == Wave::Drums) nextKey = drumOf(next);
        if (nextKey != key) fail(at, "expected the same note after '&' (use two notes for a change of pitch)");
        extra += length(defaultLength_);
      } else {
        return extra;
      }
    }
  }

  // The letters c, d, e, f, g and a each pick a drum; 'b', the only other letter that reaches
  // here, gives the crash.
  static int drumOf(char letter) {
    switch (letter) {
      case 'c': return static_cast<int>(Drum::Kick);
      case 'd': return static_cast<int>(Drum::Snare);
      case 'e': return static_cast<int>(Drum::ClosedHat);
      case 'f': return static_cast<int>(Drum::OpenHat);
      case 'g': return static_cast<int>(Drum::LowTom);
      case 'a': return static_cast<int>(Drum::HighTom);
      default: return static_cast<int>(Drum::Crash);
    }
  }

  void addNote(size_t at, int key, int64_t ticks) {
    // This bounds expansion from nested repeats: "[[c]99]99" alone would produce 9801 notes.
    if (channel_.notes.size() >= kMaxNotesPerChannel) fail(at, "expected fewer notes: the repeats expand too far");
    Note n;
    n.startTick = tick_;
    n.lengthTicks = ticks;
    // The gate is in eighths of the length, with at least one tick. For example, 48 ticks at q6
    // sound for 36. The tick still advances by the full length.
    n.gateTicks = std::max<int64_t>(1, ticks * gate_ / 8);
    // The note copies every current setting, so later commands never change notes already written.
    n.key = key;
    n.volume = volume_;
    n.pan = pan_;
    n.wave = wave_;
    n.envelope = envelope_;
    n.vibratoCents = vibratoCents_;
    n.vibratoDelay = vibratoDelay_;
    n.line = text_[at].line;
    channel_.notes.push_back(n);
    tick_ += ticks;
  }

  // A rest takes '^' ties but not '&', and only moves the tick.
  void rest() {
    ++pos_;
    int64_t ticks = length(defaultLength_);
    for (;;) {
      skipSpace();
      if (peek(pos_) != '^') break;
      ++pos_;
      ticks += length(defaultLength_);
    }
    tick_ += ticks;
  }

  void instrument() {
    size_t at = pos_++;
    // "@e" replaces the whole envelope. Times are converted from ms to seconds and sustain to
    // 0..1, so 12 gives 0.8.
    if (peek(pos_) == 'e') {
      ++pos_;
      Envelope e;
      e.attack = number("an attack time in ms", 0, 5000) / 1000.0;
      expectComma(at);
      e.decay = number("a decay time in ms", 0, 5000) / 1000.0;
      expectComma(at);
      e.sustain = number("a sustain level 0-15", 0, 15) / 15.0;
      expectComma(at);
      e.release = number("a release time in ms", 0, 5000) / 1000.0;
      envelope_ = e;
      return;
    }
    if (!hasNumber()) fail(at, "expected an instrument number 0-6 or 'e' after '@'");
    // The number maps straight onto the Wave enumerators, in their declared order.
    wave_ = static_cast<Wave>(number("an instrument number", 0, 6));
  }

  void expectComma(size_t at) {
    if (peek(pos_) != ',') fail(at, "expected ',' between the envelope's four values");
    ++pos_;
  }

  void vibrato() {
    size_t at = pos_++;
    vibratoCents_ = number("a vibrato depth in cents", 0, 1200);
    if (peek(pos_) != ',') fail(at, "expected ',' and a vibrato delay in ms");
    ++pos_;
    // Both the depth and the delay are required; the delay is stored in seconds.
    vibratoDelay_ = number("a vibrato delay in ms", 0, 10000) / 1000.0;
  }

  void loopPoint() {
    // Inside a repeat that runs twice, the second pass would reach this check, hence the hint in
    // the message.
    if (loopTick_) fail(pos_, "expected only one loop point L per channel (is it inside a repeat?)");
    loopTick_ = tick_;
    loopLine_ = text_[pos_].line;
    ++pos_;
  }

  // Finds the ']' that closes the '[' at `open`, and the '|' that belongs to it.
  std::pair<size_t, size_t> matchRepeat(size_t open) const {
    int depth = 0;
    size_t breakAt = 0;
    for (size_t i = open; i < end_; ++i) {
      char c = text_[i].c;
      if (c == '[') {
        ++depth;
      } else if (c == ']') {
        if (--depth == 0) return {i, breakAt ? breakAt : i};
      } else if (c == '|' && depth == 1) {
        if (breakAt) fail(i, "expected only one '|' in a repeat");
        breakAt = i;
      }
    }
    fail(open, "expected ']' to close this '['");
  }

  // "[cd|e]3" plays c d e c d e c d: the tail after '|' is skipped on the last pass. Without a
  // count, the repeat plays twice.
  void repeat() {
    size_t open = pos_;
    auto [close, breakAt] = matchRepeat(open);
    // The count is read after the ']' before the body runs, because execute moves pos_.
    pos_ = close + 1;
    int count = hasNumber() ? number("a repeat count", 1, kMaxRepeat) : 2;
    size_t after = pos_;
    size_t outerEnd = end_;
    for (int i = 0; i < count; ++i) {
      execute(open + 1, breakAt);
      if (i + 1 < count && breakAt != close) execute(breakAt + 1, close);
    }
    // Restoring end_ and pos_ resumes the outer range just after the count.
    end_ = outerEnd;
    pos_ = after;
  }

  // This narrows end_ to [begin, end) and restores it on return, so nested repeats come back to
  // their caller's bounds. pos_ is not restored; repeat() sets it.
  void execute(size_t begin, size_t end) {
    size_t savedEnd = end_;
    end_ = end;
    pos_ = begin;
    // skipSpace runs before each bound check, so trailing spaces end the loop cleanly.
    while (skipSpace(), pos_ < end_) {
      size_t at = pos_;
      char c = peek(pos_);
      if (c >= 'a' && c <= 'g') {
        note();
      } else if (c == 'r') {
        rest();
      } else if (c == '[') {
        repeat();
      } else if (c == ']') {
        fail(at, "found ']' without a '[' before it");
      } else if (c == '|') {
        fail(at, "found '|' outside a repeat");
      } else if (c == '<' || c == '>') {
        ++pos_;
        octave_ += c == '>' ? 1 : -1;
        if (octave_ < 0 || octave_ > kMaxOctave) fail(at, "expected the octave to stay within o0 to o8");
      } else if (c == 'L') {
        loopPoint();
      } else if (c == '@') {
        instrument();
      } else if (c == 'm') {
        vibrato();
      } else {
        // The command letter is passed over before its number is read.
        ++pos_;
        switch (c) {
          // Tempos from every channel go into the one shared list, stamped with this channel's
          // current tick.
          case 't': tempos_.push_back({tick_, static_cast<double>(number("a tempo", 20, 400))}); break;
          case 'o': octave_ = number("an octave", 0, kMaxOctave); break;
          // With no number, the fallback is a quarter, so "l." sets a dotted quarter.
          case 'l': defaultLength_ = length(kTicksPerWhole / 4); break;
          case 'v': volume_ = number("a volume", 0, 15); break;
          case 'q': gate_ = number("a gate", 1, 8); break;
          case 'p': pan_ = number("a pan position", 0, 8); break;
          // The transposition applies to the notes that follow, and their range is checked after
          // it.
          case 'k': transpose_ = number("a transposition in semitones", -48, 48); break;
          default:
            fail(at, std::string("expected an MML command (a-g r o < > l t v q p k @ m L [ ]), got '") + c + "'");
        }
      }
    }
    end_ = savedEnd;
  }

  // A reference to the caller's file name, used only in error messages.
  const std::string& file_;
  std::vector<SourceChar> text_;
  Channel& channel_;
  std::vector<TempoChange>& tempos_;
  // The cursor into text_; it is moved by every command and reset by execute.
  size_t pos_ = 0;
  // The end of the range now running, narrowed inside repeats.
  size_t end_ = 0;
  // The current time in ticks, where the next note or rest starts.
  int64_t tick_ = 0;
  int octave_ = 4;
  int64_t defaultLength_ = kTicksPerWhole / 4;
  int volume_ = 12;
  // Eight eighths: notes sound for their full length until 'q' changes this.
  int gate_ = 8;
  // Pan 4 is the middle of the 0..8 range.
  int pan_ = 4;
  int transpose_ = 0;
  Wave wave_ = Wave::Pulse50;
  Envelope envelope_;
  double vibratoCents_ = 0;
  double vibratoDelay_ = 0;
  // This stays empty unless the channel has an 'L'.
  std::optional<int64_t> loopTick_;
  int loopLine_ = 0;
};

// All-whitespace input gives an empty string.
std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

Song MmlReader::parse(std::string_view text, const std::string& fileName) {
  Song song;
  std::vector<std::string> order;
  std::map<std::string, std::vector<SourceChar>> sources;

  int lineNo = 0;
  size_t start = 0;
  // Using <= visits a final line that has no newline; setting start past the size ends the loop.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view raw = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // The comment is cut before trimming, so a ';' anywhere, even inside a title, ends the line.
    // trim also removes a CR left by CRLF endings.
    std::string line = trim(raw.substr(0, raw.find(';')));
    if (line.empty()) continue;
    if (line[0] == '#') {
      std::string directive = line.substr(0, line.find_first_of(" \t"));
      if (directive != "#title") throw MmlError(fileName, lineNo, "expected #title, got " + directive);
      song.title = trim(std::string_view(line).substr(directive.size()));
      continue;
    }
    size_t n = 0;
    while (n < line.size() && std::isupper(static_cast<unsigned char>(line[n]))) ++n;
    // The letters must be followed by whitespace or the end of the line. "AB o4 c" sends " o4 c"
    // to both A and B.
    if (n == 0 || (n < line.size() && !std::isspace(static_cast<unsigned char>(line[n])))) {
      throw MmlError(fileName, lineNo, "expected channel letters (A-Z) and a space at the start of the line");
    }
    for (size_t i = 0; i < n; ++i) {
      std::string name(1, line[i]);
      if (!sources.count(name)) order.push_back(name);
      auto& chars = sources[name];
      for (size_t j = n; j < line.size(); ++j) chars.push_back({line[j], lineNo});
      // The space added after each line stops a token from running into the next line: "c" at the
      // end of one line and "4" at the start of the next stay apart.
      chars.push_back({' ', lineNo});
    }
  }
  if (order.empty()) throw MmlError(fileName, 1, "expected at least one channel line, such as 'A o4 l8 cdefg'");

  int loopLine = 0;
  std::string loopChannel;
  for (const std::string& name : order) {
    Channel& channel = song.channels.emplace_back();
    channel.name = name;
    // Moving out is safe because each name appears in order exactly once.
    ChannelParser parser(fileName, std::move(sources[name]), channel, song.tempos);
    parser.run();
    if (auto tick = parser.loopTick()) {
      // Channels without an L are allowed. Any that have one must agree, and the error names the
      // last channel that set it.
      if (song.loopTick && *song.loopTick != *tick) {
        throw MmlError(fileName, parser.loopLine(),
                       "expected the loop point L at the same time as channel " + loopChannel + "'s (line " +
                           std::to_string(loopLine) + ")");
      }
      song.loopTick = tick;
      loopLine = parser.loopLine();
      loopChannel = name;
    }
  }
  // The loop point must lie before the song's end tick.
  if (song.loopTick && *song.loopTick >= song.endTick()) {
    throw MmlError(fileName, loopLine, "expected notes or rests after the loop point L");
  }
  if (song.endTick() == 0) throw MmlError(fileName, 1, "expected at least one note or rest");

  // One tempo per tick (the last one written wins), always one at the start.
  std::stable_sort(song.tempos.begin(), song.tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  // After the stable sort, same-tick entries keep their parse order (channel order, then text
  // order), so the later one replaces the earlier. For example, A's t120 and B's t140, both at
  // tick 0, leave 140.
  std::vector<TempoChange> tempos;
  for (const TempoChange& t : song.tempos) {
    if (!tempos.empty() && tempos.back().tick == t.tick)
      tempos.back() = t;
    else
      tempos.push_back(t);
  }
  // The song starts at 120 unless a tempo is set at tick 0.
  if (tempos.empty() || tempos.front().tick != 0) tempos.insert(tempos.begin(), TempoChange{0, 120});
  song.tempos = std::move(tempos);
  return song;
}

Song MmlReader::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MmlError(path, 0, "expected a readable MML file");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

}  // namespace mml
