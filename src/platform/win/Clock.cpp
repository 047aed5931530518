// Real and virtual millisecond time.
#include "platform/win/Clock.h"

#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace platform {

// A rate of 0 counts as none, which also keeps it from being a divisor in Now.
bool Clock::Virtual() const {
  const auto fps = CurrentSettings().virtualFps;
  return fps && *fps > 0;
}

std::optional<unsigned> Clock::FrameRate() const {
  return Virtual() ? CurrentSettings().virtualFps : stepRate_;
}

std::uint32_t Clock::Now() const {
  if (const auto rate = FrameRate()) {
    // Computed from the whole frame count, so rounding does not add up: at 60 frames a second the
    // frames fall at 16, 33 and 50 ms.
    return base_ + static_cast<std::uint32_t>(frames_ * 1000 / *rate);
  }
  if (stopped_) return base_;
  const auto elapsed = std::chrono::steady_clock::now() - anchor_;
  return base_ +
         static_cast<std::uint32_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(elapsed)
                 .count());
}

std::uint32_t Clock::NowAfterFrame() const {
  const auto rate = FrameRate();
  // A stopped clock counts no frame in FinishFrame, so the next frame has the same time.
  if (!rate || stopped_) return Now();
  return base_ + static_cast<std::uint32_t>((frames_ + 1) * 1000 / *rate);
}

void Clock::FinishFrame() {
  if (!stopped_) ++frames_;
}

void Clock::Stop() {
  // The time must be taken before stopped_ is set, because Now then returns the old base_. Counted
  // time needs no copy: its frames just stop.
  if (!FrameRate()) base_ = Now();
  stopped_ = true;
}

// Real and stepped time go on from the value they reached; virtual time goes
// on counting its frames, so that it stays exact.
void Clock::Run() {
  if (!Virtual()) {
    // Now still needs the old frames_ and stepRate_, so it is read before they change: base 1000
    // and 30 frames at 60 give 1500.
    base_ = Now();
    frames_ = 0;
  }
  stepRate_.reset();
  anchor_ = std::chrono::steady_clock::now();
  stopped_ = false;
}

void Clock::StepAt(unsigned rate) {
  if (!Virtual()) {
    base_ = Now();
    frames_ = 0;
    stepRate_ = rate;
  }
  stopped_ = false;
}

// A stopped clock stays stopped, now at kOrigin, and a step rate stays in force.
void Clock::Restart() {
  base_ = kOrigin;
  frames_ = 0;
  anchor_ = std::chrono::steady_clock::now();
}

Clock& ShowTimer() {
  static Clock clock;
  return clock;
}

void FinishVirtualFrame() { ShowTimer().FinishFrame(); }

}  // namespace platform

DWORD timeGetTime() { return platform::ShowTimer().Now(); }

DWORD GetTickCount() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start)
          .count());
}
