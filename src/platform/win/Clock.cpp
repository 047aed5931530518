// Real and virtual millisecond time.
#include "platform/win/Clock.h"

#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace platform {

std::uint32_t Clock::Now() const {
  const auto fps = CurrentSettings().virtualFps;
  if (fps && *fps > 0) {
    return kOrigin + static_cast<std::uint32_t>(frames_ * 1000 / *fps);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return kOrigin +
         static_cast<std::uint32_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(elapsed)
                 .count());
}

Clock& ShowTimer() {
  static Clock clock;
  return clock;
}

}  // namespace platform

DWORD timeGetTime() { return platform::ShowTimer().Now(); }
