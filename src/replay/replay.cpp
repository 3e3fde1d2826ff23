/*
 * Parses the command line into ReplayHarness options and hands them to one harness run, whose
 * return value becomes the process exit status. Every flag writes straight into an Options field
 * except --frames, which goes through a local so that leaving it out leaves the optional empty. A
 * run with no --input, no --frames and no --play has nothing to drive it and stops with status 2
 * before any harness is made.
 */
#include <CLI/CLI.hpp>

#include "replay/ReplayHarness.h"

int main(int argc, char** argv) {
  CLI::App app{
      "varnel-replay: plays Varnel headless from an input log, as fast as it can, and writes "
      "what each frame did (JSON lines) and screenshots (PNG)."};
  ReplayHarness::Options options;
  // -1 means --frames was not given; any value 0 or above is copied into the optional after
  // parsing, so --frames 0 is a real request for zero frames.
  int64_t frames = -1;
  app.add_option("--root", options.root, "directory that holds data/ (default: the current directory)");
  app.add_option("--input", options.input,
                 "input log: one line per frame, nine columns UDLRFASTQ (letter = held, '.' = not), "
                 "'#' comment lines, '*N' at the end repeats a line N times");
  app.add_option("--frames", frames, "frames to run (default: the length of the log)");
  app.add_option("--start", options.start,
                 "scene to request before the first frame: title, intro, map, "
                 "stage:N, gameover, ending, results");
  app.add_option("--set", options.sets, "FIELD=VALUE: set a progress field before the first frame (repeatable)");
  app.add_option("--state", options.statePath, "write one JSON object per sampled frame to FILE");
  app.add_option("--every", options.every, "sample every K frames (default 1)");
  app.add_option("--shot", options.shots, "N:FILE.png: save the screen after frame N (repeatable)");
  app.add_flag("--window", options.window,
               "play in a real window with sound at the game's speed (one frame every 16 ms), through the same "
               "video path as the game, so a person can watch a demo; the state, checkpoints and shots are the "
               "same as headless");
  app.add_option("--checkpoints", options.checkpointsPath,
                 "write a recorded demo's checkpoints to FILE (every 300th frame, each scene change, the last "
                 "frame; one JSON object per line)");
  app.add_flag("--play", options.play,
               "play live in the window (implies --window): the keyboard and the first controller, as in the game; "
               "after the whole --input log when one is given; Escape or closing the window ends the session");
  app.add_option("--takeover", options.takeover,
                 "N or stage:N: replay --input as fast as headless up to frame N (or the first frame of stage N), "
                 "then hand the game to the player (implies --play)");
  app.add_option("--record", options.recordPath,
                 "write every frame's buttons (replayed, then played) to FILE as an input log that replays the "
                 "session exactly; its comment header holds the command line that does");
  // On a parse error or --help this macro returns from main with CLI11's exit code, so nothing
  // below runs.
  CLI11_PARSE(app, argc, argv);
  if (frames >= 0) options.frames = frames;
  // --window alone does not pass this check: it still needs a log, a frame count or live play to
  // show.
  if (!options.frames && options.input.empty() && !options.play) {
    std::cerr << "varnel-replay: give --input, --frames, --play or a mix\n";
    return 2;
  }
  ReplayHarness harness;
  return harness.run(options);
}
