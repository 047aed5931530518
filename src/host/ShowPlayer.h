// The show as a player plays it. Each pass runs the director's next frame on
// the show timer, as the classic loop does; the viewer's keys pause it, move
// it and start it again, set the music's volume and switch the window, and a
// small overlay says where the show is after each of them. Controls of the
// window system's own (the page's bar) press the same keys, seek to a clock
// and set the volume by messages of their own, and are told where the show
// is whenever that changes.
//
// A seek lands on the frame a run from the start would show: the frames in
// between run hidden (a seek back starts the show again first), on the
// virtual clock where there is one, else at the frame rate of the last
// second of play; it never lands past the show's last frame. Input is
// read while a seek runs: a seek key moves its target, a quit ends it. The
// music is moved to where the picture is once the landing frame is shown,
// so the two stay together however long that frame took.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "host/FrameRateMeter.h"
#include "host/Host.h"
#include "host/OverlayFade.h"
#include "host/PlayerOverlay.h"
#include "host/StatusReport.h"
#include "platform/d3d/Presentation.h"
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
  // Where messages come from, as PeekMessageA hands them out: the next one
  // into `message`, taken unless `remove` lacks PM_REMOVE; FALSE for none.
  using MessageSource = std::function<BOOL(MSG* message, UINT remove)>;

  // Frames in between assume this rate before any second of play.
  static constexpr unsigned kAssumedFrameRate = 60;
  // A seek that takes longer than this shows its progress.
  static constexpr std::chrono::milliseconds kQuietSeek{500};
  // While a seek runs, waiting input is taken this often.
  static constexpr std::chrono::milliseconds kSeekInputEvery{25};
  // A held seek key moves the show once in this many milliseconds at most
  // (the messages' own times), so holding it scrubs at a steady pace.
  static constexpr DWORD kHeldSeekKeyEvery = 250;
  // A paused pass with nothing to show waits this long for input, which
  // ends the wait at once (as does a change of the window natively).
  static constexpr std::chrono::milliseconds kIdlePass{100};

  ShowPlayer(Host& host, const Settings& settings, FrameHook afterFrame,
             MessageSource messages);

  // Sets the music's volume if the settings ask for one and starts it.
  void StartMusic();
  // A message taken from the queue: the player's keys act first, then the
  // window procedure has every message.
  void Handle(const MSG& message);
  // One pass of the loop: the show's next frame or, while paused, the held
  // frame shown again when something on the window changed. At the end of the
  // show with `loop`, the show starts again instead of quitting.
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
    bool operator==(const Target&) const = default;
  };

  void ApplyKey(const MSG& message);
  void ApplyControl(const MSG& message);
  // Left, Right, Page Up, Page Down: from where the show is going.
  void ApplySeekKey(WPARAM key);
  // Where the show is, or where the seek under way takes it.
  Target Heading() const;
  int HeadingStep() const;

  // Runs the show to the target and lands there on the next pass; a target
  // whose frame is the one shown does nothing unless `evenToTheShownFrame`.
  void Seek(const Target& target, bool evenToTheShownFrame = false);
  bool LandsOnShownFrame(const Target& target) const;
  void BeginSeek();
  void RunSeek();
  bool Passed(const Target& target) const;
  bool Arrived(const Target& target) const;
  // The frames before the target, drawn nowhere, until it is reached, input
  // moves it or a quit waits.
  void RunHidden(const Target& target);
  void TakeInputDuringSeek();
  // The director's next frame, finished; whether it was its step's first.
  bool RunFrame();
  void ShowSeekProgress(const Target& target);
  // After the landing frame: the timer runs again (or stays stopped when
  // paused) and the music goes to where the picture is.
  void FinishSeek();
  void RestartShow();
  void GoToStep(int step);
  void TogglePause();
  void SetVolume(unsigned volume, bool muted);
  void ToggleFullScreen();
  // Hands the presentation the overlay for this moment, when it changed.
  void UpdateOverlay();
  void ShowOverlay(const PlayerOverlay* overlay);
  // While paused: the held frame presented again when the window lacks what
  // it should show (the overlay changed, the window switched, was resized or
  // is seen again), and else nothing; then a wait for input.
  void ShowHeldFrame();
  unsigned HiddenFrameRate() const;
  // Hands the window system's controls where the show is heading.
  void ReportState();

  Host& host_;
  Settings settings_;
  FrameHook afterFrame_;
  MessageSource messages_;
  Director director_;
  FrameRateMeter meter_;
  OverlayFade fade_;
  StatusReport report_;
  std::optional<PlayerOverlay> overlay_;  // what the window shows
  platform::ScreenOverlay screen_;        // and as its picture
  // Something changed that the window shows only from the next present on.
  bool presentOwed_ = false;
  // The target of the seek under way, until its landing frame is shown.
  std::optional<Target> seeking_;
  bool runningHidden_ = false;  // inside RunSeek
  bool quitWaiting_ = false;    // a quit came while a seek ran
  ShowClock legFrom_ = 0;       // where the current leg of the seek began
  std::chrono::steady_clock::time_point seekBegan_;
  std::chrono::steady_clock::time_point progressShown_;
  std::chrono::steady_clock::time_point inputTaken_;
  std::optional<DWORD> lastSeekKey_;  // the time of the last seek key taken
  int shownStep_ = 0;                 // the step of the last frame shown
  bool shownFirstOfStep_ = false;     // and whether it began that step
  int frameStep_ = 0;                 // the step of the last frame run
  bool paused_ = false;
  unsigned volume_ = 100;
  bool muted_ = false;
};
