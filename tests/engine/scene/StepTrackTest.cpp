/*
 * Checks that a step track switches between key values without blending, and that an empty one has
 * none.
 */
#include "engine/scene/StepTrack.h"

#include <gtest/gtest.h>

namespace {

TEST(StepTrackTest, ValueJumpsJustAfterEachKeyTime) {
  StepTrack track;
  track.keys = {{.time = 0, .value = 1},
                {.time = 10, .value = 0},
                {.time = 20, .value = 1}};
  // Times before the first key take its value, and times after the last keep the last one.
  const struct {
    float t;
    std::uint32_t value;
  } cases[] = {
      {-1, 1},     {0, 1},  {5, 1},     {10, 1},  // at key 1's time key 0 holds
      {10.01f, 0}, {20, 0}, {20.5f, 1}, {1000, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(track.ValueBefore(c.t), c.value) << c.t;
}

TEST(StepTrackTest, WithoutKeysThereIsNoValue) {
  EXPECT_FALSE(StepTrack().ValueBefore(0));
}

}  // namespace
