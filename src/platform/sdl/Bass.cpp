// Streaming audio on SDL_mixer.
#include "platform/win/Bass.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win/FileSystem.h"
#include "platform/win/StreamBytes.h"

namespace {

using platform::kNoStreamPosition;

// State shared by all the BASS calls below. A stream exists only while the device is open:
// creating one requires `open`, and BASS_Free drops it before closing.
struct Output {
  bool open = false;
  int frequency = 0;
  float volume = 1.0f;
  // Owned here and released only through FreeMusic; null means no stream.
  Mix_Music* music = nullptr;
  int loops = 1;  // of the last BASS_StreamPlay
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
    // SDL tries the listed drivers in order. An SDL_AUDIODRIVER environment variable still wins
    // over a hint set this way.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  // The dummy driver discards sound at playing speed, so the music position still advances on a
  // silent machine.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// Halting first stops the mixer from reading the music about to be freed. Clearing the pointer
// makes stream 1 invalid and a second call harmless.
void FreeMusic() {
  Output& output = TheOutput();
  if (output.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(output.music);
    output.music = nullptr;
  }
}

// The one stream there is, loaded.
bool IsStream(HSTREAM stream) { return stream == 1 && TheOutput().music; }

}  // namespace

DWORD BASS_GetVersion() { return 0x80001; }

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
  Output& output = TheOutput();
  // A repeated call succeeds but keeps the first call's frequency and the current volume.
  if (output.open) return TRUE;
  if (!OpenAudioDevice()) return FALSE;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(static_cast<int>(frequency), MIX_DEFAULT_FORMAT, 2, 2048) !=
      0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return FALSE;
  }
  output.open = true;
  // The requested rate, not one read back from the device; all conversions between bytes and
  // seconds use it.
  output.frequency = static_cast<int>(frequency);
  output.volume = 1.0f;
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const char* file, DWORD, DWORD, DWORD) {
  Output& output = TheOutput();
  if (!output.open || mem || !file) return 0;
  // The old stream goes before the new one loads, so a failed load leaves none. The handle is 1
  // each time, so an old handle then means the new stream.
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
  // For SDL_mixer -1 repeats without end and 1 plays once. The value is kept for BASS_ChannelPlay
  // to start with again.
  output.loops = (flags & BASS_SAMPLE_LOOP) ? -1 : 1;
  return Mix_PlayMusic(output.music, output.loops) == 0 ? TRUE : FALSE;
}

BOOL BASS_Free() {
  Output& output = TheOutput();
  if (!output.open) return FALSE;
  // The music must be freed while the mixer is still open, and the mixer closed before SDL's audio
  // subsystem.
  FreeMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output.open = false;
  return TRUE;
}

QWORD BASS_ChannelSeconds2Bytes(HSTREAM stream, double seconds) {
  if (!IsStream(stream)) return 0;
  return platform::SecondsToStreamBytes(seconds, TheOutput().frequency);
}

double BASS_ChannelBytes2Seconds(HSTREAM stream, QWORD bytes) {
  if (!IsStream(stream)) return -1;
  return platform::StreamBytesToSeconds(bytes, TheOutput().frequency);
}

QWORD BASS_ChannelGetLength(HSTREAM stream, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(Mix_MusicDuration(TheOutput().music),
                                  TheOutput().frequency);
}

QWORD BASS_ChannelGetPosition(HSTREAM stream, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(Mix_GetMusicPosition(TheOutput().music),
                                  TheOutput().frequency);
}

BOOL BASS_ChannelSetPosition(HSTREAM stream, QWORD position, DWORD mode) {
  // Paused music still counts as playing, so seeking works during a pause but fails before the
  // first play or after the end.
  if (!IsStream(stream) || mode != BASS_POS_BYTE || !Mix_PlayingMusic()) {
    return FALSE;
  }
  return Mix_SetMusicPosition(BASS_ChannelBytes2Seconds(stream, position)) == 0
             ? TRUE
             : FALSE;
}

BOOL BASS_ChannelPause(HSTREAM stream) {
  if (!IsStream(stream) || !Mix_PlayingMusic()) return FALSE;
  Mix_PauseMusic();
  return TRUE;
}

// A stream that was never played (or has ended) starts from the top.
BOOL BASS_ChannelPlay(HSTREAM stream, BOOL restart) {
  Output& output = TheOutput();
  if (!IsStream(stream)) return FALSE;
  // Nothing to resume here, so playback begins anew with the last loop setting, or once if
  // BASS_StreamPlay was never called.
  if (!Mix_PlayingMusic()) {
    return Mix_PlayMusic(output.music, output.loops) == 0 ? TRUE : FALSE;
  }
  // Rewinding before resuming keeps paused music from sounding briefly at its old place.
  if (restart) Mix_RewindMusic();
  Mix_ResumeMusic();
  return TRUE;
}

BOOL BASS_SetVolume(float volume) {
  Output& output = TheOutput();
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!output.open || !(volume >= 0 && volume <= 1)) return FALSE;
  output.volume = volume;
  // SDL_mixer takes whole steps up to 128, so 0.3 becomes 38; BASS_GetVolume returns the unrounded
  // value kept above.
  Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  return TRUE;
}

float BASS_GetVolume() {
  const Output& output = TheOutput();
  return output.open ? output.volume : -1.0f;
}
