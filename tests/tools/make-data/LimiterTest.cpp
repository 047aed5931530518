// The master limiter: untouched below the ceiling, never above it, and no
// sudden steps of gain that would click.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "make-data/Dsp.h"
#include "make-data/Limiter.h"

namespace make_data {
namespace {

constexpr float kCeiling = 0.89f;

std::vector<float> Sine(long frames, float amplitude) {
  std::vector<float> samples(frames);
  for (long i = 0; i < frames; ++i) {
    samples[i] = amplitude * std::sin(kTwoPi * 220.0f * i / kSampleRate);
  }
  return samples;
}

TEST(Limiter, LeavesQuietSignalsUntouched) {
  std::vector<float> left = Sine(20000, 0.8f);
  std::vector<float> right = Sine(20000, -0.5f);
  const std::vector<float> leftBefore = left, rightBefore = right;
  Limit(left, right, kCeiling);
  EXPECT_EQ(left, leftBefore);
  EXPECT_EQ(right, rightBefore);
}

TEST(Limiter, HoldsPeaksUnderTheCeilingWithSmoothGain) {
  // A steady level above the ceiling with sharp spikes on either side.
  const long frames = 80000;
  std::vector<float> left(frames, 1.0f), right(frames, 0.3f);
  left[10000] = 3.0f;
  right[10003] = -4.0f;
  left[25000] = -2.5f;
  Limit(left, right, kCeiling);

  float largestStep = 0.0f;
  for (long i = 0; i < frames; ++i) {
    ASSERT_LE(std::abs(left[i]), kCeiling) << i;
    ASSERT_LE(std::abs(right[i]), kCeiling) << i;
    // Away from the spikes themselves the left channel is the gain.
    if (i > 0 && i != 10000 && i != 10001 && i != 25000 && i != 25001) {
      largestStep = std::max(largestStep, std::abs(left[i] - left[i - 1]));
    }
  }
  EXPECT_LT(largestStep, 0.01f);
  EXPECT_NEAR(left[frames - 1], kCeiling, 1e-3f);  // recovered after spikes
}

}  // namespace
}  // namespace make_data
