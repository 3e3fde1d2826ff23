#pragma once
// The data tree and the games the benchmarks run on: the real built assets
// and stages, plus stages the benchmarks write themselves with the stage
// writer. Scratch trees live under the system's temporary folder and go away
// with the benchmark run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Game.h"
#include "stage/StageFile.h"
#include "stage/StageScreen.h"

class BenchData {
 public:
  // Stage numbers of the stages written for the benchmarks (real stages are
  // numbered from 0, and none of them reach these).
  static constexpr int BusiestStage = 90;
  static constexpr int CrowdedStage = 91;
  static constexpr int TwoScreenStage = 92;

  // Makes the tree and enters it as the working directory.
  BenchData();
  ~BenchData();
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

  // The tree shared by every benchmark of the run.
  static BenchData& shared();

  // Which real screen was found busiest, for the report.
  const std::string& busiestName() const { return busiestName_; }

 private:
  void linkRealData();
  void writeBusiestStage();
  void writeCrowdedStage();
  void writeTwoScreenStage();
  void write(int number, const StageFile& file);

  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::string busiestName_;
};

// A game in the given scene after its transition, ready for frames.
// `stageNumber` is used for the stage scene only.
std::unique_ptr<Game> gameIn(SceneId sceneId, int stageNumber = -1);
// Whether `game` still shows that scene (not in a transition, not elsewhere).
bool stillIn(const Game& game, const char* sceneName);
