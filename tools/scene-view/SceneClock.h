// The viewer's clock: scene time in the scene's unit (hundredths of a
// second), driven by elapsed milliseconds, which the user can pause, move
// and reset. Time never goes below 0.
#pragma once

#include <cstdint>

class SceneClock {
 public:
  static constexpr int kUnitsPerSecond = 100;
  // The largest time the clock reaches; scene times are 32-bit integers.
  static constexpr std::int64_t kLastTime = 0x7FFFFFFF;

  explicit SceneClock(int startTime = 0);

  // Moves on by the elapsed wall time unless paused.
  void Advance(std::uint32_t elapsedMilliseconds);
  void TogglePause() { paused_ = !paused_; }
  // Moves by that many units, forwards or back, stopping at 0.
  void Seek(int units);
  void Restart();

  int time() const;
  bool paused() const { return paused_; }

 private:
  void SetMilliseconds(std::int64_t milliseconds);

  std::int64_t milliseconds_ = 0;  // kept finer than a unit, so no drift
  bool paused_ = false;
};
