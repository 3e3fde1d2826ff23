#include "scenes/Ending.h"

#include "core/Scene.h"
#include "scenes/StoryText.h"

namespace {
constexpr StoryScript EndingScript{
    story::EndingPages,
    {"data/pictures/datadisk.bmp", "data/pictures/till_radio.bmp", "data/pictures/till_running.bmp"},
    SceneId::Results,
    false,
};
}  // namespace

Ending::Ending(Game* game) : StoryPages(game, EndingScript) {}
