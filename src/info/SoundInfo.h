#pragma once
#include <iterator>

#include "info/AudioIds.h"

// The sounds by SoundId and the musics by MusicId: each is built from
// assets/sounds/<name>.sfx into data/sounds/<name>.wav (the sound build reads
// this list) or from assets/music/<name>.mml into data/musics/<name>.ogg.
constexpr const char* SoundNames[] = {
    "beep", "fire", "impact", "item", "enemy_hit", "enemy_critical", "player_hit", "jingle", "lownoise", "explosion",
};
constexpr const char* MusicNames[] = {
    "intro", "map", "instinct", "training2", "training3", "escape", "copy", "test", "gameover", "victory",
};
static_assert(std::size(SoundNames) == SoundCount);
static_assert(std::size(MusicNames) == MusicCount);
