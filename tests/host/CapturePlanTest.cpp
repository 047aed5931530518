// Which frames a capture keeps, and the music cut that goes with them.
#include "host/CapturePlan.h"

#include <gtest/gtest.h>

namespace {

// The show clock of frame n of a virtual-clock run: the timer moves
// floor(n * 1000 / fps) ms, the clock counts hundredths of that.
ShowClock ClockOfFrame(std::uint64_t n, unsigned fps) {
  return static_cast<ShowClock>(n * 1000 / fps / 10);
}

}  // namespace

TEST(CapturePlan, FrameRangeIsExactlyTheFramesWhoseClockIsKept) {
  for (unsigned fps : {1u, 7u, 24u, 25u, 30u, 60u, 144u, 1000u}) {
    for (auto [from, to] : {std::pair<ShowClock, ShowClock>{0, 500},
                            {3, 4},
                            {1001, 1377},
                            {37990, 38000}}) {
      const CapturePlan plan{fps, from, to};
      std::uint64_t kept = 0;
      for (std::uint64_t n = 0; ClockOfFrame(n, fps) <= to; ++n) {
        const bool inRange = n >= plan.FirstFrame() && n < plan.EndFrame();
        ASSERT_EQ(plan.Keeps(ClockOfFrame(n, fps)), inRange)
            << "fps " << fps << " frame " << n << " from " << from;
        kept += inRange;
      }
      EXPECT_EQ(plan.FrameCount(), kept) << fps;
    }
  }
}

TEST(CapturePlan, MusicCutMatchesTheKeptFrames) {
  // At 60 fps the clocks 1000..1999 are frames 600..1199: 10 s from 10 s.
  const CapturePlan plan{60, 1000, 2000};
  EXPECT_DOUBLE_EQ(plan.StartSeconds(), 10.0);
  EXPECT_DOUBLE_EQ(plan.Seconds(), 10.0);
  // At 7 fps the first kept frame (clock 1001) is frame 71, shown at 71/7 s.
  const CapturePlan odd{7, 1001, 1377};
  EXPECT_EQ(odd.FirstFrame(), 71u);
  EXPECT_DOUBLE_EQ(odd.StartSeconds(), 71.0 / 7);
  EXPECT_DOUBLE_EQ(odd.Seconds(), (odd.EndFrame() - 71.0) / 7);
}

TEST(CapturePlan, DefaultsToTheWholeShow) {
  const auto parsed = CommandLine::Parse({"--capture", "x.mp4"});
  const CapturePlan plan = CapturePlan::Of(parsed.options);
  EXPECT_EQ(plan.from, 0u);
  EXPECT_EQ(plan.to, 38000u);
  EXPECT_EQ(plan.FrameCount(), 380u * 60);
}
