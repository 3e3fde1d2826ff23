// The benchmark runner. The game traces its loaders on standard output; that
// goes to /dev/null here so the report stays readable, and the report goes
// to the original standard output.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <iostream>

#include "BenchData.h"

int main(int argc, char** argv) {
  // No window and no sound card: the frames are drawn all the same.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::fflush(stdout);
  const int report = dup(1);
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  __gnu_cxx::stdio_filebuf<char> reportBuffer(report, std::ios::out);
  std::ostream reportStream(&reportBuffer);
  benchmark::ConsoleReporter console;
  console.SetOutputStream(&reportStream);
  console.SetErrorStream(&std::cerr);

  // The data tree is made before the first benchmark and kept to the end.
  BenchData::shared();
  benchmark::RunSpecifiedBenchmarks(&console);
  benchmark::Shutdown();
  reportStream.flush();
  return 0;
}
