// The capture's progress on standard error: percent, frames, frames per
// second and time left. On a terminal one line is rewritten in place; to a
// file or pipe a plain line goes out at every 5 % step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CaptureProgress {
 public:
  CaptureProgress(std::FILE* stream, bool terminal, std::uint64_t totalFrames)
      : stream_(stream), terminal_(terminal), total_(totalFrames) {}

  // `done` of the total frames are through after `seconds` of wall time.
  // A second report of the same count writes nothing.
  void Update(std::uint64_t done, double seconds);
  // Ends a line left open in place, so that other lines can follow.
  void EndLine();

  // The text of one report.
  static std::string Line(std::uint64_t done, std::uint64_t total,
                          double seconds);

 private:
  std::FILE* stream_;
  bool terminal_;
  std::uint64_t total_;
  int lastStep_ = -1;        // last 5 % step written as a plain line
  double lastSeconds_ = -1;  // when the line in place was last rewritten
  bool lineOpen_ = false;
  std::uint64_t reported_ = 0;  // frames of the last report
};
