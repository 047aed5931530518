// The show as a player plays it. Each pass runs the director's next frame on
// the show timer, as the classic loop does; the viewer's keys pause it, move
// it and start it again, set the music's volume and switch the window, and a
// small overlay says where the show is after each of them.
//
// A seek lands on the frame a run from the start would show: the frames in
// between run with drawing off (a seek back starts the show again first),
// on the virtual clock where there is one, else at the frame rate of the
// last second of play; the music is moved to the same place.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "host/FrameRateMeter.h"
#include "host/Host.h"
#include "host/OverlayFade.h"
#include "host/PlayerOverlay.h"
#include "platform/win/Win.h"
#include "timeline/Director.h"

class ShowPlayer {
 public:
  struct Settings {
    bool loop = false;               // again from the start instead of quitting
    std::optional<unsigned> volume;  // percent; none: as the output starts
    bool mute = false;
  };
  // Called after every frame the show runs, with its show clock; `shown` is
  // false for the frames a seek runs on the way to its target.
  using FrameHook = std::function<void(ShowClock clock, bool shown)>;

  // Frames in between assume this rate before any second of play.
  static constexpr unsigned kAssumedFrameRate = 60;
  // A seek that takes longer than this shows its progress.
  static constexpr std::chrono::milliseconds kQuietSeek{500};

  ShowPlayer(Host& host, const Settings& settings, FrameHook afterFrame);

  // Sets the music's volume if the settings ask for one and starts it.
  void StartMusic();
  // Applies a WM_KEYDOWN or WM_SYSKEYDOWN message; other keys and messages
  // change nothing.
  void ApplyKey(const MSG& message);
  // One pass of the loop: the show's next frame or, while paused, the held
  // frame shown again. At the end of the show with `loop`, the show starts
  // again instead of quitting.
  void Pass();
  // Runs the frames before the first one at or past the clock (starting the
  // show again if that lies behind); the next pass shows it.
  void SeekTo(ShowClock clock);

  bool paused() const { return paused_; }
  unsigned volume() const { return volume_; }
  bool muted() const { return muted_; }
  const Director& director() const { return director_; }

 private:
  // Where a seek goes: the first frame at or past a clock, or the first
  // frame of a step.
  struct Target {
    ShowClock clock;
    std::optional<int> step;
  };

  void Seek(const Target& target);
  bool Arrived(const Target& target) const;
  void RunHidden(const Target& target);
  void ShowSeekProgress(ShowClock from, const Target& target);
  void RestartShow();
  void GoToStep(int step);
  void TogglePause();
  void SetVolume(unsigned volume, bool muted);
  void ToggleFullScreen();
  // Hands the device the overlay for this moment, when it changed.
  void UpdateOverlay();
  void ShowOverlay(const ScreenOverlay* overlay);
  // The held frame again, with the overlay, while paused.
  void ShowHeldFrame();
  unsigned HiddenFrameRate() const;

  Host& host_;
  Settings settings_;
  FrameHook afterFrame_;
  Director director_;
  FrameRateMeter meter_;
  OverlayFade fade_;
  std::optional<ScreenOverlay> overlay_;  // what the device shows
  std::chrono::steady_clock::time_point seekBegan_;
  std::chrono::steady_clock::time_point progressShown_;
  int shownStep_ = 0;  // the step of the last frame shown
  bool paused_ = false;
  bool landingOwed_ = false;  // a seek's target frame is still to be shown
  unsigned volume_ = 100;
  bool muted_ = false;
};
