// The player's state for the window system's controls.
#include "host/StatusReport.h"

#include <array>

#include "timeline/Schedule.h"

namespace {

// The first show clock of every step the viewer sees, the end picture's
// last.
const std::array<std::uint32_t, kEndPictureStep + 1>& StepStarts() {
  static const auto starts = [] {
    std::array<std::uint32_t, kEndPictureStep + 1> clocks{};
    for (int step = 0; step <= kEndPictureStep; ++step) {
      clocks[step] = StepStartClock(step);
    }
    return clocks;
  }();
  return starts;
}

}  // namespace

void StatusReport::Update(const platform::PlayerState& state) {
  if (reported_ == state) return;
  reported_ = state;
  platform::ShowPlayerState(
      state, platform::ShowOutline{StepStarts(), ShowEndClock()});
}
