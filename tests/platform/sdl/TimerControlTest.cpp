// The show timer as a player drives it: stopped, stepped at a rate of its
// own for frames run ahead of time, and set back to its origin.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"

namespace {

void Sleep() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

}  // namespace

TEST(TimerControl, VirtualTimeStopsAndGoesOnExactly) {
  platform::CurrentSettings().virtualFps = 60;
  platform::Clock clock;
  for (int frame = 0; frame < 3; ++frame) clock.FinishFrame();
  const std::uint32_t third = clock.Now();
  clock.Stop();
  clock.FinishFrame();
  EXPECT_EQ(clock.Now(), third) << "a stopped clock counts no frame";
  clock.Run();
  clock.StepAt(25);  // the virtual rate wins
  for (int frame = 3; frame < 60; ++frame) clock.FinishFrame();
  EXPECT_EQ(clock.Now(), platform::Clock::kOrigin + 1000)
      << "frame 60 at exactly one second";
  clock.Restart();
  EXPECT_EQ(clock.Now(), platform::Clock::kOrigin);
  platform::CurrentSettings().virtualFps.reset();
}

TEST(TimerControl, RealTimeStopsStepsAndRunsOnFromWhereItStood) {
  platform::Clock clock;
  clock.Stop();
  const std::uint32_t held = clock.Now();
  Sleep();
  EXPECT_EQ(clock.Now(), held);
  clock.StepAt(50);  // 20 ms a frame, whatever the time
  Sleep();
  EXPECT_EQ(clock.Now(), held);
  clock.FinishFrame();
  clock.FinishFrame();
  EXPECT_EQ(clock.Now(), held + 40);
  clock.Run();
  Sleep();
  EXPECT_GE(clock.Now(), held + 40 + 30);
  EXPECT_LT(clock.Now(), held + 40 + 1000) << "no jump";
  clock.Restart();
  EXPECT_LT(clock.Now(), platform::Clock::kOrigin + 1000);
}
