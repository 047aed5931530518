// The player: keys, seeks, the music kept in step and the overlay.
#include "host/ShowPlayer.h"

#include <algorithm>
#include <thread>

#include "host/WinMain.h"
#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr ShowClock kSeekStep = 1000;  // Left and Right: ten seconds
constexpr unsigned kVolumeStep = 10;   // Up and Down, in percent
constexpr unsigned kFullVolume = 100;
constexpr std::chrono::milliseconds kProgressEvery{100};
constexpr std::chrono::milliseconds kPausedPass{10};

// The show clock of the last frame of the show.
ShowClock ShowEnd() { return ScheduleStep(kEndPictureStep).endClock; }

// The first show clock of a step: its first frame follows the one past the
// previous step's end.
ShowClock StepStart(int step) {
  return step == 0 ? 0 : ScheduleStep(step - 1).endClock + 1;
}

double Seconds(ShowClock clock) { return clock / 100.0; }

}  // namespace

ShowPlayer::ShowPlayer(Host& host, const Settings& settings,
                       FrameHook afterFrame)
    : host_(host),
      settings_(settings),
      afterFrame_(std::move(afterFrame)),
      director_(host.show),
      volume_(settings.volume.value_or(kFullVolume)),
      muted_(settings.mute) {}

void ShowPlayer::StartMusic() {
  if (!host_.music) return;
  if (settings_.volume || settings_.mute) SetVolume(volume_, muted_);
  host_.music->Play();
}

void ShowPlayer::ApplyKey(const MSG& message) {
  if (message.message == WM_SYSKEYDOWN) {
    const bool alt = ((message.lParam >> 16) & KF_ALTDOWN) != 0;
    if (!alt || message.wParam != VK_RETURN) return;
    ToggleFullScreen();
  } else if (message.message == WM_KEYDOWN) {
    const ShowClock clock = director_.showClock();
    switch (message.wParam) {
      case VK_SPACE:
        TogglePause();
        break;
      case VK_LEFT:
        SeekTo(clock > kSeekStep ? clock - kSeekStep : 0);
        break;
      case VK_RIGHT:
        SeekTo(std::min(clock + kSeekStep, ShowEnd()));
        break;
      case VK_PRIOR:
        GoToStep(std::max(shownStep_ - 1, 0));
        break;
      case VK_NEXT:
        if (shownStep_ < kEndPictureStep) GoToStep(shownStep_ + 1);
        break;
      case VK_HOME:
        SeekTo(0);
        break;
      case VK_UP:
        SetVolume(std::min(volume_ + kVolumeStep, kFullVolume), false);
        break;
      case VK_DOWN:
        SetVolume(volume_ > kVolumeStep ? volume_ - kVolumeStep : 0, false);
        break;
      case 'M':
        SetVolume(volume_, !muted_);
        break;
      case 'F':
        ToggleFullScreen();
        break;
      default:
        return;
    }
  } else {
    return;
  }
  fade_.KeyPressed(SteadyClock::now());
}

void ShowPlayer::Pass() {
  if (settings_.loop && host_.show.showState == kQuitStep) SeekTo(0);
  UpdateOverlay();
  if (paused_ && !landingOwed_) {
    ShowHeldFrame();
    return;
  }
  // Paused, the target of a seek is still shown and its frame finished, so
  // that the frames after it are those of a run from the start.
  platform::Clock& timer = platform::ShowTimer();
  if (paused_) timer.Run();
  shownStep_ = host_.show.showState;
  director_.Frame();
  platform::FinishVirtualFrame();
  meter_.FrameShown(SteadyClock::now());
  if (paused_) timer.Stop();
  landingOwed_ = false;
  afterFrame_(director_.showClock(), true);
}

void ShowPlayer::SeekTo(ShowClock clock) {
  Seek(Target{std::min(clock, ShowEnd()), std::nullopt});
}

void ShowPlayer::GoToStep(int step) { Seek(Target{StepStart(step), step}); }

void ShowPlayer::Seek(const Target& target) {
  const unsigned rate = HiddenFrameRate();
  meter_.Interrupt();
  const bool ahead = target.step ? *target.step > shownStep_
                                 : target.clock >= director_.NextClock();
  if (!ahead) RestartShow();
  platform::Clock& timer = platform::ShowTimer();
  timer.StepAt(rate);
  RunHidden(target);
  timer.Run();
  landingOwed_ = true;
  if (host_.music) {
    host_.music->Seek(Seconds(director_.NextClock()));
    if (!paused_) host_.music->Resume();
  }
}

bool ShowPlayer::Arrived(const Target& target) const {
  if (target.step) return host_.show.showState >= *target.step;
  return director_.NextClock() >= target.clock;
}

// The frames before the target, drawn nowhere; the music waits.
void ShowPlayer::RunHidden(const Target& target) {
  IDirect3DDevice8& device = *host_.device;
  if (host_.music) host_.music->Pause();
  seekBegan_ = progressShown_ = SteadyClock::now();
  const ShowClock from = director_.NextClock();
  device.SetDrawing(false);
  while (!Arrived(target) && host_.show.showState != kQuitStep) {
    director_.Frame();
    platform::FinishVirtualFrame();
    afterFrame_(director_.showClock(), false);
    ShowSeekProgress(from, target);
  }
  device.SetDrawing(true);
}

// Over the held frame, once the seek has taken kQuietSeek, and then now and
// again.
void ShowPlayer::ShowSeekProgress(ShowClock from, const Target& target) {
  const auto now = SteadyClock::now();
  if (now - seekBegan_ < kQuietSeek || now - progressShown_ < kProgressEvery) {
    return;
  }
  progressShown_ = now;
  const ShowClock at = director_.NextClock();
  const float progress = target.clock > from
                             ? static_cast<float>(at - from) /
                                   static_cast<float>(target.clock - from)
                             : 1.0f;
  const ScreenOverlay overlay = SeekOverlay(target.clock, progress);
  ShowOverlay(&overlay);
  IDirect3DDevice8& device = *host_.device;
  device.SetDrawing(true);
  device.Present(nullptr, nullptr, nullptr, nullptr);
  device.SetDrawing(false);
}

// The show as at its start, with the timer at its origin.
void ShowPlayer::RestartShow() {
  platform::ShowTimer().Restart();
  ResetShow(host_);
  director_.Restart();
  shownStep_ = 0;
}

void ShowPlayer::TogglePause() {
  paused_ = !paused_;
  platform::Clock& timer = platform::ShowTimer();
  if (paused_) {
    timer.Stop();
    meter_.Interrupt();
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
  const ScreenOverlay overlay{PositionLines(position), opacity, std::nullopt};
  ShowOverlay(&overlay);
}

void ShowPlayer::ShowOverlay(const ScreenOverlay* overlay) {
  const bool same = overlay ? overlay_ == *overlay : !overlay_;
  if (same) return;
  host_.device->SetOverlay(overlay);
  overlay_ = overlay ? std::optional(*overlay) : std::nullopt;
}

void ShowPlayer::ShowHeldFrame() {
  host_.device->Present(nullptr, nullptr, nullptr, nullptr);
  std::this_thread::sleep_for(kPausedPass);
}

unsigned ShowPlayer::HiddenFrameRate() const {
  return meter_.Rate().value_or(kAssumedFrameRate);
}
