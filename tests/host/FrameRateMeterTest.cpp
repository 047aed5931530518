// The frame rate frames in between a seek assume: that of the last second of
// play.
#include "host/FrameRateMeter.h"

#include <gtest/gtest.h>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

class FrameRateMeterTest : public testing::Test {
 protected:
  // `count` frames, one every `gap` ms after the last.
  void Frames(int count, double gap) {
    for (int i = 0; i < count; ++i) {
      now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          Milliseconds(gap));
      meter_.FrameShown(now_);
    }
  }
  void Wait(double milliseconds) {
    now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        Milliseconds(milliseconds));
  }

  FrameRateMeter meter_;
  FrameRateMeter::TimePoint now_{};
};

}  // namespace

TEST_F(FrameRateMeterTest, NoRateBeforeTwoFramesInARow) {
  EXPECT_FALSE(meter_.Rate());
  Frames(1, 16);
  EXPECT_FALSE(meter_.Rate());
  meter_.Interrupt();
  Frames(1, 16);
  EXPECT_FALSE(meter_.Rate()) << "the gap across an interruption is no play";
  Frames(1, 20);
  EXPECT_EQ(meter_.Rate(), 50u) << "extrapolated from less than a second";
}

TEST_F(FrameRateMeterTest, CountsTheLastSecondOfPlayOnly) {
  Frames(120, 1000.0 / 60);
  EXPECT_EQ(meter_.Rate(), 60u);
  Frames(30, 1000.0 / 30);
  EXPECT_EQ(meter_.Rate(), 30u) << "the earlier, faster second is gone";
  meter_.Interrupt();  // a pause of ten seconds
  Wait(10000);
  Frames(1, 1000.0 / 30);
  EXPECT_EQ(meter_.Rate(), 30u);
  Frames(1, 3000);  // a frame that took three seconds to load
  EXPECT_EQ(meter_.Rate(), 1u) << "never below one";
}
