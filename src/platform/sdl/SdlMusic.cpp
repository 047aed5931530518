// Streaming audio on SDL_mixer.
#include "platform/sdl/SdlMusic.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <string>

namespace platform {
namespace {

// False when the kernel lists no sound card or has no sound support.
bool KernelHasSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!std::getline(cards, first)) return false;
  return first.find("no soundcards") == std::string::npos;
}

bool OpenAudioDevice() {
  // Without a card the ALSA driver would only fill stderr with its own
  // complaints before failing; sound servers and the dummy output remain.
  if (!KernelHasSoundCard()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

bool SdlMusic::Open(int frequency) {
  if (!OpenAudioDevice()) return false;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void SdlMusic::Close() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMusic::Load(const std::string& path, std::string& error) {
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) error = Mix_GetError();
  return music_ != nullptr;
}

void SdlMusic::Unload() {
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

bool SdlMusic::Play(bool loop) {
  loops_ = loop ? -1 : 1;
  return Mix_PlayMusic(music_, loops_) == 0;
}

bool SdlMusic::Pause() {
  if (!Mix_PlayingMusic()) return false;
  Mix_PauseMusic();
  return true;
}

bool SdlMusic::Resume(bool restart) {
  if (!Mix_PlayingMusic()) return Mix_PlayMusic(music_, loops_) == 0;
  if (restart) Mix_RewindMusic();
  Mix_ResumeMusic();
  return true;
}

double SdlMusic::Length() { return Mix_MusicDuration(music_); }

double SdlMusic::Position() { return Mix_GetMusicPosition(music_); }

bool SdlMusic::Seek(double seconds) {
  return Mix_PlayingMusic() && Mix_SetMusicPosition(seconds) == 0;
}

void SdlMusic::SetVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace platform
