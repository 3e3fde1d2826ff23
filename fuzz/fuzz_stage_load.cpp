// A whole stage built from the fuzzed bytes by the real Stage scene, inside a
// data tree with every real picture and sound, then played for some frames.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzQuiet.h"
#include "core/Game.h"
#include "stage/Stage.h"

namespace {
Game* game = nullptr;
constexpr int FuzzStage = 99;
}  // namespace

// The working directory must hold data/ (the fuzz script runs it from a
// scratch copy of the build's data with an empty stages/).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraces();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game = new Game();
  if (!game->started()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen("data/stages/stage99.dat", "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  auto stage = std::make_unique<Stage>(game, FuzzStage);
  // Hold fire and walk, so the player shoots and crosses screen edges.
  game->setButton(Button::Fire, size % 2 == 0);
  game->setButton(size % 3 == 0 ? Button::Left : Button::Right, true);
  for (int frame = 0; frame < 60; ++frame) stage->update();
  game->setButton(Button::Left, false);
  game->setButton(Button::Right, false);
  return 0;
}
