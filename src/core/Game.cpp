/*
 * Owns SDL start-up and shutdown and runs a fixed 16 ms step: run sleeps between ticks, tick polls
 * input and gathers elapsed time, and runFrame plays one frame. A scene asks for a change with
 * requestScene, and runFrame then shows black transition frames before switchScene replaces the
 * owned scene. The map scene persists across switches. Text and sound calls pass through here so
 * that a FrameTrace, when one is set, records them.
 */
#include "core/Game.h"

#include <cstdio>

#include "core/DataFiles.h"
#include "core/FrameTrace.h"
#include "core/ScreenGeometry.h"

namespace {
constexpr const char* WindowTitle = "Varnel - The Hollow Ember";
// Black frames shown while a scene change is pending; the switch happens once this many have been
// counted.
constexpr int TransitionFrames = 20;
// frameCounter_ wraps here. The value divides by both 10 and 60, so the tens count and
// countPlayTime's every-60th-frame test keep their rhythm across the wrap.
constexpr int FrameCounterWrap = 216000;
}  // namespace

Game::Game() {
  SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  audio_.open();
  video_.open(WindowTitle);
  video_.setIcon(dataPath(ArtId::Icon).c_str());
  controller_.openFirst();
  screen_ = SDL_CreateRGBSurface(0, ScreenWidth, ScreenHeight, 32, 0, 0, 0, 0);
  font_.load(dataPath(ArtId::Charset).c_str());
  // With no sounds loaded no scene is made, so currentScene_ stays null and run passes no loop at
  // all.
  if (!audio_.loadSounds()) return;  // started() stays false
  audio_.loadMusics();
  // resetProgress runs before the map scene exists, so here it only sets values; the map is then
  // made once and the title becomes the first current scene.
  resetProgress();
  mapScene_ = makeScene(static_cast<int>(SceneId::Map));
  sceneOwned_ = makeScene(static_cast<int>(SceneId::Title));
  currentScene_ = sceneOwned_.get();
}

Game::~Game() {
  // Scenes go first, while the screen, the devices and the font are still open.
  sceneOwned_.reset();
  mapScene_.reset();
  currentScene_ = nullptr;
  controller_.close();
  SDL_FreeSurface(screen_);
  video_.close();
  audio_.close();
  font_.close();
  SDL_Quit();
}

int Game::run() {
  while (running_ && started()) {
    const uint32_t now = SDL_GetTicks();
    tick(now);
    // Time left until the accumulator passes one step: with 10 ms gathered, 16 + 1 - 10 = 7 ms of
    // sleep.
    const int32_t untilFrame = StepMilliseconds + 1 - tickAccumulator_;
    // Asleep until the next frame is due, so the game never spins on a core.
    // Waking late only shortens the wait for the frame after: the
    // accumulator keeps what is left over.
    if (untilFrame > 0) SDL_Delay(static_cast<uint32_t>(untilFrame));
  }
  return 0;
}

bool Game::tick(uint32_t now) {
  // Unsigned subtraction, so a wrap of SDL's tick count still gives the true small delta; the
  // first tick counts all the time since zero.
  const uint32_t delta = now - ticksLast_;
  ticksLast_ = now;
  pollInput();
  tickAccumulator_ += static_cast<int32_t>(delta);
  // A frame needs strictly more than one step: 16 ms gathered waits, 17 ms runs a frame.
  if (tickAccumulator_ <= StepMilliseconds) return false;
  runFrame();
  // Keeps only the remainder, so at most one frame runs per tick: 40 ms gathered runs one frame
  // and keeps 8.
  tickAccumulator_ %= StepMilliseconds;
  return true;
}

void Game::runFrame() {
  if (trace_) trace_->clear();
  if (button(Button::Quit)) running_ = false;
  // While a change is pending the scene is not updated. Each frame is black and counts one
  // transition frame, and a pending game over jumps the count so that it switches on this frame.
  if (pendingScene_ != 0) {
    audio_.stopMusic();
    SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
    transitionFrames_ += 1;
    if (pendingScene_ == static_cast<int>(SceneId::GameOver)) transitionFrames_ = TransitionFrames;
  } else if (currentScene_) {
    currentScene_->update();
  }
  if (presenting_) present();
  // Switches only after the frame was presented, so the last black frame is shown and the new
  // scene first updates on the next frame.
  if (pendingScene_ != 0 && transitionFrames_ > TransitionFrames - 1) switchScene();
  // Tested before the increment, so frameTens_ rises on frames 0, 10, 20 and so on; the font's
  // flicker is keyed to it.
  if (frameCounter_ % 10 == 0) frameTens_ += 1;
  frameCounter_ = (frameCounter_ + 1) % FrameCounterWrap;
}

void Game::requestScene(SceneId sceneId, int stageNumber) {
  pendingScene_ = static_cast<int>(sceneId);
  // A negative stage number keeps the stage requested before.
  if (stageNumber >= 0) pendingStage_ = stageNumber;
}

std::unique_ptr<Scene> Game::makeScene(int sceneId) {
  // Every scene is made with the last stage requested.
  return ::makeScene(this, static_cast<SceneId>(sceneId), pendingStage_);
}

void Game::switchScene() {
  const int wanted = pendingScene_;
  pendingScene_ = 0;
  transitionFrames_ = 0;
  // Only ids from Title to Results are switched to; None or any other id leaves the current scene
  // playing, with the request already cleared.
  if (wanted < static_cast<int>(SceneId::Title) || wanted > static_cast<int>(SceneId::Results)) {
    // Nothing to switch to: keep playing the scene we have.
    std::fprintf(stderr, "varnel: no scene %d; staying on the current scene\n", wanted);
    return;
  }
  // The old scene goes first, so that it has released what it held before
  // the new one loads.
  sceneOwned_.reset();
  currentScene_ = nullptr;
  if (wanted == static_cast<int>(SceneId::Map)) {
    // The map scene is reused across switches and only made again when missing.
    if (!mapScene_) mapScene_ = makeScene(wanted);
    currentScene_ = mapScene_.get();
    return;
  }
  sceneOwned_ = makeScene(wanted);
  currentScene_ = sceneOwned_.get();
}

void Game::resetProgress() {
  progress.health = 3;
  progress.maxHealth = 3;
  progress.lives = 2;
  progress.stageScore = 0;
  progress.bankedScore = 0;
  progress.playSeconds = 0;
  progress.ammo = 20;
  progress.weaponAmmo = 0;
  progress.stageCleared.fill(0);
  // An existing map scene is rebuilt, so a new game starts from a fresh map; at construction it
  // does not exist yet.
  if (mapScene_) {
    mapScene_.reset();
    mapScene_ = makeScene(static_cast<int>(SceneId::Map));
  }
}

// Another try: health, stage score and ammo return to their starting values and one life is lost,
// while banked score, play time and cleared stages stay.
void Game::loseLife() {
  progress.health = progress.maxHealth;
  progress.stageScore = 0;
  progress.ammo = 20;
  progress.weaponAmmo = 0;
  progress.lives -= 1;
}

void Game::pollInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void Game::handleEvent(const SDL_Event& event) {
  // When the controller handler reports the event, the d-pad state kept in Input is forgotten
  // before the event is applied.
  if (controller_.handle(event)) input_.releasePad();
  switch (input_.apply(event, buttons_)) {
    case Input::Action::Quit: running_ = false; break;
    case Input::Action::Fullscreen: video_.goFullscreen(); break;
    case Input::Action::None: break;
  }
}

// Out-of-range indices read as not held.
bool Game::button(int index) const { return index >= 0 && index < ButtonCount && buttons_[index]; }

void Game::present() { video_.present(screen_); }

void Game::drawGlyph(int32_t cellX, int32_t cellY, char character, bool flicker, uint8_t r, uint8_t g, uint8_t b) {
  // The trace records each glyph as a one-character text.
  if (trace_) trace_->texts.push_back({cellX, cellY, std::string(1, character)});
  font_.drawGlyph(screen_, cellX, cellY, character, flicker, r, g, b, frameTens_);
}

void Game::drawText(int32_t cellX, int32_t cellY, const char* text, bool flicker, uint8_t r, uint8_t g, uint8_t b) {
  // The trace gets the whole string at its first cell; the glyphs are then drawn one cell further
  // right each, with no wrapping.
  if (trace_) trace_->texts.push_back({cellX, cellY, text});
  for (int i = 0; text[i] != '\0'; ++i)
    font_.drawGlyph(screen_, cellX + i, cellY, text[i], flicker, r, g, b, frameTens_);
}

void Game::playSound(int32_t soundId) {
  // Only ids within the sound count are traced; audio still receives every id.
  if (trace_ && soundId >= 0 && soundId < SoundCount) trace_->sounds.push_back(soundId);
  audio_.playSound(soundId);
}

void Game::playMusic(int32_t musicId, bool loop) { audio_.playMusic(musicId, loop); }

void Game::pauseMusic() { audio_.pauseMusic(); }

void Game::resumeMusic() { audio_.resumeMusic(); }
