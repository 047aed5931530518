// When the player's overlay shows: fully for a second after one of the
// player's keys, then fading out over half a second.
#pragma once

#include <chrono>
#include <optional>

class OverlayFade {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kShown{1000};
  static constexpr std::chrono::milliseconds kFading{500};

  void KeyPressed(TimePoint when) { lastKey_ = when; }
  // 1 for kShown after the last key, then down to 0 over kFading; 0 before
  // any key.
  float Opacity(TimePoint now) const;

 private:
  std::optional<TimePoint> lastKey_;
};
