// Per-step capture timing.
#include "StepTimingSink.h"

namespace {

// The step showing a clock: the first whose end value the clock does not
// pass (the step changes in the frame after).
int StepAt(ShowClock clock) {
  int step = 0;
  while (step < kQuitStep && clock > ScheduleStep(step).endClock) ++step;
  return step;
}

}  // namespace

bool StepTimingSink::Write(const FrameView& frame, std::string& error) {
  const auto now = std::chrono::steady_clock::now();
  const std::uint64_t n = plan_.FirstFrame() + written_++;
  StepTime& step = steps_[StepAt(static_cast<ShowClock>(n * 100 / plan_.fps))];
  // The time since the previous frame was taken is this frame's: drawing,
  // reading back and, through the pipe's back-pressure, encoding.
  if (written_ > 1)
    step.wallSeconds += std::chrono::duration<double>(now - last_).count();
  ++step.frames;
  last_ = now;
  return !next_ || next_->Write(frame, error);
}

void StepTimingSink::PrintSteps(std::FILE* stream) const {
  std::fprintf(stream, "step  show s   wall s   wall/show   ms/frame\n");
  for (int step = 0; step < kStepCount; ++step) {
    const StepTime& time = steps_[step];
    if (time.frames == 0) continue;
    const double show = static_cast<double>(time.frames) / plan_.fps;
    std::fprintf(stream, "%4d %8.2f %8.2f %10.2f %10.2f\n", step, show,
                 time.wallSeconds, time.wallSeconds / show,
                 1000 * time.wallSeconds / time.frames);
  }
}
