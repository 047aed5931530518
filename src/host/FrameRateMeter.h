// The frame rate of the last second of play: how many frames were shown in
// the last 1000 ms of play time, pauses and seeks left out. Frames that a
// seek runs on the way to its target assume this rate, as a run from the
// start at the same pace would have shown them.
#pragma once

#include <chrono>
#include <deque>
#include <optional>

class FrameRateMeter {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // A frame was shown at `when`.
  void FrameShown(TimePoint when);
  // Play stopped (a pause or a seek): the time until the next frame shown
  // is not play time.
  void Interrupt() { last_.reset(); }

  // Frames per second over the last second of play, extrapolated while
  // there has been less; at least 1. None before two frames in a row.
  std::optional<unsigned> Rate() const;

 private:
  std::deque<double> gaps_;  // milliseconds between frames, oldest first
  double total_ = 0;         // their sum
  std::optional<TimePoint> last_;
};
