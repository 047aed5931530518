// A frame sink that notes the wall time each step of the schedule takes
// and passes the frames on to another sink (or drops them).
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

#include "host/CapturePlan.h"
#include "host/FrameSink.h"

class StepTimingSink final : public FrameSink {
 public:
  StepTimingSink(const CapturePlan& plan, std::unique_ptr<FrameSink> next)
      : plan_(plan), next_(std::move(next)) {}

  bool Write(const FrameView& frame, std::string& error) override;
  bool Commit(std::string& error) override {
    return !next_ || next_->Commit(error);
  }
  std::string Name() const override {
    return next_ ? next_->Name() : "nowhere";
  }

  // Wall time over show time, and per frame, for every step the capture
  // went through.
  void PrintSteps(std::FILE* stream) const;

 private:
  struct StepTime {
    double wallSeconds = 0;
    unsigned frames = 0;
  };

  CapturePlan plan_;
  std::unique_ptr<FrameSink> next_;
  std::array<StepTime, kStepCount> steps_{};
  std::uint64_t written_ = 0;
  std::chrono::steady_clock::time_point last_{};
};
