// sfx: renders one sound effect from its text definition into a WAV file.

#include "SoundDefinition.h"
#include "Synthesizer.h"
#include "ToolMain.h"
#include "WavFile.h"
#include "WholeFile.h"
#include "core/AtomicFile.h"

#include <string>

int main(int argc, char** argv) {
  CLI::App app{
      "sfx: render a retro sound effect from its text definition.\n"
      "Reads INPUT.sfx and writes OUTPUT.wav (16-bit PCM, 44100 Hz, mono), through a\n"
      "temporary file renamed into place. The definition has one \"key = value\" a line;\n"
      "'#' after a space starts a comment; \"[voice]\" starts another voice mixed with the others.\n"
      "Sound-wide: peak (dBFS of the loudest sample, default -3).\n"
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
  return runTool("sfx", app, argc, argv, [&] {
    const auto text = readWholeFile(input);
    const SoundDefinition sound = SoundDefinition::parse(std::string(text.begin(), text.end()), input);
    writeFileAtomically(output, WavFile::encode(Synthesizer::render(sound), Synthesizer::sampleRate));
    return 0;
  });
}
