/*
 * Gives StoryPages the ending pages, three pictures and Results as the next scene; false leaves it
 * unskippable.
 */
#include "scenes/Ending.h"

#include "core/Scene.h"
#include "scenes/StoryText.h"

namespace {
constexpr StoryScript EndingScript{
    story::EndingPages,
    {ArtId::DataDisk, ArtId::Radio, ArtId::Running},
    SceneId::Results,
    false,
};
}  // namespace

Ending::Ending(Game* game) : StoryPages(game, EndingScript) {}
