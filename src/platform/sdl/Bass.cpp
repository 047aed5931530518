// Streaming audio on SDL_mixer.
#include "platform/win/Bass.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win/FileSystem.h"

namespace {

struct Output {
  bool open = false;
  Mix_Music* music = nullptr;
};

Output& TheOutput() {
  static Output output;
  return output;
}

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

void FreeMusic() {
  Output& output = TheOutput();
  if (output.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(output.music);
    output.music = nullptr;
  }
}

}  // namespace

DWORD BASS_GetVersion() { return 0x80001; }

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
  Output& output = TheOutput();
  if (output.open) return TRUE;
  if (!OpenAudioDevice()) return FALSE;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(static_cast<int>(frequency), MIX_DEFAULT_FORMAT, 2, 2048) !=
      0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return FALSE;
  }
  output.open = true;
  return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const char* file, DWORD, DWORD, DWORD) {
  Output& output = TheOutput();
  if (!output.open || mem || !file) return 0;
  FreeMusic();
  const std::string path = platform::ResolvePath(file);
  output.music = Mix_LoadMUS(path.c_str());
  if (!output.music) {
    std::fprintf(stderr, "demo: no music from \"%s\": %s\n", path.c_str(),
                 Mix_GetError());
    return 0;
  }
  return 1;
}

BOOL BASS_Start() { return TheOutput().open ? TRUE : FALSE; }

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD flags) {
  Output& output = TheOutput();
  if (stream != 1 || !output.music) return FALSE;
  const int loops = (flags & BASS_SAMPLE_LOOP) ? -1 : 1;
  return Mix_PlayMusic(output.music, loops) == 0 ? TRUE : FALSE;
}

BOOL BASS_Free() {
  Output& output = TheOutput();
  if (!output.open) return FALSE;
  FreeMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output.open = false;
  return TRUE;
}
