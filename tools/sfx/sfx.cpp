// sfx: renders one sound effect from its text definition into a WAV file.

#include "Loudness.h"
#include "Mastering.h"
#include "SoundDefinition.h"
#include "Synthesizer.h"
#include "ToolMain.h"
#include "WavFile.h"
#include "WholeFile.h"
#include "core/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
  CLI::App app{
      "sfx: render a retro sound effect from its text definition.\n"
      "Reads INPUT.sfx and writes OUTPUT.wav (16-bit PCM, 44100 Hz, mono), through a\n"
      "temporary file renamed into place. The definition has one \"key = value\" a line;\n"
      "'#' after a space starts a comment; \"[voice]\" starts another voice mixed with the others.\n"
      "Sound-wide: above_music (dB, default 0): the sound's loudest 100 ms, by BS.1770 loudness,\n"
      "against the music's -18 LUFS, since the game mixes both at full volume.\n"
      "Per voice: wave (square, saw, triangle, sine, noise), volume, start, seed,\n"
      "attack, sustain, decay, punch, frequency, slide (semitones/s), slide_accel,\n"
      "min_frequency, vibrato_depth (semitones), vibrato_rate (Hz), duty, duty_sweep,\n"
      "arpeggio (semitones), arpeggio_delay, lowpass, lowpass_end, highpass (Hz),\n"
      "notes (e.g. \"C5 E5 G5:2 - C6\", ':' gives beats, '-' rests), note_step (s).\n"
      "Errors read sfx: file:line: what was expected, and leave OUTPUT untouched."};
  std::string input;
  std::string output;
  app.add_option("INPUT.sfx", input, "sound definition to read")->required();
  app.add_option("OUTPUT.wav", output, "WAV file to write")->required();
  bool quiet = false;
  app.add_flag("--quiet", quiet, "print nothing but errors");
  return runTool("sfx", app, argc, argv, [&] {
    const auto text = readWholeFile(input);
    // The input path is the name that parse puts at the front of its file:line error messages.
    const SoundDefinition sound = SoundDefinition::parse(std::string(text.begin(), text.end()), input);
    std::vector<std::int16_t> samples;
    try {
      samples = Synthesizer::render(sound);
    } catch (const std::runtime_error& e) {
      // Messages from parse already carry the file name and render's clipping message does not.
      // Only render's errors get the input path prefixed, so both kinds read alike.
      throw std::runtime_error(input + ": " + e.what());
    }
    // The WAV is written only after parsing and rendering have both succeeded, so any earlier
    // throw leaves OUTPUT as it was.
    writeFileAtomically(output, WavFile::encode(samples, Synthesizer::sampleRate));
    if (!quiet) {
      // What the build measured, for whoever balances the mix: the sound's level against the music and its peak.
      std::vector<float> level(samples.begin(), samples.end());
      // The peak is taken from the integer sample values before each one is divided down to the
      // -1..1 range that effectLevel is given.
      int peak = 0;
      for (float& s : level) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        s /= 32768.0f;
      }
      // Subtracting the music's loudness turns the absolute level back into the same "above the
      // music" figure that the definition sets. Peak over 32768 in dB gives dBFS.
      std::printf("sfx: %s -> %s (%.2f s): %+.1f dB above the music, peak %.1f dBFS\n", input.c_str(), output.c_str(),
                  static_cast<double>(samples.size()) / Synthesizer::sampleRate,
                  mml::Loudness::effectLevel(level) - mml::Mastering::kMusicLoudness,
                  mml::Loudness::toDb(peak / 32768.0));
    }
    return 0;
  });
}
