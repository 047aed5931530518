// Scene time kept in milliseconds.
#include "scene-view/SceneClock.h"

#include <algorithm>

namespace {

// 1000 / 100 gives 10 ms per unit; the division is exact only while kUnitsPerSecond divides 1000.
constexpr std::int64_t kMillisecondsPerUnit =
    1000 / SceneClock::kUnitsPerSecond;

}  // namespace

SceneClock::SceneClock(int startTime) {
  SetMilliseconds(std::int64_t{startTime} * kMillisecondsPerUnit);
}

void SceneClock::Advance(std::uint32_t elapsedMilliseconds) {
  if (!paused_) SetMilliseconds(milliseconds_ + elapsedMilliseconds);
}

void SceneClock::Seek(int units) {
  SetMilliseconds(milliseconds_ + std::int64_t{units} * kMillisecondsPerUnit);
}

void SceneClock::Restart() { SetMilliseconds(0); }

int SceneClock::time() const {
  // Rounds down to a whole unit: 12345 ms gives 1234, and the 5 ms stay in milliseconds_ for the
  // next Advance.
  return static_cast<int>(milliseconds_ / kMillisecondsPerUnit);
}

void SceneClock::SetMilliseconds(std::int64_t milliseconds) {
  // The upper bound keeps the quotient in time() within an int.
  milliseconds_ = std::clamp<std::int64_t>(milliseconds, 0,
                                           kLastTime * kMillisecondsPerUnit);
}
