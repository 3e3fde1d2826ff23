#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>

#include "core/Scene.h"
#include "info/ArtManifest.h"

// One line of a story or credit page: where it starts on the text grid, its
// words and its ink.
struct StoryLine {
  int32_t cellX = 0;
  int32_t cellY = 0;
  const char* text = nullptr;  // null: no line (pages have up to four)
  SDL_Color ink{255, 255, 255, 255};
};

// A page: its lines and the picture above them (-1: none, as on the credits).
struct StoryPage {
  int32_t picture = -1;
  std::array<StoryLine, 4> lines{};
};

// What tells the intro from the ending: the pages, the three pictures, the
// scene that follows the blank page after the last one, and whether Start
// cuts the story short.
struct StoryScript {
  std::span<const StoryPage> pages;
  std::array<ArtId, 3> pictures;  // rows of the art manifest
  SceneId nextScene;
  bool startSkips;
};

// The page scheme of the intro and the ending. A page shows its text from its
// 21st frame on and turns by itself after 420 frames, or on Fire after 30; a
// picture fades in with the first page that shows it. After the last page a
// blank page runs 20 frames, then the next scene is requested.
class StoryPages : public Scene {
 public:
  StoryPages(Game* game, const StoryScript& script);
  ~StoryPages() override;
  StoryPages(const StoryPages&) = delete;
  StoryPages& operator=(const StoryPages&) = delete;

  void update() override;
  void describe(nlohmann::json& out) const override;

  int32_t page() const { return page_; }
  int32_t pageTimer() const { return pageTimer_; }
  int32_t pictureTimer() const { return pictureTimer_; }

 private:
  // The picture page p shows, or -1 (credits and the blank page after the last).
  int32_t pictureOf(int32_t p) const;
  void drawPage() const;

  const StoryScript& script_;
  int32_t pageTimer_ = 0;
  int32_t page_ = 0;
  int32_t pictureTimer_ = 0;
  std::array<SDL_Surface*, 3> pictures_{};
};
