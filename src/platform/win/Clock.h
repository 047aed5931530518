// The millisecond timer behind timeGetTime: real time since the process
// started, or, when the settings name a frame rate, a virtual clock that
// moves only when a frame is finished. A player can stop it, step it at a
// frame rate of its own while it runs frames ahead of real time, and set it
// back to its origin.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

class Clock {
 public:
  // Never 0: callers use 0 to mean "not taken yet".
  static constexpr std::uint32_t kOrigin = 1000;

  std::uint32_t Now() const;
  // What Now() reads once one more frame has finished: exact while the
  // timer moves with frames (a virtual clock, a stepping), Now() otherwise.
  std::uint32_t NowAfterFrame() const;
  // Virtual time of frame n is origin + floor(n * 1000 / fps): exact, no
  // drift. Stepped time likewise, from where the stepping began. Nothing
  // moves while the clock is stopped.
  void FinishFrame();

  // The timer stands still, in real and in virtual time, until Run.
  void Stop();
  // Real time again from where the timer stands (a virtual clock carries on
  // counting frames); ends a stop and a stepping.
  void Run();
  // From where it stands, the timer moves only as frames finish, by 1000 /
  // rate ms each, until Run; ends a stop. A virtual clock keeps its own
  // rate.
  void StepAt(unsigned rate);
  // Back to the origin, as at the start, moving on as before.
  void Restart();

  bool stopped() const { return stopped_; }

 private:
  // The settings name a virtual frame rate.
  bool Virtual() const;
  // The virtual frame rate, or the stepping rate; none for real time.
  std::optional<unsigned> FrameRate() const;

  std::chrono::steady_clock::time_point anchor_ =
      std::chrono::steady_clock::now();  // real time reads base_ here
  std::uint32_t base_ = kOrigin;
  std::uint64_t frames_ = 0;  // finished since base_
  std::optional<unsigned> stepRate_;
  bool stopped_ = false;
};

Clock& ShowTimer();

// With a virtual clock, timeGetTime() advances by exactly 1000/fps ms (in
// whole milliseconds, without drift) each time a frame is finished.
void FinishVirtualFrame();

}  // namespace platform
