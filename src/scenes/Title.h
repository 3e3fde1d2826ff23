#pragma once
#include <SDL.h>

#include <cstdint>

#include "core/Scene.h"

// The first scene: a black pause, the studio's splash with its jingle, the
// subtitle typed letter by letter, a white flash, then the title picture
// until Start leads to the intro. Built anew each time, so it all replays.
class Title : public Scene {
 public:
  enum Phase : int32_t { Splash = 0, Typing = 1, Flash = 2, TitlePicture = 3 };

  explicit Title(Game* game);
  ~Title() override;
  Title(const Title&) = delete;
  Title& operator=(const Title&) = delete;

  void update() override;
  const char* name() const override { return "Title"; }
  void describe(nlohmann::json& out) const override;

  int32_t phase() const { return phase_; }
  int32_t counter() const { return counter_; }

 private:
  void updateSplash();
  void updateTyping();
  void updateFlash();
  void updateTitle();

  SDL_Surface* splash_ = nullptr;
  SDL_Surface* titlePicture_ = nullptr;
  int32_t phase_ = Splash;
  int32_t counter_ = 0;
  // Frames of a black pause so far; 0 when none is running.
  int32_t wait_ = 1;
};
