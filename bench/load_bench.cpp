// Entering a stage (its file, the three tilesets, the six sprite sheets and
// the first screen's entities) and switching screens inside one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchData.h"
#include "ThreadClock.h"
#include "stage/Stage.h"

namespace {

struct LoadCase {
  const char* label;
  int stage;
};
// Real stages first; the crowded screen has the most entities to spawn.
constexpr LoadCase LoadCases[] = {
    {"stage0", 0},
    {"stage1", 1},
    {"busiest", BenchData::BusiestStage},
    {"crowded", BenchData::CrowdedStage},
};

// Times the construction alone; taking the stage down is not loading.
void BM_StageLoad(benchmark::State& state) {
  const LoadCase& load = LoadCases[state.range(0)];
  state.SetLabel(load.label);
  auto game = gameIn(SceneId::Title);
  for (auto _ : state) {
    const double start = threadSeconds();
    auto stage = std::make_unique<Stage>(game.get(), load.stage);
    const double spent = threadSeconds() - start;
    state.SetIterationTime(spent);
    if (!stage->refusal().empty()) {
      state.SkipWithError(("stage " + std::string(load.label) + " " + stage->refusal()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_StageLoad)->DenseRange(0, std::size(LoadCases) - 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Back and forth between two screens with a handful of entities each: the
// old screen's entities go, the new screen's tiles are copied and its
// entities spawned.
void BM_ScreenSwitch(benchmark::State& state) {
  auto game = gameIn(SceneId::Stage, BenchData::TwoScreenStage);
  auto* stage = dynamic_cast<Stage*>(game->currentScene());
  if (!stage || stage->screenCount() != 2) {
    state.SkipWithError("the two-screen stage did not load");
    return;
  }
  int32_t next = 1;
  for (auto _ : state) {
    stage->loadScreen(next);
    next = 1 - next;
  }
}
BENCHMARK(BM_ScreenSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
