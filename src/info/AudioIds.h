/*
 * Numbers the sounds and musics. SoundInfo.h checks its name lists against the two counts below,
 * so the counts must follow the enumerators.
 */
#pragma once
#include <cstdint>

enum SoundId : int32_t {
  SoundBeep = 0,
  SoundFire,
  SoundImpact,
  SoundItem,
  SoundEnemyHit,
  SoundEnemyCritical,
  SoundPlayerHit,
  SoundJingle,
  SoundLownoise,
  SoundExplosion,
};

enum MusicId : int32_t {
  /* MusicNone lies outside the counted range and has no name. */
  MusicNone = -1,
  MusicIntro = 0,
  MusicMap,
  MusicInstinct,
  MusicTraining2,
  MusicTraining3,
  MusicEscape,
  MusicCopy,
  MusicTest,
  MusicGameover,
  MusicVictory,
};

constexpr int SoundCount = 10;
constexpr int MusicCount = 10;
