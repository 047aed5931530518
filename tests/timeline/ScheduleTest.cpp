// Local times of the schedule's steps, computed independently of the table.
#include "timeline/Schedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each row pairs a step with a clock that falls inside that step, so the expected local time is
// one the running show can reach.
struct LocalTimeCase {
  int step;
  ShowClock clock;
  int expected;
};

// Expectations from the formulas written out in plain arithmetic.
int Scaled(ShowClock clock, ShowClock start, double factor) {
  // The product is formed in double and cut toward zero, not rounded: Scaled(13333, 13000, 1.5) is
  // 333 * 1.5 = 499.5 and gives 499.
  return static_cast<int>(
      std::trunc(static_cast<double>(clock - start) * factor));
}

}  // namespace

// The long factors are the exact values of the floats nearest 0.8 and 0.9. The second lies just
// under 0.9, so at clock 28700 the product is 100 * 0.899999976 = 89.9999976 and truncates to 89,
// where an exact 0.9 would give 90.
TEST(Schedule, LocalTimeFormulas) {
  const LocalTimeCase cases[] = {
      {0, 1234, 1234},  // steps 0 and 1 are given the show clock
      {1, 3000, 3000},
      {2, 3800, 100},
      {3, 6510, 18},  // 10 * 1.8
      {3, 7000, Scaled(7000, 6500, 1.8)},
      {4, 9400, 3 * 9400 - 27900},
      {5, 10600, 2 * 10600 - 21000},
      {6, 11500, 2 * 11500 - 22800},
      {7, 13333, Scaled(13333, 13000, 1.5)},
      {8, 14050, 50},
      {9, 15600, 100},
      {10, 16101, 1},  // 1.8 truncated
      {11, 18803, 0},  // (clock - 18800) shifted right by two
      {11, 18807, 1},
      {12, 21100, 700},
      {13, 22500, 100},
      {14, 23501, 151},  // 101 * 1.5
      {15, 26410, 8},    // 10 * 0.800000011920928955078125
      {15, 27400, Scaled(27400, 26400, 0.800000011920928955078125)},
      {16, 28610, 8},  // 10 * 0.89999997615814208984375 is 8, not 9
      {16, 28700, 89},
      {17, 29703, 2},
      {17, 29706, Scaled(29706, 29700, 2.0 / 3.0)},
      {18, 31000, 150},
      {19, 35500, 100},
      {20, 37000, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalTime(c.step, c.clock), c.expected)
        << "step " << c.step << " at " << c.clock;
  }
}

TEST(Schedule, StepsFollowEachOtherAndEndOnTheirClock) {
  // Indexed by step, so ends[step - 1] is also the clock at which a step begins. The loop runs to
  // kQuitStep, so a new step needs its entry here or the read passes the end of the array.
  const ShowClock ends[] = {2000,  3700,  6500,  9300,  10500, 11400, 13000,
                            14000, 15500, 16100, 18800, 20400, 22400, 23400,
                            26400, 28600, 29700, 30850, 35400, 36900, 38000};
  for (int step = 0; step < kQuitStep; ++step) {
    EXPECT_EQ(ScheduleStep(step).endClock, ends[step]) << step;
    // Each local time starts from the previous step's end value.
    if (step >= 2) {
      // One tick into a step the local time must be near zero. The upper bound of 3 comes from
      // step 4, the steepest formula: 3 * 9301 - 27900 = 3. Steps 0 and 1 are left out because
      // they receive the show clock itself.
      EXPECT_GE(LocalTime(step, ends[step - 1] + 1), 0) << step;
      EXPECT_LE(LocalTime(step, ends[step - 1] + 1), 3) << step;
    }
  }
  EXPECT_EQ(ScheduleStep(kEndPictureStep).next, kQuitStep);
}

TEST(Schedule, OverlaysOfTheSteps) {
  struct Row {
    int step;
    bool strip;
    Overlay fadeIn, fadeOut;
    // Given in the step's local time. The non-zero values lie 250 before the step's local end:
    // step 4 ends at 3 * 10500 - 27900 = 3600, hence 3350.
    int fadeOutFrom;
  };
  const Row rows[] = {
      {2, true, Overlay::White, Overlay::White, 2550},
      {3, false, Overlay::White, Overlay::Black, 4790},
      {4, false, Overlay::White, Overlay::Black, 3350},
      {9, false, Overlay::Black, Overlay::None, 0},
      {12, true, Overlay::Black, Overlay::None, 0},
      {14, false, Overlay::None, Overlay::None, 0},
      {17, true, Overlay::White, Overlay::None, 0},
      {18, false, Overlay::None, Overlay::None, 0},
      {20, false, Overlay::White, Overlay::None, 0},
  };
  for (const auto& row : rows) {
    const StepTiming& timing = ScheduleStep(row.step);
    EXPECT_EQ(timing.strip, row.strip) << row.step;
    EXPECT_EQ(timing.fadeIn, row.fadeIn) << row.step;
    EXPECT_EQ(timing.fadeOut, row.fadeOut) << row.step;
    // Without a fade-out the row's 0 is only a filler, so the start time is not compared.
    if (row.fadeOut != Overlay::None) {
      EXPECT_EQ(timing.fadeOutFrom, row.fadeOutFrom) << row.step;
    }
  }
}
