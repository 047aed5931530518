// One capture of the show: the frames the plan keeps are read back while the
// next ones are drawn, handed to the sink in order, and the output is
// completed once the last one is through. Progress and the one line of any
// failure go to standard error.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "host/CapturePlan.h"
#include "host/CaptureProgress.h"
#include "host/CommandLine.h"
#include "host/FrameSink.h"
#include "platform/d3d/Device.h"

class CaptureSession {
 public:
  // The session the options ask for: a PNG folder when --capture names a
  // folder, else a video file through ffmpeg (with the data folder's music,
  // or silent when there is none). Null, with the reason in `error`, when
  // the output cannot be opened.
  static std::unique_ptr<CaptureSession> Open(const CommandLine& options,
                                              std::string& error);
  CaptureSession(const CapturePlan& plan, std::unique_ptr<FrameSink> sink,
                 CaptureProgress progress)
      : plan_(plan), sink_(std::move(sink)), progress_(progress) {}

  // Called after each presented frame with its show clock. False once the
  // capture has every frame it wants, or has failed: the show should end.
  bool AfterFrame(ShowClock clock, IDirect3DDevice8& device);
  // Takes the frames still being read and completes the output; false after
  // a failure.
  bool Finish(IDirect3DDevice8& device);

  const CapturePlan& plan() const { return plan_; }

 private:
  // Hands the oldest frame being read to the sink; false after a failure.
  bool TakeFrame(IDirect3DDevice8& device);
  bool Fail(const std::string& reason);
  double Elapsed() const;

  CapturePlan plan_;
  std::unique_ptr<FrameSink> sink_;
  CaptureProgress progress_;
  std::chrono::steady_clock::time_point start_;
  std::uint64_t frames_ = 0;   // frames drawn so far
  std::uint64_t reading_ = 0;  // reads begun, not yet taken
  std::uint64_t written_ = 0;
  bool done_ = false;
  bool failed_ = false;
};
