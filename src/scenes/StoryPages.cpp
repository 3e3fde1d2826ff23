#include "scenes/StoryPages.h"

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/Picture.h"
#include "info/AudioIds.h"

namespace {
// Frames, counted from a page's first frame.
constexpr int32_t PageFrames = 420;    // a page turns by itself after this
constexpr int32_t FireTurnAfter = 30;  // Fire turns it only after this, so a held button still shows each text
constexpr int32_t FadeInFrames = 20;   // text, music and a new picture wait this long
constexpr int PictureX = 32;
constexpr int PictureY = 48;
}  // namespace

StoryPages::StoryPages(Game* game, const StoryScript& script) : Scene(game), script_(script) {
  for (size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = loadPicture(script_.pictures[i]);
}

StoryPages::~StoryPages() {
  for (SDL_Surface* picture : pictures_) SDL_FreeSurface(picture);
}

int32_t StoryPages::pictureOf(int32_t p) const {
  if (p < 0 || p >= static_cast<int32_t>(script_.pages.size())) return -1;
  return script_.pages[static_cast<size_t>(p)].picture;
}

void StoryPages::update() {
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  pageTimer_ += 1;

  const int32_t lastPage = static_cast<int32_t>(script_.pages.size()) - 1;
  if (pageTimer_ > PageFrames || (game->button(Button::Fire) && pageTimer_ > FireTurnAfter)) {
    // Leaving the last page of a picture: the next one fades in anew.
    const int32_t next = pictureOf(page_ + 1);
    if (next >= 0 && next != pictureOf(page_)) pictureTimer_ = 0;
    page_ += 1;
    pageTimer_ = 0;
  } else if (pageTimer_ > FadeInFrames) {
    game->playMusic(MusicIntro, true);
    if (page_ > lastPage)
      game->requestScene(script_.nextScene, -1);
    else
      drawPage();
  }

  pictureTimer_ += 1;
  const int32_t picture = pictureOf(page_);
  if (pictureTimer_ > FadeInFrames && picture >= 0) {
    SDL_Rect at{PictureX, PictureY, 0, 0};
    SDL_UpperBlit(pictures_[static_cast<size_t>(picture)], nullptr, screen, &at);
  }

  if (script_.startSkips && game->button(Button::Start)) game->requestScene(script_.nextScene, -1);
}

void StoryPages::drawPage() const {
  for (const StoryLine& line : script_.pages[static_cast<size_t>(page_)].lines) {
    if (!line.text) break;
    game->drawText(line.cellX, line.cellY, line.text, false, line.ink.r, line.ink.g, line.ink.b);
  }
}

void StoryPages::describe(nlohmann::json& out) const {
  out["page"] = page_;
  out["pageTimer"] = pageTimer_;
  out["pictureTimer"] = pictureTimer_;
}
