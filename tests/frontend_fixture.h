#pragma once
// The real Game, headless, with every frame's sounds and texts recorded, for
// the front-end scenes' tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FrameTrace.h"
#include "core/Game.h"
#include "support/ScratchData.h"

struct Frontend : ::testing::Test {
  ScratchData data;
  Game game;
  FrameTrace trace;

  Frontend() { game.setTrace(&trace); }

  // Requests a scene and runs the black transition; the scene's first update
  // is the next frame.
  void enter(SceneId scene) {
    game.requestScene(scene, -1);
    for (int guard = 0; game.pendingScene() != 0 && guard < 30; ++guard) game.runFrame();
    ASSERT_EQ(game.pendingScene(), 0);
  }

  template <class S>
  S& scene() {
    auto* s = dynamic_cast<S*>(game.currentScene());
    EXPECT_NE(s, nullptr) << "the current scene is " << (game.currentScene() ? game.currentScene()->name() : "none");
    return *s;
  }

  // Holds exactly the given buttons.
  void hold(const std::vector<Button>& held) {
    for (int i = 0; i < ButtonCount; ++i) game.setButton(static_cast<Button>(i), false);
    for (Button b : held) game.setButton(b, true);
  }

  const char* sceneName() const { return game.currentScene() ? game.currentScene()->name() : "none"; }

  // The texts of the last frame, and whether one was drawn at a cell.
  bool drew(int cellX, int cellY, const std::string& text) const {
    for (const FrameTrace::Text& t : trace.texts)
      if (t.cellX == cellX && t.cellY == cellY && t.text == text) return true;
    return false;
  }
  bool drewAny(const std::string& text) const {
    for (const FrameTrace::Text& t : trace.texts)
      if (t.text == text) return true;
    return false;
  }
  int soundCount(int soundId) const {
    int n = 0;
    for (int s : trace.sounds) n += s == soundId;
    return n;
  }

  uint32_t pixel(int x, int y) const {
    const SDL_Surface* s = game.screen();
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
  }
  // Whether every pixel of a rectangle of the screen has one colour.
  bool uniform(SDL_Rect r, uint32_t rgb) const {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (pixel(x, y) != rgb) return false;
    return true;
  }
  bool screenIs(uint32_t rgb) const { return uniform({0, 0, 256, 240}, rgb); }
};

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
