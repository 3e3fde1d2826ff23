// Frames of every scene and of the busiest stage screens, timed as the
// scene's update (logic and composition into the screen surface); the copy to
// the window is measured on its own. Each time is also given as a multiple
// of the floor: one full-screen fill and copy.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "ThreadClock.h"
#include "Floor.h"
#include "core/Scene.h"

namespace {

// Frames per benchmark: a fixed count, since every timed update drags an
// untimed present along; 2000 frames run every periodic behaviour (all
// periods divide 60) many times over.
constexpr int FrameIterations = 2000;

// Times scene->update() alone. After each timed update an untimed whole
// frame moves the frame counter on, so blinking tiles, patrols and timers
// run through their cycles as in play. A scene that has moved on (a title
// timing out, an intro reaching its end) is entered again, untimed.
void sceneFrame(benchmark::State& state, SceneId sceneId, int stageNumber, const char* sceneName) {
  auto game = gameIn(sceneId, stageNumber);
  if (!stillIn(*game, sceneName)) {
    state.SkipWithError("the scene could not be entered");
    return;
  }
  double seconds = 0;
  int64_t reentries = 0;
  for (auto _ : state) {
    if (!stillIn(*game, sceneName)) {
      // One game at a time: the old one shuts SDL down as it goes.
      game.reset();
      game = gameIn(sceneId, stageNumber);
      reentries += 1;
    }
    Scene* scene = game->currentScene();
    const double start = threadSeconds();
    scene->update();
    const double spent = threadSeconds() - start;
    state.SetIterationTime(spent);
    seconds += spent;
    game->runFrame();
  }
  const double perFrame = seconds * 1e9 / static_cast<double>(state.iterations());
  state.counters["xFloor"] = perFrame / Floor::nanoseconds();
  state.counters["reentries"] = static_cast<double>(reentries);
}

void BM_Floor(benchmark::State& state) {
  Floor floor;
  for (auto _ : state) floor.run();
  state.counters["floor_ns"] = Floor::nanoseconds();
}
BENCHMARK(BM_Floor);

void BM_FrameBusiestScreen(benchmark::State& state) {
  state.SetLabel(BenchData::shared().busiestName());
  sceneFrame(state, SceneId::Stage, BenchData::BusiestStage, "Stage");
}
BENCHMARK(BM_FrameBusiestScreen)->UseManualTime()->Iterations(FrameIterations);

void BM_FrameCrowdedScreen(benchmark::State& state) {
  sceneFrame(state, SceneId::Stage, BenchData::CrowdedStage, "Stage");
}
BENCHMARK(BM_FrameCrowdedScreen)->UseManualTime()->Iterations(FrameIterations);

struct SceneCase {
  const char* name;
  SceneId id;
  int stage;
};
// The stage case is the first screen of the first real stage.
constexpr SceneCase SceneCases[] = {
    {"Title", SceneId::Title, -1},     {"Intro", SceneId::Intro, -1},       {"Map", SceneId::Map, -1},
    {"Stage", SceneId::Stage, 0},      {"GameOver", SceneId::GameOver, -1}, {"Ending", SceneId::Ending, -1},
    {"Results", SceneId::Results, -1},
};

void BM_FrameScene(benchmark::State& state) {
  const SceneCase& scene = SceneCases[state.range(0)];
  state.SetLabel(scene.name);
  sceneFrame(state, scene.id, scene.stage, scene.name);
}
BENCHMARK(BM_FrameScene)->DenseRange(0, std::size(SceneCases) - 1)->UseManualTime()->Iterations(FrameIterations);

// The copy of the screen to the window, which the frame benchmarks leave out.
void BM_Present(benchmark::State& state) {
  auto game = gameIn(SceneId::Title);
  for (auto _ : state) game->present();
}
BENCHMARK(BM_Present);

}  // namespace
