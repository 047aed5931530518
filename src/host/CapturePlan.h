// Which frames of a virtual-clock run a capture keeps, and where the music
// is cut to go with them.
#pragma once

#include <cstdint>

#include "host/CommandLine.h"
#include "platform/d3d/DeviceState.h"
#include "timeline/Schedule.h"

// Frame n of a run at `fps` frames per second shows the show clock
// floor(n * 100 / fps) (the timer advances floor(n * 1000 / fps) ms). The
// capture keeps the frames whose clock lies in [from, to).
struct CapturePlan {
  unsigned fps = CommandLine::kDefaultCaptureFps;
  ShowClock from = 0;
  ShowClock to = 0;
  // The size of every frame (--size, or the show's own).
  platform::FrameSize size{kFrameWidth, kFrameHeight};

  // The plan of parsed capture options (fps, --from, --to).
  static CapturePlan Of(const CommandLine& options);

  bool Keeps(ShowClock clock) const { return clock >= from && clock < to; }
  // The first kept frame and the first frame past the capture.
  std::uint64_t FirstFrame() const { return FirstFrameAt(from); }
  std::uint64_t EndFrame() const { return FirstFrameAt(to); }
  std::uint64_t FrameCount() const { return EndFrame() - FirstFrame(); }
  // Where the kept frames start in the show, and how long they last, in
  // seconds: the music is cut to exactly this.
  double StartSeconds() const;
  double Seconds() const;

 private:
  // The smallest n with floor(n * 100 / fps) >= clock.
  std::uint64_t FirstFrameAt(ShowClock clock) const {
    return (std::uint64_t{clock} * fps + 99) / 100;
  }
};
