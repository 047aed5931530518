// The music player.
#include "host/MusicPlayer.h"

// Plays one music file through BASS, which is initialised only when its version is the expected
// one. Open needs that initialisation, and playing, pausing and seeking need the stream Open
// creates; a zero stream_ marks that there is none. Calls lacking what they need return false or
// no value, so the caller can carry on without music.
MusicPlayer::MusicPlayer(HWND window) {
  if (BASS_GetVersion() == kExpectedVersion) {
    initialised_ = BASS_Init(-1, 44100, kInitFlags, window) != 0;
  }
}

MusicPlayer::~MusicPlayer() {
  // BASS_Free releases the streams too, so the handle only needs clearing.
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

bool MusicPlayer::Pause() {
  return stream_ != 0 && BASS_ChannelPause(stream_) != 0;
}

bool MusicPlayer::Resume() {
  // FALSE means no restart: play goes on from where it was paused.
  return stream_ != 0 && BASS_ChannelPlay(stream_, FALSE) != 0;
}

bool MusicPlayer::Seek(double seconds) {
  if (stream_ == 0) return false;
  QWORD position = BASS_ChannelSeconds2Bytes(stream_, seconds);
  const QWORD length = BASS_ChannelGetLength(stream_, BASS_POS_BYTE);
  // The music loops, so a time past the end wraps: 200 s into a 180 s track lands at 20 s. All
  // bits set is BASS's error value, and a zero length would divide by zero.
  if (length != ~QWORD{0} && length > 0) position %= length;
  return BASS_ChannelSetPosition(stream_, position, BASS_POS_BYTE) != 0;
}

std::optional<double> MusicPlayer::Position() const {
  if (stream_ == 0) return std::nullopt;
  const QWORD position = BASS_ChannelGetPosition(stream_, BASS_POS_BYTE);
  if (position == ~QWORD{0}) return std::nullopt;
  return BASS_ChannelBytes2Seconds(stream_, position);
}

bool MusicPlayer::SetVolume(float volume) {
  return initialised_ && BASS_SetVolume(volume) != 0;
}
