// mml: compiles a track written in MML into an Ogg Vorbis file.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "Mastering.h"
#include "MmlReader.h"
#include "Synth.h"
#include "ToolMain.h"
#include "core/AtomicFile.h"

// Everything after option parsing runs inside the callback given to runTool, and main returns what
// runTool returns.
int main(int argc, char** argv) {
  CLI::App app{
      "mml: reads a track written in MML (Music Macro Language) and writes it as Ogg Vorbis,\n"
      "stereo, 44100 Hz, at the game's loudness: -18 LUFS for a looping track, -17.5 LUFS\n"
      "for a one-shot jingle (ITU-R BS.1770, by libebur128), its true peak at -1 dBTP or\n"
      "below, measured on the encoded file; it prints both figures. The same source always\n"
      "gives the same bytes. A track with a loop point L carries LOOPSTART/LOOPLENGTH comments.\n"
      "Errors are reported as mml: file:line: what was expected; nothing is written then."};
  std::string input, output;
  // Starts at the same 0.35 as OggEncoder::Options, so leaving out -q changes nothing.
  float quality = 0.35f;
  bool quiet = false;
  app.add_option("INPUT.mml", input, "the MML source")->required();
  app.add_option("OUTPUT.ogg", output, "the Ogg Vorbis file to write")->required();
  // Values outside libvorbis's VBR range are rejected while the options are parsed, before the
  // encoder could refuse them.
  app.add_option("-q,--quality", quality, "Vorbis quality, -0.1 to 1")->check(CLI::Range(-0.1f, 1.0f));
  app.add_flag("--quiet", quiet, "print nothing but errors");
  app.footer(
      "\nThe source: each line starts with channel letters (A-Z) and a space; ';' starts a comment;\n"
      "'#title text' names the track. Commands: t tempo, o octave, < > octave down/up, l length,\n"
      "c d e f g a b notes with + # - and lengths and dots, ^ or & ties, r rest, v0-15 volume,\n"
      "q1-8 gate, p0-8 pan, k transpose, @0-@6 pulse 12.5/25/50 %, triangle, noise, metallic noise,\n"
      "drums (c kick, d snare, e closed hat, f open hat, g low tom, a high tom, b crash),\n"
      "@e attack,decay,sustain,release envelope, m depth,delay vibrato, L loop point, [ ... | ... ]n repeat.");
  return runTool("mml", app, argc, argv, [&] {
    // Reads the source; any error thrown here leaves the callback before anything is written.
    mml::Song song = mml::MmlReader::readFile(input);
    // Channels that end early are legal (they fall silent) but usually a
    // miscounted bar, so say where each one stops.
    const int64_t end = song.endTick();
    // endTick() is the maximum over channels, so a differing channel can only end early. For
    // example, 576 against 768 ticks prints 3.00 against 4.00 whole notes.
    for (const mml::Channel& channel : song.channels) {
      if (channel.endTick != end) {
        std::fprintf(stderr, "mml: %s: warning: channel %s ends at whole note %.2f, the track at %.2f\n", input.c_str(),
                     channel.name.c_str(), static_cast<double>(channel.endTick) / mml::kTicksPerWhole,
                     static_cast<double>(end) / mml::kTicksPerWhole);
      }
    }
    // For a looping song, this audio runs a bar into the second pass and carries the loop start
    // frame that the encoder turns into tags.
    mml::Audio audio = mml::Synth::render(song);

    // Encoding is the slow part: show how far it got once it takes a while.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto shown = started;
    bool showedProgress = false;
    // Prints only once a second has passed since the start, and then at most every 500 ms, so a
    // fraction of 0.734 shows as 73%. --quiet silences it. showedProgress adds " done" to the
    // final summary.
    auto progress = [&](double fraction) {
      auto now = Clock::now();
      if (quiet || now - started < std::chrono::seconds(1) || now - shown < std::chrono::milliseconds(500)) return;
      shown = now;
      showedProgress = true;
      std::fprintf(stderr, "mml: encoding %s %3d%%\n", output.c_str(), static_cast<int>(fraction * 100));
    };
    mml::OggEncoder::Options options;
    options.quality = quality;
    options.title = song.title;
    // The mastered result carries both the encoded bytes and the loudness figures measured on
    // them.
    const mml::Mastering::Result mastered = mml::Mastering::master(audio, options, progress);
    // Never a half-written track for the game to load after a failed build.
    writeFileAtomically(output, mastered.ogg);
    const mml::Loudness::Figures& f = mastered.figures;
    const double target = mml::Mastering::targetOf(audio);
    // The warning comes after the file is written, so a track that misses its target by more than
    // kTolerance is still kept.
    if (std::abs(f.integrated - target) > mml::Mastering::kTolerance) {
      std::fprintf(stderr,
                   "mml: %s: warning: %.1f LUFS, more than %.0f LU from %.1f: its peaks stand too far above it\n",
                   input.c_str(), f.integrated, mml::Mastering::kTolerance, target);
    }
    if (!quiet) {
      // The duration comes from the rendered frames: 2,646,000 frames make 60.0 s.
      double seconds = static_cast<double>(audio.frames()) / mml::kSampleRate;
      std::printf("mml: %s -> %s (%.1f s%s, %zu bytes): %.1f LUFS, true peak %.1f dBTP%s\n", input.c_str(),
                  output.c_str(), seconds, audio.loopStart ? ", loops" : "", mastered.ogg.size(), f.integrated,
                  f.truePeak, showedProgress ? " done" : "");
    }
    // Success; the callback reports failures by throwing rather than by its return value.
    return 0;
  });
}
