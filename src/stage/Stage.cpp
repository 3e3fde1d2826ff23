#include "stage/Stage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <nlohmann/json.hpp>

#include "core/AudioIds.h"
#include "core/Game.h"
#include "core/Picture.h"
#include "core/ScreenGeometry.h"
#include "core/TraceLog.h"
#include "core/PlayTime.h"
#include "entities/Cannon.h"
#include "entities/Exit.h"
#include "entities/GateSwitch.h"
#include "entities/Item.h"
#include "entities/LaserSwitch.h"
#include "entities/Message.h"
#include "entities/Passage.h"
#include "entities/Player.h"
#include "entities/Scanner.h"
#include "entities/Sentinel.h"
#include "entities/Soldier.h"
#include "entities/Target.h"
#include "info/EndLines.h"
#include "info/SpawnInfo.h"
#include "info/WeaponInfo.h"
#include "stage/StageFile.h"

namespace {

constexpr const char* TilesetFiles[] = {
    "data/tilesets/outdoors.bmp",
    "data/tilesets/indoors.bmp",
    "data/tilesets/base.bmp",
};

// The track each stage plays; later stage numbers are silent.
constexpr int32_t StageMusic[] = {
    MusicInstinct, MusicEscape,   MusicTraining2, MusicInstinct, MusicTest,   MusicCopy,     MusicNone,
    MusicNone,     MusicTraining2, MusicEscape,   MusicTest,     MusicEscape, MusicTraining3,
};

constexpr int32_t EndFrames = 180;
// Health boxes past the screen's right edge would not show.
constexpr int32_t MaxHealthBoxes = (ScreenWidth - 16) / 8;
// A screen switch moves the player across the map by its width or height
// less one foot box, in 1/16 pixel.
constexpr int32_t SwitchShiftX = 3840;
constexpr int32_t SwitchShiftY = 3072;

int32_t musicFor(int32_t stageNumber) {
  if (stageNumber < 0 || stageNumber >= static_cast<int32_t>(std::size(StageMusic))) return MusicNone;
  return StageMusic[stageNumber];
}

void drawWhite(Game* game, int32_t x, int32_t y, const char* text) { game->drawText(x, y, text, false, 255, 255, 255); }

}  // namespace

Stage::Stage(Game* game, int32_t stageNumber) : Scene(game), stageNumber_(stageNumber) {
  char path[64];
  std::snprintf(path, sizeof path, "data/stages/stage%i.dat", stageNumber);
  loadFile(path);
  // Play is composed straight into the screen below the status bar, through
  // a surface that shares the screen's pixels; a copy is kept only while
  // play stands still.
  if (screen) {
    mapSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(screen->pixels) + StatusBarHeight * screen->pitch,
                                                     TileMap::Width, TileMap::Height, 32, screen->pitch,
                                                     screen->format->format);
    keptPlay_ = SDL_CreateRGBSurfaceWithFormat(0, TileMap::Width, TileMap::Height, 32, screen->format->format);
  }
  loadPictures();
  if (screens_.empty()) {
    refusal_ = "has no screens";
  } else {
    currentScreen_ = 0;
    loadScreen(0);
    if (!player_) refusal_ = "has no player start (spawn code 1) on its first screen";
  }
  if (!refusal_.empty()) {
    // Nothing of a stage that cannot be played is kept or drawn.
    clearEntities();
    TraceLog::print("Stage %i (%s) %s; back to the world map\n", stageNumber_, path, refusal_.c_str());
  }
}

Stage::~Stage() {
  // Entities first, while the bullet list they unregister from still exists.
  player_.reset();
  clearEntities();
  bullets_.clear();
  screens_.clear();
  for (SDL_Surface*& tileset : tilesets_) SDL_FreeSurface(std::exchange(tileset, nullptr));
  SDL_FreeSurface(std::exchange(mapSurface_, nullptr));
  SDL_FreeSurface(std::exchange(keptPlay_, nullptr));
}

void Stage::loadFile(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    TraceLog::print("ERROR: \"%s\" doesn't exist\n", path);
    return;
  }
  StageFile stageFile;
  stageFile.read(file);
  std::fclose(file);
  name_ = std::move(stageFile.name);
  screens_ = std::move(stageFile.screens);
}

void Stage::loadPictures() {
  for (int i = 0; i < TilesetCount; ++i) tilesets_[i] = loadPicture(TilesetFiles[i], true);
  for (int i = 0; i < SheetCount; ++i) sheets_[i].load((std::string("data/") + SheetFiles[i]).c_str());
}

int32_t Stage::screenCount() const { return static_cast<int32_t>(screens_.size()); }

// ---------------------------------------------------------------------------
// The frame

void Stage::update() {
  // The play area below the status bar is covered by the map surface later
  // in the frame, so only the bar needs clearing when there is one.
  SDL_Rect cleared{0, 0, TileMap::Width, StatusBarHeight};
  const bool mapCovers = mapSurface_ && keptPlay_ && refusal_.empty();
  SDL_FillRect(screen, mapCovers ? &cleared : nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (!refusal_.empty()) {
    game->requestScene(SceneId::Map, -1);
    return;
  }
  if (!paused_ && endState_ == EndState::None) {
    drawLayer(0);  // covers the whole map surface, so no clearing first
    updateEntities();
    drawLayer(1);
    // A pause or the end of the stage begun in this frame stops play from
    // the next one on: its picture stays on screen meanwhile.
    playKept_ = false;
    if (paused_ || endState_ != EndState::None) keepPlayPicture();
  } else {
    // Stopped from outside a frame, the picture is kept as the screen shows it.
    if (!playKept_) keepPlayPicture();
    SDL_BlitSurface(keptPlay_, nullptr, mapSurface_, nullptr);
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
  SDL_BlitSurface(mapSurface_, nullptr, keptPlay_, nullptr);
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
  const SceneId next = stageNumber_ == Stage::FinalStage ? SceneId::Ending : SceneId::Map;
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
  clearEntities();
  const StageScreen& record = screens_[n];
  for (int32_t c = 0; c < StageScreen::Columns; ++c) {
    for (int32_t r = 0; r < StageScreen::Rows; ++r) {
      const int idx = StageScreen::index(c, r);
      tiles_.base[idx] = record.base[idx];
      tiles_.overlay[idx] = record.overlay[idx];
      spawnCell(c, r, record.spawn[idx]);
    }
  }
  game->playMusic(musicFor(stageNumber_), true);
  tiles_.tileset = record.tileset;
}

void Stage::checkScreenExit() {
  if (!player_ || screens_.empty()) return;
  const StageScreen& here = screens_[currentScreen_];
  const int32_t sx = here.gridX;
  const int32_t sy = here.gridY;
  const int32_t layer = here.gridLayer;
  const SDL_Rect box = player_->box;
  const int32_t dx = box.x == TileMap::Width - box.w ? 1 : box.x == 0 ? -1 : 0;
  const int32_t dy = box.y == 0 ? 1 : box.y == TileMap::Height - box.h ? -1 : 0;
  if (!passageRequested_ && dx == 0 && dy == 0) return;

  for (int32_t n = 0; n < screenCount(); ++n) {
    const StageScreen& there = screens_[n];
    if (passageRequested_) {
      if (there.gridX != sx || there.gridY != sy || there.gridLayer == layer) continue;
      // Still flagged while loading, so the arrival passage and scanner know.
      currentScreen_ = n;
      loadScreen(n);
      openDoorsOutside();
      player_->syncBox();
      passageRequested_ = false;
      return;
    }
    if (n == currentScreen_ || there.gridX != sx + dx || there.gridY != sy + dy || there.gridLayer != layer) continue;
    currentScreen_ = n;
    loadScreen(n);
    player_->pos.x -= SwitchShiftX * dx;
    player_->pos.y += SwitchShiftY * dy;
    player_->syncBox();
    return;
  }
  passageRequested_ = false;
}

void Stage::drawSprite(SheetId sheet, SDL_Rect src, SDL_Rect dst) {
  const auto index = static_cast<int32_t>(sheet);
  if (index < 0 || index >= SheetCount) return;
  sheets_[index].draw(src, mapSurface_, dst);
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
// Entity registry

void Stage::spawnCell(int32_t column, int32_t row, int32_t code) {
  if (column < 0 || column >= StageScreen::Columns || row < 0 || row >= StageScreen::Rows) return;
  const SpawnInfo& spawn = spawnInfo(code);
  const int32_t x = 16 * column + 8;
  const int32_t y = 16 * row + 8;
  const int32_t argument = spawn.argument;
  Game* g = game;
  std::unique_ptr<Entity> entity;
  switch (spawn.kind) {
    case SpawnKind::Nothing: return;
    case SpawnKind::AlertZone: alertZone_ = true; return;
    case SpawnKind::PlayerStart:
      if (!player_) player_ = std::make_unique<Player>(g, this, x, y);
      return;
    case SpawnKind::Exit: entity = std::make_unique<Exit>(g, this, x, y, argument != 0); break;
    case SpawnKind::Passage: entity = std::make_unique<Passage>(g, this, x, y); break;
    case SpawnKind::Soldier: {
      auto soldier = std::make_unique<Soldier>(g, this, x, y, argument);
      givePath(*soldier, 16 * row + column);
      entity = std::move(soldier);
      break;
    }
    case SpawnKind::Sentinel: entity = std::make_unique<Sentinel>(g, this, x, y, argument != 0); break;
    case SpawnKind::Cannon: entity = std::make_unique<Cannon>(g, this, x, y, argument != 0); break;
    case SpawnKind::Target: entity = std::make_unique<Target>(g, this, x, y); break;
    case SpawnKind::Item: entity = std::make_unique<Item>(g, this, x, y, argument); break;
    case SpawnKind::Message: entity = std::make_unique<Message>(g, this, x, y, argument); break;
    case SpawnKind::LaserSwitch: entity = std::make_unique<LaserSwitch>(g, this, x, y); break;
    case SpawnKind::Scanner: entity = std::make_unique<Scanner>(g, this, x, y, passageRequested_); break;
    case SpawnKind::GateSwitch: entity = std::make_unique<GateSwitch>(g, this, x, y); break;
  }
  if (spawn.keepsCellId) entity->setId(16 * row + column);
  entities_.push_back(std::move(entity));
}

void Stage::givePath(Soldier& soldier, int32_t cellId) {
  const std::vector<SoldierPath>& paths = screens_[currentScreen_].paths;
  const int size = static_cast<int>(paths.size());
  for (int i = 0; i < size; ++i) {
    TraceLog::print("i = %i, size = %i\n", i, size);
    if (paths[i].owner != cellId) continue;
    for (uint8_t step : paths[i].steps) soldier.addWaypoint(step);
    return;
  }
}

void Stage::clearEntities() {
  entities_.clear();
  alert_ = false;
  alertZone_ = false;
}

void Stage::updateEntities() {
  // Entities appended during the walk are reached by it; a finished one is
  // unlinked right after its own update, never while another is running.
  for (auto it = entities_.begin(); it != entities_.end();) {
    (*it)->update();
    if ((*it)->finished)
      it = entities_.erase(it);
    else
      ++it;
  }
  if (player_) player_->update();
}

void Stage::eraseEntity(int32_t id) {
  TraceLog::print("eraseEntity called. id = %i\n", id);
  if (id < 0 || id >= StageScreen::Cells || screens_.empty()) return;
  screens_[currentScreen_].spawn[StageScreen::index(id % StageScreen::Columns, id / StageScreen::Columns)] = 0;
}

// ---------------------------------------------------------------------------
// Tiles

void Stage::drawLayer(int32_t layer) {
  SDL_Surface* picture = tiles_.tileset >= 0 && tiles_.tileset < TilesetCount ? tilesets_[tiles_.tileset] : nullptr;
  if (layer == 0) {
    // Red shows through wherever the base layer has no floor drawn.
    const Uint32 noFloor = mapSurface_ ? SDL_MapRGB(mapSurface_->format, 255, 0, 0) : 0;
    tileCanvas_.drawBase(mapSurface_, tiles_, picture, game->frameCounter(), noFloor);
  } else if (layer == 1) {
    tileCanvas_.drawOverlay(mapSurface_, tiles_, picture, game->frameCounter());
  }
}

bool Stage::collideTiles(Entity& entity, bool edgesBlock, bool projectile) {
  return tiles_.collide(entity.pos, entity.vel, entity.box, edgesBlock, projectile);
}

bool Stage::rectHitsWall(int32_t x, int32_t y, int32_t w, int32_t h) const { return tiles_.rectHitsWall(x, y, w, h); }


void Stage::openDoorsOutside() { tiles_.openDoorsOutside(); }

void Stage::lasersOff() { tiles_.lasersOff(); }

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
  out["alert"] = alert_;
  out["alertZone"] = alertZone_;
  nlohmann::json player = nullptr;
  if (player_) {
    player = nlohmann::json::object();
    player_->describe(player);
  }
  out["player"] = std::move(player);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entity : entities_) {
    nlohmann::json one = nlohmann::json::object();
    entity->describe(one);
    list.push_back(std::move(one));
  }
  out["entities"] = std::move(list);
}
