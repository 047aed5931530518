// The millisecond timer behind timeGetTime: real time since the process
// started, or, when the settings name a frame rate, a virtual clock that
// moves only when a frame is finished.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
 public:
  // Never 0: callers use 0 to mean "not taken yet".
  static constexpr std::uint32_t kOrigin = 1000;

  std::uint32_t Now() const;
  // Virtual time of frame n is origin + floor(n * 1000 / fps): exact, no drift.
  void FinishFrame() { ++frames_; }

 private:
  std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  std::uint64_t frames_ = 0;
};

Clock& ShowTimer();

}  // namespace platform
