// Capture progress lines.
#include "host/CaptureProgress.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPercentPerLine = 5;
// A line in place is rewritten at most this often (seconds).
constexpr double kRewriteInterval = 0.2;

// Rounds before splitting, so 59.6 gives 1:00 and not 0:60. Minutes are not carried into hours:
// 3725 gives 62:05.
std::string Clock(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string CaptureProgress::Line(std::uint64_t done, std::uint64_t total,
                                  double seconds) {
  const unsigned percent =
      total == 0 ? 100 : static_cast<unsigned>(done * 100 / total);
  const double rate = seconds > 0 ? done / seconds : 0;
  // The min keeps the unsigned difference from wrapping when done exceeds total.
  const std::string left =
      rate > 0 ? Clock((total - std::min(done, total)) / rate) : "-:--";
  char text[160];
  std::snprintf(text, sizeof text,
                "capture: %3u%% %llu/%llu frames, %.1f frames/s, %s left",
                percent, static_cast<unsigned long long>(done),
                static_cast<unsigned long long>(total), rate, left.c_str());
  return text;
}

void CaptureProgress::Update(std::uint64_t done, double seconds) {
  // reported_ starts at 0, so a first report of 0 frames writes nothing either.
  if (done == reported_) return;
  reported_ = done;
  const bool last = done >= total_;
  if (terminal_) {
    // The last report skips the interval test, so the line cannot stop short of the final count.
    if (!last && seconds - lastSeconds_ < kRewriteInterval) return;
    lastSeconds_ = seconds;
    // Goes back to the first column and, after the text, clears what a longer earlier line left
    // behind.
    std::fprintf(stream_, "\r%s\033[K", Line(done, total_, seconds).c_str());
    lineOpen_ = true;
    if (last) EndLine();
  } else {
    // For 7 of 60 frames, 700 / 60 is 11 and 11 / 5 is step 2.
    const int step =
        total_ == 0 ? 100 / kPercentPerLine
                    : static_cast<int>(done * 100 / total_ / kPercentPerLine);
    if (step == lastStep_) return;
    lastStep_ = step;
    std::fprintf(stream_, "%s\n", Line(done, total_, seconds).c_str());
  }
  std::fflush(stream_);
}

void CaptureProgress::EndLine() {
  if (!lineOpen_) return;
  std::fputs("\n", stream_);
  std::fflush(stream_);
  lineOpen_ = false;
}
