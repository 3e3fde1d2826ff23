#include "scenes/Intro.h"

#include "core/Scene.h"
#include "scenes/StoryText.h"

namespace {
constexpr StoryScript IntroScript{
    story::IntroPages,
    {"data/pictures/war.bmp", "data/pictures/resistance.bmp", "data/pictures/till.bmp"},
    SceneId::Map,
    true,
};
}  // namespace

Intro::Intro(Game* game) : StoryPages(game, IntroScript) {}
