// The show's music: one output on the default sound device and one stream
// played looped from the top. Without sound the show runs all the same.
// A player of the show also pauses it, moves it and sets its volume.
#pragma once

#include <optional>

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

  // Each true when there was a stream to act on.
  bool Pause();
  bool Resume();
  // Moves to where a stream looped from the top since show time 0 would be
  // at `seconds`.
  bool Seek(double seconds);
  // Where the stream plays now, in seconds from its top; none without one.
  std::optional<double> Position() const;

  // The output's volume, 0 to 1; false without an output.
  bool SetVolume(float volume);

  bool initialised() const { return initialised_; }

 private:
  static constexpr DWORD kExpectedVersion = 0x80001;
  static constexpr DWORD kInitFlags = 0xA0100;

  bool initialised_ = false;
  HSTREAM stream_ = 0;
};
