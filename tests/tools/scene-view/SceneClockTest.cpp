// The viewer's clock under its keys: pause, seek, restart, the floor at 0.
#include "scene-view/SceneClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <variant>
#include <vector>

#include "scene-view/ViewerKeys.h"

namespace {

// Drives a SceneClock through scripted waits and key presses and checks its time and pause state
// after each step. Wait and Key are the two kinds of step: a wait goes to Advance, a key through
// ApplyKey. A second test calls the clock directly for fractions and the upper limit.
struct Wait {
  std::uint32_t milliseconds;
};
struct Key {
  WPARAM key;
};
using Step = std::variant<Wait, Key>;

struct Expectation {
  Step step;
  int time;
  bool paused;
};

}  // namespace

// The steps share one clock, so each expected time builds on the one before, and a wrong step can
// make later ones fail too.
TEST(SceneClock, KeysPauseSeekAndRestartWithoutGoingBelowZero) {
  SceneClock clock(250);
  const std::vector<Expectation> script = {
      {Wait{1000}, 350, false},    // 100 units per second
      {Key{VK_SPACE}, 350, true},  //
      {Wait{5000}, 350, true},     // paused: no time passes
      {Key{VK_RIGHT}, 450, true},  // seeking works while paused
      {Key{VK_LEFT}, 350, true},   //
      {Key{VK_LEFT}, 250, true},   //
      {Key{VK_LEFT}, 150, true},   //
      {Key{VK_LEFT}, 50, true},    //
      {Key{VK_LEFT}, 0, true},     // stops at 0
      {Key{VK_SPACE}, 0, false},   //
      {Wait{1234}, 123, false},    //
      {Key{'A'}, 123, false},      // other keys change nothing
      {Key{VK_ESCAPE}, 123, false}, {Key{VK_HOME}, 0, false},
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const Expectation& line = script[i];
    if (const auto* wait = std::get_if<Wait>(&line.step)) {
      clock.Advance(wait->milliseconds);
    } else {
      ApplyKey(std::get<Key>(line.step).key, clock);
    }
    EXPECT_EQ(clock.time(), line.time) << "step " << i;
    EXPECT_EQ(clock.paused(), line.paused) << "step " << i;
  }
}

TEST(SceneClock, KeepsPartsOfAUnitAndStopsAtTheLargestTime) {
  SceneClock clock;
  // Each frame is worth 0.9 units; rounding down frame by frame would leave the clock at 0.
  for (int frame = 0; frame < 10; ++frame) clock.Advance(9);
  EXPECT_EQ(clock.time(), 9) << "90 ms in 9 ms frames";

  SceneClock end(INT_MAX - 50);
  // Starts 50 below the limit, so the seek must clamp instead of overflowing.
  end.Seek(kSeekStep);
  EXPECT_EQ(end.time(), INT_MAX);
  end.Advance(0xFFFFFFFFu);
  EXPECT_EQ(end.time(), INT_MAX);
  // Lands exactly one step below the limit, which shows that no excess was stored.
  end.Seek(-kSeekStep);
  EXPECT_EQ(end.time(), INT_MAX - kSeekStep);
}
