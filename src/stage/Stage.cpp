#include "stage/Stage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <nlohmann/json.hpp>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/PlayTime.h"
#include "core/ScreenGeometry.h"
#include "core/TraceLog.h"
#include "entities/Player.h"
#include "info/AudioIds.h"
#include "info/EndLines.h"
#include "info/StageInfo.h"
#include "info/WeaponInfo.h"

namespace {

constexpr int32_t EndFrames = 180;
// Health boxes past the screen's right edge would not show.
constexpr int32_t MaxHealthBoxes = (ScreenWidth - 16) / 8;
// A screen switch moves the player across the screen by its width or height
// less one foot box, in 1/16 pixel.
constexpr int32_t SwitchShiftX = 3840;
constexpr int32_t SwitchShiftY = 3072;

void drawWhite(Game* game, int32_t x, int32_t y, const char* text) { game->drawText(x, y, text, false, 255, 255, 255); }

}  // namespace

Stage::Stage(Game* game, int32_t stageNumber) : Scene(game), entities_(game, this), stageNumber_(stageNumber) {
  const std::string path = stageDataPath(stageNumber);
  assets_.load(path.c_str(), screen);
  if (assets_.screens().empty()) {
    refusal_ = "has no screens";
  } else {
    currentScreen_ = 0;
    loadScreen(0);
    if (!player()) refusal_ = "has no player start (spawn code 1) on its first screen";
  }
  if (!refusal_.empty()) {
    // Nothing of a stage that cannot be played is kept or drawn.
    entities_.clear();
    TraceLog::print("Stage %i (%s) %s; back to the world map\n", stageNumber_, path.c_str(), refusal_.c_str());
  }
}

Stage::~Stage() = default;

int32_t Stage::screenCount() const { return static_cast<int32_t>(assets_.screens().size()); }

// ---------------------------------------------------------------------------
// The frame

void Stage::update() {
  // The play area below the status bar is covered by the play surface later
  // in the frame, so only the bar needs clearing when there is one.
  SDL_Rect cleared{0, 0, PlayWidth, StatusBarHeight};
  SDL_Surface* const play = assets_.playSurface();
  const bool playCovers = play && assets_.keptPlay() && refusal_.empty();
  SDL_FillRect(screen, playCovers ? &cleared : nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (!refusal_.empty()) {
    game->requestScene(SceneId::Map, -1);
    return;
  }
  if (!paused_ && endState_ == EndState::None) {
    tiles_.draw(0, assets_, game->frameCounter());  // covers the whole play surface, so no clearing first
    entities_.update();
    tiles_.draw(1, assets_, game->frameCounter());
    // A pause or the end of the stage begun in this frame stops play from
    // the next one on: its picture stays on screen meanwhile.
    playKept_ = false;
    if (paused_ || endState_ != EndState::None) keepPlayPicture();
  } else {
    // Stopped from outside a frame, the picture is kept as the screen shows it.
    if (!playKept_) keepPlayPicture();
    SDL_BlitSurface(assets_.keptPlay(), nullptr, play, nullptr);
  }

  const bool start = game->button(Button::Start);
  if (paused_) {
    drawWhite(game, 14, 15, "PAUSE");
    if (start && !startLatch_) {
      game->resumeMusic();
      game->playSound(SoundItem);
      paused_ = false;
      startLatch_ = true;
    }
  } else {
    countPlayTime(game->progress, game->frameCounter());
  }
  drawMessage();
  if (endState_ != EndState::None)
    runEndSequence();
  else
    checkScreenExit();
  if (!start) startLatch_ = false;
  drawStatusBar();
}

void Stage::keepPlayPicture() {
  SDL_BlitSurface(assets_.playSurface(), nullptr, assets_.keptPlay(), nullptr);
  playKept_ = true;
}

void Stage::drawMessage() {
  const int32_t len = static_cast<int32_t>(std::strlen(message_));
  if (len == 0) return;
  const int32_t half = (len + 1) / 2;
  SDL_Rect box{120 - 8 * half, 112, 8 * len + 16, 24};
  SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, 0, 0, 0));
  drawWhite(game, 16 - half, 15, message_);
  // Shown only in frames in which someone set it.
  message_[0] = '\0';
}

void Stage::runEndSequence() {
  if (endTimer_ == 0) game->playMusic(MusicVictory, false);
  endTimer_ += 1;
  const char* line = endLine(endState_);
  drawWhite(game, 16 - static_cast<int32_t>(std::strlen(line)) / 2, 15, line);
  if (endTimer_ < EndFrames) return;
  Progress& progress = game->progress;
  // The flags cover stages 0 to 15 only; a higher stage still banks its score.
  if (stageNumber_ >= 0 && stageNumber_ < static_cast<int32_t>(progress.stageCleared.size()))
    progress.stageCleared[stageNumber_] = 1;
  progress.bankedScore += progress.stageScore;
  progress.stageScore = 0;
  const SceneId next = stageInfo(stageNumber_).final ? SceneId::Ending : SceneId::Map;
  game->requestScene(next, -1);
}

void Stage::drawStatusBar() {
  const Progress& progress = game->progress;
  drawWhite(game, 2, 1, "HEALTH");
  game->drawGlyph(1, 2, ']', false, 255, 255, 255);
  const int32_t boxes = std::min(progress.maxHealth, MaxHealthBoxes);
  for (int32_t i = 0; i < boxes; ++i) {
    SDL_Rect box{16 + 8 * i, 17, 7, 5};
    const uint8_t grey = i < progress.health ? 192 : 64;
    SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, grey, grey, grey));
  }
  char text[32];
  if (progress.weaponAmmo != 0) {
    std::snprintf(text, sizeof text, "{\\%02i", progress.weaponAmmo);
    drawWhite(game, 16, 1, text);
    if (const WeaponInfo* weapon = weaponInfo(progress.weaponKind)) drawWhite(game, 16, 2, weapon->name);
  } else {
    std::snprintf(text, sizeof text, "{\\%02i", progress.ammo);
    drawWhite(game, 16, 1, text);
  }
  const long long score = static_cast<long long>(progress.stageScore) + progress.bankedScore;
  std::snprintf(text, sizeof text, "%06lld PTS", score);
  drawWhite(game, 22, 1, text);
  std::snprintf(text, sizeof text, "[\\%02i", progress.lives);
  drawWhite(game, 28, 2, text);
}

// ---------------------------------------------------------------------------
// Screens

void Stage::loadScreen(int32_t n) {
  if (n < 0 || n >= screenCount()) {
    TraceLog::print("Stage %i: there is no screen %i (the stage has %i); staying on screen %i\n", stageNumber_, n,
                    screenCount(), currentScreen_);
    return;
  }
  currentScreen_ = n;
  StageScreen& record = assets_.screens()[n];
  tiles_.show(record);
  entities_.spawn(record, passageRequested_);
  game->playMusic(stageInfo(stageNumber_).music, true);
}

void Stage::checkScreenExit() {
  Player* const player = entities_.player();
  const std::vector<StageScreen>& screens = assets_.screens();
  if (!player || screens.empty()) return;
  const StageScreen& here = screens[currentScreen_];
  const int32_t sx = here.gridX;
  const int32_t sy = here.gridY;
  const int32_t layer = here.gridLayer;
  const SDL_Rect box = player->box;
  const int32_t dx = box.x == PlayWidth - box.w ? 1 : box.x == 0 ? -1 : 0;
  const int32_t dy = box.y == 0 ? 1 : box.y == PlayHeight - box.h ? -1 : 0;
  if (!passageRequested_ && dx == 0 && dy == 0) return;

  for (int32_t n = 0; n < screenCount(); ++n) {
    const StageScreen& there = screens[n];
    if (passageRequested_) {
      if (there.gridX != sx || there.gridY != sy || there.gridLayer == layer) continue;
      // Still flagged while loading, so the arrival passage and scanner know.
      currentScreen_ = n;
      loadScreen(n);
      tiles_.openDoorsOutside();
      player->syncBox();
      passageRequested_ = false;
      return;
    }
    if (n == currentScreen_ || there.gridX != sx + dx || there.gridY != sy + dy || there.gridLayer != layer) continue;
    currentScreen_ = n;
    loadScreen(n);
    player->pos.x -= SwitchShiftX * dx;
    player->pos.y += SwitchShiftY * dy;
    player->syncBox();
    return;
  }
  passageRequested_ = false;
}

void Stage::drawSprite(const SpriteCell& cell, int32_t x, int32_t y) {
  drawSprite(cell.sheet, cell.rect, {x, y, cell.rect.w, cell.rect.h});
}

void Stage::requestPause() {
  if (startLatch_) return;
  game->pauseMusic();
  game->playSound(SoundItem);
  paused_ = true;
  startLatch_ = true;
}

void Stage::setMessage(const char* text) {
  // Long texts are cut at 34 characters rather than written past the buffer.
  std::strncpy(message_, text ? text : "", sizeof message_ - 1);
  message_[sizeof message_ - 1] = '\0';
}

void Stage::setEndState(EndState kind) { endState_ = kind; }

void Stage::requestPassage() { passageRequested_ = true; }

// ---------------------------------------------------------------------------

void Stage::describe(nlohmann::json& out) const {
  out["stageNumber"] = stageNumber_;
  out["screen"] = currentScreen_;
  out["endState"] = static_cast<int32_t>(endState_);
  out["endTimer"] = endTimer_;
  out["paused"] = paused_;
  out["startLatch"] = startLatch_;
  out["passageRequested"] = passageRequested_;
  out["message"] = std::string(message_);
  entities_.describe(out);
}
