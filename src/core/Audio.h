#pragma once
#include <SDL_mixer.h>

#include <array>
#include <cstdint>

#include "info/AudioIds.h"

// The mixer device and the two fixed tables of sounds and musics. Sound
// effects go to the first free channel; one music stream plays at a time.
class Audio {
 public:
  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void open();
  // Loads the ten sounds. Returns false when sound 0 is missing: the game
  // cannot start without it.
  bool loadSounds();
  void loadMusics();
  void close();

  void playSound(int32_t soundId);
  void playMusic(int32_t musicId, bool loop);
  void pauseMusic();
  void resumeMusic();
  // What a scene transition does on each of its frames.
  void stopMusic();
  int32_t currentMusic() const { return currentMusic_; }

 private:
  std::array<Mix_Chunk*, SoundCount> sounds_{};
  std::array<Mix_Music*, MusicCount> musics_{};
  int32_t currentMusic_ = -1;
  bool opened_ = false;
};
