// Capture frame ranges.
#include "host/CapturePlan.h"

CapturePlan CapturePlan::Of(const CommandLine& options) {
  CapturePlan plan;
  plan.fps = options.fps.value_or(CommandLine::kDefaultCaptureFps);
  plan.from = options.from.value_or(0);
  plan.to = options.to.value_or(ShowEndClock());
  if (options.size) plan.size = *options.size;
  return plan;
}

double CapturePlan::StartSeconds() const {
  return static_cast<double>(FirstFrame()) / fps;
}

// Counted in whole frames, not clocks: at 60 fps, from 50 to 51 keeps frame 30 alone, so 1/60 s
// and not 0.01 s.
double CapturePlan::Seconds() const {
  return static_cast<double>(FrameCount()) / fps;
}
