// The player: keys, seeks, the music kept in step and the overlay.
#include "host/ShowPlayer.h"

#include <algorithm>

#include "host/PlayerOverlayPicture.h"
#include "host/WinMain.h"
#include "platform/win/Clock.h"
#include "platform/win/PlayerControls.h"
#include "platform/win/WindowSystem.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr ShowClock kSeekStep = 1000;  // Left and Right: ten seconds
constexpr unsigned kVolumeStep = 10;   // Up and Down, in percent
constexpr unsigned kFullVolume = 100;
constexpr std::chrono::milliseconds kProgressEvery{100};
// A paused pass waits this long for input while the overlay shows, its
// fade drawn pass by pass (and else kIdlePass).
constexpr std::chrono::milliseconds kPausedPass{10};

double Seconds(ShowClock clock) { return clock / 100.0; }

bool IsKey(const MSG& message) {
  return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

bool IsControl(const MSG& message) {
  return message.message == platform::kSeekMessage ||
         message.message == platform::kVolumeMessage;
}

// A key message of a key already held down (the window system's repeat).
bool Repeated(const MSG& message) {
  return ((message.lParam >> 16) & KF_REPEAT) != 0;
}

bool AltHeld(const MSG& message) {
  return ((message.lParam >> 16) & KF_ALTDOWN) != 0;
}

}  // namespace

ShowPlayer::ShowPlayer(Host& host, const Settings& settings,
                       FrameHook afterFrame, MessageSource messages)
    : host_(host),
      settings_(settings),
      afterFrame_(std::move(afterFrame)),
      messages_(std::move(messages)),
      director_(host.show),
      volume_(settings.volume.value_or(kFullVolume)),
      muted_(settings.mute) {}

void ShowPlayer::StartMusic() {
  if (!host_.music) return;
  if (settings_.volume || settings_.mute) SetVolume(volume_, muted_);
  host_.music->Play();
}

void ShowPlayer::Handle(const MSG& message) {
  if (IsKey(message)) ApplyKey(message);
  if (IsControl(message)) ApplyControl(message);
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// A held key repeats only what can be done again and again: the volume, and
// seeks at the held pace. Pausing, muting, the screen switch and Home act
// once a press.
void ShowPlayer::ApplyKey(const MSG& message) {
  const bool repeated = Repeated(message);
  if (message.message == WM_SYSKEYDOWN) {
    if (!AltHeld(message) || message.wParam != VK_RETURN || repeated) return;
    ToggleFullScreen();
    fade_.KeyPressed(SteadyClock::now());
    return;
  }
  switch (message.wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
      if (repeated && lastSeekKey_ &&
          message.time - *lastSeekKey_ < kHeldSeekKeyEvery) {
        return;
      }
      lastSeekKey_ = message.time;
      ApplySeekKey(message.wParam);
      break;
    case VK_UP:
      SetVolume(std::min(volume_ + kVolumeStep, kFullVolume), false);
      break;
    case VK_DOWN:
      SetVolume(volume_ > kVolumeStep ? volume_ - kVolumeStep : 0, false);
      break;
    case VK_SPACE:
    case VK_HOME:
    case 'M':
    case 'F':
      if (repeated) return;
      if (message.wParam == VK_SPACE) TogglePause();
      if (message.wParam == VK_HOME) SeekTo(0);
      if (message.wParam == 'M') SetVolume(volume_, !muted_);
      if (message.wParam == 'F') ToggleFullScreen();
      break;
    default:
      return;
  }
  fade_.KeyPressed(SteadyClock::now());
}

// The seeks and volumes of the window system's own controls act as keys do.
void ShowPlayer::ApplyControl(const MSG& message) {
  if (message.message == platform::kSeekMessage) {
    SeekTo(static_cast<ShowClock>(
        std::min<WPARAM>(message.wParam, ShowEndClock())));
  } else {
    SetVolume(
        static_cast<unsigned>(std::min<WPARAM>(message.wParam, kFullVolume)),
        false);
  }
  fade_.KeyPressed(SteadyClock::now());
}

void ShowPlayer::ApplySeekKey(WPARAM key) {
  const ShowClock clock = Heading().clock;
  const int step = HeadingStep();
  if (key == VK_LEFT) SeekTo(clock > kSeekStep ? clock - kSeekStep : 0);
  if (key == VK_RIGHT) SeekTo(clock + kSeekStep);
  if (key == VK_PRIOR) GoToStep(std::max(step - 1, 0));
  if (key == VK_NEXT && step < kEndPictureStep) GoToStep(step + 1);
}

ShowPlayer::Target ShowPlayer::Heading() const {
  if (seeking_) return *seeking_;
  return Target{director_.showClock(), shownStep_};
}

int ShowPlayer::HeadingStep() const {
  const Target heading = Heading();
  return heading.step ? *heading.step : StepAtClock(heading.clock);
}

void ShowPlayer::Pass() {
  if (settings_.loop && host_.show.showState == kQuitStep) SeekTo(0);
  UpdateOverlay();
  if (paused_ && !seeking_) {
    ShowHeldFrame();
    ReportState();
    return;
  }
  shownStep_ = host_.show.showState;
  shownFirstOfStep_ = RunFrame();
  presentOwed_ = false;
  meter_.FrameShown(SteadyClock::now());
  if (seeking_) FinishSeek();
  afterFrame_(director_.showClock(), true);
  ReportState();
}

void ShowPlayer::SeekTo(ShowClock clock) {
  Seek(Target{std::min(clock, ShowEndClock()), std::nullopt});
}

void ShowPlayer::GoToStep(int step) {
  Seek(Target{StepStartClock(step), step});
}

void ShowPlayer::Seek(const Target& target, bool evenToTheShownFrame) {
  if (runningHidden_) {
    seeking_ = target;  // the seek under way goes there instead
    ReportState();
    return;
  }
  // A seek while a landing is owed carries on from where that one stopped.
  const bool landingOwed = seeking_.has_value();
  if (!landingOwed && !evenToTheShownFrame && LandsOnShownFrame(target)) {
    return;
  }
  if (!landingOwed) BeginSeek();
  seeking_ = target;
  ReportState();
  RunSeek();
}

// A step's first frame is shown, or a clock target's frame: the one with
// its clock, or the last before the show's end when it lies past that.
bool ShowPlayer::LandsOnShownFrame(const Target& target) const {
  if (!director_.started()) return false;
  if (target.step) return *target.step == shownStep_ && shownFirstOfStep_;
  const ShowClock shown = director_.showClock();
  return target.clock == shown ||
         (target.clock > shown && director_.NextClock() > ShowEndClock());
}

// From here to the landing frame, which the next pass shows, the timer
// steps at the rate of play and the music waits.
void ShowPlayer::BeginSeek() {
  platform::ShowTimer().StepAt(HiddenFrameRate());
  meter_.Interrupt();
  if (host_.music) host_.music->Pause();
}

void ShowPlayer::RunSeek() {
  runningHidden_ = true;
  seekBegan_ = progressShown_ = SteadyClock::now();
  inputTaken_ = {};
  platform::Presentation& presentation =
      platform::PresentationOf(*host_.device);
  presentation.HideFrames(true);
  for (;;) {
    const Target target = *seeking_;
    if (Passed(target)) RestartShow();
    legFrom_ = director_.NextClock();
    RunHidden(target);
    if (quitWaiting_ || *seeking_ == target ||
        host_.show.showState == kQuitStep) {
      break;
    }
  }
  presentation.HideFrames(false);
  runningHidden_ = false;
}

// Whether the show has run past the target: it must start again.
bool ShowPlayer::Passed(const Target& target) const {
  if (!director_.started()) return false;
  if (target.step) return host_.show.showState >= *target.step;
  return director_.showClock() >= target.clock;
}

// The next frame is the landing: the first at or past the target, or, for a
// clock, the last one before the show's end.
bool ShowPlayer::Arrived(const Target& target) const {
  if (target.step) return host_.show.showState >= *target.step;
  if (director_.NextClock() >= target.clock) return true;
  const DWORD afterNext = platform::ShowTimer().NowAfterFrame();
  return director_.started() && director_.ClockAt(afterNext) > ShowEndClock();
}

void ShowPlayer::RunHidden(const Target& target) {
  while (!Arrived(target) && host_.show.showState != kQuitStep) {
    RunFrame();
    afterFrame_(director_.showClock(), false);
    TakeInputDuringSeek();
    if (quitWaiting_ || *seeking_ != target) return;
    ShowSeekProgress(target);
  }
}

// Every message waiting, now and then: keys act at once (a seek key moves
// the target); a quit is left in the queue for the loop and ends the seek.
void ShowPlayer::TakeInputDuringSeek() {
  const auto now = SteadyClock::now();
  if (now - inputTaken_ < kSeekInputEvery) return;
  inputTaken_ = now;
  MSG message{};
  while (messages_(&message, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) {
      quitWaiting_ = true;
      return;
    }
    messages_(&message, PM_REMOVE);
    Handle(message);
  }
}

// Over the held frame, once the seek has taken kQuietSeek, and then now and
// again.
void ShowPlayer::ShowSeekProgress(const Target& target) {
  const auto now = SteadyClock::now();
  if (now - seekBegan_ < kQuietSeek || now - progressShown_ < kProgressEvery) {
    return;
  }
  progressShown_ = now;
  const ShowClock at = director_.NextClock();
  const float progress = target.clock > legFrom_
                             ? static_cast<float>(at - legFrom_) /
                                   static_cast<float>(target.clock - legFrom_)
                             : 1.0f;
  const PlayerOverlay overlay = SeekOverlay(target.clock, progress);
  ShowOverlay(&overlay);
  platform::Presentation& presentation =
      platform::PresentationOf(*host_.device);
  presentation.HideFrames(false);
  host_.device->Present(nullptr, nullptr, nullptr, nullptr);
  presentation.HideFrames(true);
}

bool ShowPlayer::RunFrame() {
  const int step = host_.show.showState;
  const bool firstOfStep = !director_.started() || step != frameStep_;
  frameStep_ = step;
  director_.Frame();
  platform::FinishVirtualFrame();
  return firstOfStep;
}

void ShowPlayer::FinishSeek() {
  seeking_.reset();
  quitWaiting_ = false;
  platform::Clock& timer = platform::ShowTimer();
  if (paused_) {
    timer.Stop();
  } else {
    timer.Run();
  }
  if (!host_.music) return;
  host_.music->Seek(Seconds(director_.NextClock()));
  if (!paused_) host_.music->Resume();
}

// The show as at its start, with the timer at its origin.
void ShowPlayer::RestartShow() {
  platform::ShowTimer().Restart();
  ResetShow(host_);
  director_.Restart();
  shownStep_ = 0;
}

// During a seek only the choice changes; the landing applies it.
void ShowPlayer::TogglePause() {
  paused_ = !paused_;
  if (seeking_) return;
  platform::Clock& timer = platform::ShowTimer();
  meter_.Interrupt();
  if (paused_) {
    timer.Stop();
    presentOwed_ = true;
    if (host_.music) host_.music->Pause();
  } else {
    timer.Run();
    if (host_.music) host_.music->Resume();
  }
}

void ShowPlayer::SetVolume(unsigned volume, bool muted) {
  volume_ = volume;
  muted_ = muted;
  if (host_.music) {
    host_.music->SetVolume(muted_ ? 0.0f
                                  : static_cast<float>(volume_) / kFullVolume);
  }
}

void ShowPlayer::ToggleFullScreen() {
  host_.fullscreen = !host_.fullscreen;
  presentOwed_ = true;
  SetWindowLongA(host_.mainWindow, GWL_STYLE,
                 static_cast<LONG>(ShowWindowStyle(host_.fullscreen)));
}

void ShowPlayer::UpdateOverlay() {
  const float opacity = fade_.Opacity(SteadyClock::now());
  if (opacity <= 0.0f) {
    ShowOverlay(nullptr);
    return;
  }
  const PlayerPosition position{director_.showClock(), shownStep_, paused_,
                                volume_, muted_};
  const PlayerOverlay overlay{PositionLines(position), opacity, std::nullopt};
  ShowOverlay(&overlay);
}

void ShowPlayer::ShowOverlay(const PlayerOverlay* overlay) {
  const bool same = overlay ? overlay_ == *overlay : !overlay_;
  if (same) return;
  platform::Presentation& presentation =
      platform::PresentationOf(*host_.device);
  if (overlay) {
    // A fade changes only the opacity: the text's picture is drawn again
    // only when its lines or its progress bar change.
    const bool samePicture = overlay_ && overlay_->lines == overlay->lines &&
                             overlay_->progress == overlay->progress;
    if (samePicture) {
      screen_.opacity = overlay->opacity;
    } else {
      screen_ = ScreenOverlayOf(*overlay);
    }
    presentation.SetOverlay(&screen_);
  } else {
    presentation.SetOverlay(nullptr);
  }
  overlay_ = overlay ? std::optional(*overlay) : std::nullopt;
  presentOwed_ = true;
}

void ShowPlayer::ShowHeldFrame() {
  const platform::Presentation& presentation =
      platform::PresentationOf(*host_.device);
  // A held picture lost with its graphics context is drawn again, as a run
  // from the start draws it; the next pass shows it.
  if (presentation.pictureLost()) {
    Seek(Target{director_.showClock(), std::nullopt}, true);
    return;
  }
  if (presentOwed_ || presentation.windowStale()) {
    host_.device->Present(nullptr, nullptr, nullptr, nullptr);
    presentOwed_ = false;
  }
  platform::WaitForInput(overlay_ ? kPausedPass : kIdlePass);
}

void ShowPlayer::ReportState() {
  report_.Update(
      platform::PlayerState{Heading().clock, paused_, volume_, muted_});
}

unsigned ShowPlayer::HiddenFrameRate() const {
  return meter_.Rate().value_or(kAssumedFrameRate);
}
