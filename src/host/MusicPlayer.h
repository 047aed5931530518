// The show's music: one output on the default sound device and one stream
// played looped from the top. Without sound the show runs all the same.
#pragma once

#include "platform/win/Bass.h"

class MusicPlayer {
 public:
  explicit MusicPlayer(HWND window);
  virtual ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // True when the stream exists and the output has been started.
  bool Open(const char* fileName);
  // True when there was a stream to play.
  bool Play();
  void Close();

  bool initialised() const { return initialised_; }

 private:
  static constexpr DWORD kExpectedVersion = 0x80001;
  static constexpr DWORD kInitFlags = 0xA0100;

  bool initialised_ = false;
  HSTREAM stream_ = 0;
};
