/*
 * Wraps SDL_mixer: open starts the device, falling back to the dummy driver, and the load calls
 * fill the sound and music tables by id from the data folder. Play calls check the id first;
 * currentMusic_ makes a repeated music request do nothing, and close frees both tables and shuts
 * the mixer only after open.
 */
#include "core/Audio.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "core/DataFiles.h"
#include "info/SoundInfo.h"

namespace {

std::string soundPath(int id) { return dataPath(std::string("sounds/") + SoundNames[id] + ".wav"); }
std::string musicPath(int id) { return dataPath(std::string("musics/") + MusicNames[id] + ".ogg"); }

}  // namespace

Audio::~Audio() { close(); }

void Audio::open() {
  Mix_Init(MIX_INIT_FLAC | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
    // A machine without a sound device still plays, silently: the dummy
    // driver takes the sounds and musics so that loading them succeeds.
    std::fprintf(stderr, "varnel: cannot open the audio device (%s); playing without sound\n", Mix_GetError());
    // The audio subsystem is restarted so that the changed driver setting takes effect before the
    // mixer is opened again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0)
      std::fprintf(stderr, "varnel: cannot open even the silent audio driver: %s\n", Mix_GetError());
  }
  // With eight channels, a ninth overlapping sound finds no free channel and is not played.
  Mix_AllocateChannels(8);
  opened_ = true;
}

bool Audio::loadSounds() {
  for (int i = 0; i < SoundCount; ++i) {
    const std::string path = soundPath(i);
    // The second argument makes the mixer close the file stream itself.
    sounds_[i] = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (sounds_[i]) continue;
    // Only the beep is required; any other missing sound is reported and its slot stays null,
    // which playSound skips.
    if (i == SoundBeep) {
      std::printf("ERROR: Can't load sound... Error: %s\n", SDL_GetError());
      std::fflush(stdout);
      return false;
    }
    std::fprintf(stderr, "varnel: cannot load sound %s: %s\n", path.c_str(), SDL_GetError());
  }
  return true;
}

void Audio::loadMusics() {
  // Reloading forgets the current music, so the next playMusic call with any id starts it.
  currentMusic_ = -1;
  for (int i = 0; i < MusicCount; ++i) {
    const std::string path = musicPath(i);
    musics_[i] = Mix_LoadMUS(path.c_str());
    if (!musics_[i]) std::fprintf(stderr, "varnel: cannot load music %s: %s\n", path.c_str(), Mix_GetError());
  }
}

void Audio::close() {
  for (auto& chunk : sounds_) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  for (auto& music : musics_) {
    if (music) Mix_FreeMusic(music);
    music = nullptr;
  }
  if (opened_) {
    Mix_CloseAudio();
    Mix_Quit();
    opened_ = false;
  }
}

void Audio::playSound(int32_t soundId) {
  // Out-of-table ids, negative ones included, are ignored rather than read.
  if (soundId < 0 || soundId >= SoundCount) return;
  if (!sounds_[soundId]) return;
  // Channel -1 takes the first free channel, 0 extra loops plays it once, and -1 sets no time
  // limit.
  Mix_PlayChannelTimed(-1, sounds_[soundId], 0, -1);
}

void Audio::playMusic(int32_t musicId, bool loop) {
  if (musicId >= MusicCount) return;
  // -1 stops the music; any other negative id is ignored.
  if (musicId == -1) {
    stopMusic();
    return;
  }
  if (musicId < 0) return;
  if (musicId == currentMusic_) return;
  if (musics_[musicId]) Mix_PlayMusic(musics_[musicId], loop ? -1 : 0);
  // Lifts a pause left by stopMusic or pauseMusic.
  Mix_ResumeMusic();
  // Recorded even when that music failed to load, so asking for it again does nothing.
  currentMusic_ = musicId;
}

void Audio::pauseMusic() { Mix_PauseMusic(); }

void Audio::resumeMusic() {
  if (currentMusic_ != -1) Mix_ResumeMusic();
}

void Audio::stopMusic() {
  // Rewinding and pausing rather than halting lets playMusic resume the stream afterwards.
  Mix_RewindMusic();
  Mix_PauseMusic();
  currentMusic_ = -1;
}
