// The capture's progress line.
#include "host/CaptureProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Runs a capture of `total` frames at 10 frames/s through a progress report
// and returns what it wrote.
std::string Report(bool terminal, std::uint64_t total) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);
  CaptureProgress progress(stream, terminal, total);
  for (std::uint64_t done = 1; done <= total; ++done) {
    progress.Update(done, done / 10.0);
  }
  progress.Update(total, total / 10.0 + 1);  // the end, said again
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

}  // namespace

TEST(CaptureProgress, LineSaysPercentFramesRateAndTimeLeft) {
  EXPECT_EQ(CaptureProgress::Line(50, 200, 5.0),
            "capture:  25% 50/200 frames, 10.0 frames/s, 0:15 left");
  EXPECT_EQ(CaptureProgress::Line(0, 22800, 0.0),
            "capture:   0% 0/22800 frames, 0.0 frames/s, -:-- left");
  EXPECT_EQ(CaptureProgress::Line(2280, 22800, 60.0),
            "capture:  10% 2280/22800 frames, 38.0 frames/s, 9:00 left");
}

TEST(CaptureProgress, PlainLinesAtEveryFivePercent) {
  const std::string text = Report(false, 1000);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);  // 0 % .. 100 %
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("capture:   5% 50/1000"), std::string::npos) << text;
  EXPECT_NE(text.find("capture: 100% 1000/1000"), std::string::npos) << text;
}

TEST(CaptureProgress, TerminalLineIsRewrittenInPlaceAndEndedOnce) {
  const std::string text = Report(true, 100);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_GT(std::count(text.begin(), text.end(), '\r'), 10);
  // At most five rewrites per second of the run's ten.
  EXPECT_LE(std::count(text.begin(), text.end(), '\r'), 51);
  EXPECT_NE(text.find("100/100"), std::string::npos);
}
