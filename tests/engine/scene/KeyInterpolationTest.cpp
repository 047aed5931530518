#include "engine/scene/KeyInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/SplineReference.h"

namespace {

TEST(EaseTest, WorkedExamples) {
  const struct {
    float easeFrom, easeTo, u, s;
  } cases[] = {
      {0, 0, 0.37f, 0.37f},  // no ease: linear time
      {0.5f, 0.5f, 0.25f, 0.125f},
      {0.5f, 0.5f, 0.75f, 0.875f},
      {0.8f, 0.8f, 0.25f, 0.125f},  // scaled down to 0.5 and 0.5
      {0.8f, 0.8f, 0.75f, 0.875f},
      {0, 0.5f, 0, -1.0f / 3},  // the middle piece uses easeTo
      {0, 0.5f, 0.25f, 0},
      {0.5f, 0, 1, 1},  // no ease at the end: the end point is still 1
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Ease(c.u, c.easeFrom, c.easeTo), c.s, 1e-6)
        << c.easeFrom << ", " << c.easeTo << " at " << c.u;
  }
}

TEST(EaseTest, FollowsItsDefinitionAcrossTheSegment) {
  const float pairs[][2] = {{0.2f, 0.3f}, {0.3f, 0.1f}, {0, 1},
                            {0.9f, 0.6f}, {1, 0},       {-0.2f, 0.5f}};
  for (const auto& [a, b] : pairs) {
    for (int step = 0; step < 100; ++step) {
      const float u = (step + 0.37f) / 100;  // off the pieces' joints
      EXPECT_NEAR(Ease(u, a, b), ReferenceEase(u, a, b), 1e-5)
          << a << ", " << b << " at " << u;
    }
  }
}

struct Key {
  float time;
  float easeFrom = 0;
  float easeTo = 0;
};

TEST(FindSegmentTest, LocatesTheSegmentOrTheKeyThatHolds) {
  const std::vector<Key> keys = {{0}, {10, 0.5f, 0.5f}, {30}, {40}};
  const struct {
    float t;
    std::size_t index;
    bool between;
    float s;
  } cases[] = {
      {-5, 0, false, 0},  // before the first key
      {0, 0, true, 0},    // on the first key
      {5, 0, true, 0.5f},
      {10, 0, true, 1},       // on an inner key: the segment that ends there
      {15, 1, true, 0.125f},  // eased by the segment's first key
      {35, 2, true, 0.5f},
      {40, 2, true, 1},
      {41, 3, false, 0},  // after the last key
  };
  for (const auto& c : cases) {
    const std::optional<Segment> segment = FindSegment(keys, c.t);
    ASSERT_TRUE(segment) << c.t;
    EXPECT_EQ(segment->index, c.index) << c.t;
    EXPECT_EQ(segment->between, c.between) << c.t;
    if (c.between) {
      EXPECT_NEAR(segment->s, c.s, 1e-6) << c.t;
    }
  }
}

TEST(FindSegmentTest, EdgeCasesOfTheKeyList) {
  EXPECT_FALSE(FindSegment(std::vector<Key>{}, 3));

  const std::vector<Key> single = {{7}};
  for (const float t : {-1.0f, 7.0f, 100.0f}) {
    const std::optional<Segment> segment = FindSegment(single, t);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->index, 0u);
    EXPECT_FALSE(segment->between);
  }

  // Two keys at one time: the later key holds rather than a division by
  // zero.
  const std::vector<Key> shared = {{5}, {5}, {9}};
  const std::optional<Segment> segment = FindSegment(shared, 5);
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->index, 1u);
  EXPECT_FALSE(segment->between);
}

}  // namespace
