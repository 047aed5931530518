// Frames per second of play.
#include "host/FrameRateMeter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWindow = 1000;  // milliseconds of play measured

}  // namespace

void FrameRateMeter::FrameShown(TimePoint when) {
  if (last_) {
    const double gap =
        std::chrono::duration<double, std::milli>(when - *last_).count();
    gaps_.push_back(gap);
    total_ += gap;
    // Keep the gaps that end within the window: drop the oldest while the
    // others still span it.
    while (gaps_.size() > 1 && total_ - gaps_.front() >= kWindow) {
      total_ -= gaps_.front();
      gaps_.pop_front();
    }
  }
  last_ = when;
}

std::optional<unsigned> FrameRateMeter::Rate() const {
  if (gaps_.empty() || !(total_ > 0)) return std::nullopt;
  const double rate = static_cast<double>(gaps_.size()) * kWindow / total_;
  return static_cast<unsigned>(std::max(1.0, std::round(rate)));
}
