/*
 * Plays the title sequence one frame per update call: the screen is cleared black, then either a
 * running black pause in wait_ is counted down or phase_ picks one of four phase handlers. Each
 * handler advances counter_ and, when its phase is over, resets counter_ to 0 and sets the next
 * phase. Leaving the splash also starts a second black pause by setting wait_ to 1. The title
 * phase is never left inside this class; Start there requests the intro scene.
 */
#include "scenes/Title.h"

#include <cstring>
#include <string>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Picture.h"
#include "core/ScreenGeometry.h"
#include "info/AudioIds.h"
#include "scenes/StoryText.h"

namespace {
constexpr const char* SubtitleTyped = "the hollow ember";
constexpr const char* Subtitle = "THE HOLLOW EMBER";
constexpr const char* PushStart = "PUSH START";

constexpr int32_t PauseEnd = 30;        // a pause from 1 shows 29 black frames
constexpr int32_t SplashFrames = 120;   // the splash ends after this, or on Start
constexpr int32_t FramesPerLetter = 5;  // one letter and one tick per 5 frames
constexpr int32_t FlashFrames = 20;     // the flash ends after this
constexpr int32_t BlinkPeriod = 60;     // PUSH START: shown for the first half
constexpr int TitleX = 56;
constexpr int TitleY = 72;

struct Cell {
  int32_t x;
  int32_t y;
};
constexpr Cell SubtitleCell{8, 15};
constexpr Cell PushStartCell{11, 22};
constexpr Cell CreditCell{5, 29};
}  // namespace

Title::Title(Game* game) : Scene(game), splash_(loadPicture(ArtId::Splash)), titlePicture_(loadPicture(ArtId::Title)) {}

Title::~Title() {
  SDL_FreeSurface(titlePicture_);
  SDL_FreeSurface(splash_);
}

void Title::update() {
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  // During a pause the phase handlers do not run, so counter_ and phase_ stay frozen and only
  // black shows.
  if (wait_ != 0) {
    wait_ += 1;
    if (wait_ >= PauseEnd) wait_ = 0;
    return;
  }
  switch (phase_) {
    case Splash: updateSplash(); break;
    case Typing: updateTyping(); break;
    case Flash: updateFlash(); break;
    default: updateTitle(); break;
  }
}

void Title::updateSplash() {
  // counter_ is 0 only on the splash's first frame, so the jingle plays once.
  if (counter_ == 0) game->playSound(SoundJingle);
  counter_ += 1;
  if (splash_) {
    // Centred on screen; with no splash picture the phase still shows black and still times out.
    SDL_Rect at{(ScreenWidth - splash_->w) / 2, (ScreenHeight - splash_->h) / 2, 0, 0};
    SDL_UpperBlit(splash_, nullptr, screen, &at);
  }
  // counter_ passes 120 on the 121st frame.
  if (game->button(Button::Start) || counter_ > SplashFrames) {
    phase_ = Typing;
    counter_ = 0;
    wait_ = 1;
  }
}

void Title::updateTyping() {
  counter_ += 1;
  const size_t length = std::strlen(SubtitleTyped);
  // One letter per 5 frames: counter_ 5 shows "t", 10 shows "th", and all 16 letters at 80. Frames
  // 1 to 4 draw nothing.
  const size_t typed = static_cast<size_t>(counter_ / FramesPerLetter);
  if (typed > 0) {
    const std::string shown(SubtitleTyped, typed < length ? typed : length);
    game->drawText(SubtitleCell.x, SubtitleCell.y, shown.c_str(), false, 255, 255, 255);
  }
  if (counter_ % FramesPerLetter == 0) game->playSound(SoundLownoise);
  // The last letter shows on the phase's final frame only.
  if (typed >= length) {
    counter_ = 0;
    phase_ = Flash;
  }
}

void Title::updateFlash() {
  // The explosion plays on the first flash frame; the white fill then lasts until counter_ reaches
  // 21.
  if (counter_ == 0) game->playSound(SoundExplosion);
  counter_ += 1;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
  if (counter_ > FlashFrames) {
    counter_ = 0;
    phase_ = TitlePicture;
  }
}

void Title::updateTitle() {
  SDL_Rect at{TitleX, TitleY, 0, 0};
  SDL_UpperBlit(titlePicture_, nullptr, screen, &at);
  game->drawText(SubtitleCell.x, SubtitleCell.y, Subtitle, true, 255, 255, 255);
  // Timed by the game's frame counter rather than counter_, so PUSH START shows while that counter
  // modulo 60 is 0 to 29.
  if (game->frameCounter() % BlinkPeriod < BlinkPeriod / 2)
    game->drawText(PushStartCell.x, PushStartCell.y, PushStart, false, 255, 255, 255);
  game->drawText(CreditCell.x, CreditCell.y, story::TitleCredit, false, 128, 128, 128);
  if (game->button(Button::Start)) {
    game->playSound(SoundExplosion);
    game->requestScene(SceneId::Intro, -1);
  }
}

void Title::describe(nlohmann::json& out) const {
  out["phase"] = phase_;
  out["counter"] = counter_;
  out["wait"] = wait_;
}
