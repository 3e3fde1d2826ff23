/*
 * Gives StoryPages the intro pages, three pictures and the map as the next scene; true lets Start
 * skip it.
 */
#include "scenes/Intro.h"

#include "core/Scene.h"
#include "scenes/StoryText.h"

namespace {
constexpr StoryScript IntroScript{
    story::IntroPages,
    {ArtId::War, ArtId::Resistance, ArtId::SetOut},
    SceneId::Map,
    true,
};
}  // namespace

Intro::Intro(Game* game) : StoryPages(game, IntroScript) {}
