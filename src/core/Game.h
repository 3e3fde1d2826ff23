#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "core/Audio.h"
#include "core/Button.h"
#include "core/Controller.h"
#include "core/Font.h"
#include "core/Input.h"
#include "core/Progress.h"
#include "core/Scene.h"
#include "core/Video.h"

struct FrameTrace;

// The application object: owns the window, the screen surface every scene
// draws into, the font, the sounds and musics, the buttons, the player's
// progress and the scenes, and runs the fixed-step loop.
class Game {
 public:
  // The fixed step: one frame of play every 16 milliseconds.
  static constexpr int32_t StepMilliseconds = 16;

  Progress progress;

  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // False when start-up stopped early (sound 0 missing); the game must not run.
  bool started() const { return currentScene_ != nullptr; }

  // The main loop: passes until the game is quit. Returns 0.
  int run();
  // One pass of the loop at time `now` (milliseconds): input, then a frame
  // once more than one step has gathered. Returns whether a frame ran.
  bool tick(uint32_t now);
  // Exactly one frame: update (or a transition frame), present, switch.
  void runFrame();

  // Scenes
  void requestScene(SceneId sceneId, int stageNumber);
  Scene* currentScene() const { return currentScene_; }
  Scene* mapScene() const { return mapScene_.get(); }
  int pendingScene() const { return pendingScene_; }
  int pendingStage() const { return pendingStage_; }

  // Progress
  void resetProgress();
  void loseLife();

  // Loop state
  int32_t frameCounter() const { return frameCounter_; }
  int32_t frameTens() const { return frameTens_; }
  int32_t tickAccumulator() const { return tickAccumulator_; }
  bool running() const { return running_; }

  // Input
  void pollInput();
  void handleEvent(const SDL_Event& event);
  bool button(int index) const;
  bool button(Button b) const { return button(static_cast<int>(b)); }
  void setButton(Button b, bool held) { buttons_[static_cast<int>(b)] = held; }

  // Drawing
  SDL_Surface* screen() const { return screen_; }
  void present();
  // Whether each frame is shown in the window (on unless a tool runs frames
  // faster than anyone could watch them, e.g. the replay harness before a
  // player takes over); play is the same either way.
  void setPresenting(bool on) { presenting_ = on; }
  void drawGlyph(int32_t cellX, int32_t cellY, char character, bool flicker, uint8_t r, uint8_t g, uint8_t b);
  void drawText(int32_t cellX, int32_t cellY, const char* text, bool flicker, uint8_t r, uint8_t g, uint8_t b);

  // Audio
  void playSound(int32_t soundId);
  void playMusic(int32_t musicId, bool loop);
  void pauseMusic();
  void resumeMusic();
  int32_t currentMusic() const { return audio_.currentMusic(); }

  // The replay harness records what each frame played and wrote here.
  void setTrace(FrameTrace* trace) { trace_ = trace; }

 private:
  void switchScene();
  std::unique_ptr<Scene> makeScene(int sceneId);

  Video video_;
  SDL_Surface* screen_ = nullptr;
  Controller controller_;
  Input input_;
  Font font_;
  Audio audio_;
  uint32_t ticksLast_ = 0;
  bool running_ = true;
  bool presenting_ = true;
  int32_t frameCounter_ = 0;
  int32_t tickAccumulator_ = 0;
  int32_t frameTens_ = 0;
  std::array<bool, ButtonCount> buttons_{};
  // The world map lives across stages; every other scene is owned by
  // sceneOwned_ from the switch that made it to the next switch.
  std::unique_ptr<Scene> mapScene_;
  std::unique_ptr<Scene> sceneOwned_;
  Scene* currentScene_ = nullptr;
  int32_t pendingScene_ = 0;
  int32_t pendingStage_ = 0;
  int32_t transitionFrames_ = 0;
  FrameTrace* trace_ = nullptr;
};
