// The music player.
#include "host/MusicPlayer.h"

MusicPlayer::MusicPlayer(HWND window) {
  if (BASS_GetVersion() == kExpectedVersion) {
    initialised_ = BASS_Init(-1, 44100, kInitFlags, window) != 0;
  }
}

MusicPlayer::~MusicPlayer() {
  stream_ = 0;
  BASS_Free();
}

bool MusicPlayer::Open(const char* fileName) {
  if (!initialised_) return false;
  stream_ = BASS_StreamCreateFile(FALSE, fileName, 0, 0, 0);
  if (stream_ == 0) return false;
  BASS_Start();
  return true;
}

bool MusicPlayer::Play() {
  if (stream_ == 0) return false;
  BASS_StreamPlay(stream_, FALSE, BASS_SAMPLE_LOOP);
  return true;
}

void MusicPlayer::Close() {
  stream_ = 0;
  BASS_Free();
}
