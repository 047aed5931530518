/*
 * Checks the single-precision spline tracks against a double-precision reference that evaluates
 * the curve directly from the keys. Float tracks and the reference receive the same key lists;
 * vector tracks are compared with it one axis at a time. Node tracks are judged by the points
 * their matrices move. The helpers call Prepare once the keys are in, because evaluation relies on
 * the tangents it computes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/MatrixAssertions.h"
#include "engine/scene/EulerRotationTrack.h"
#include "engine/scene/FloatTrack.h"
#include "engine/scene/PositionTrack.h"
#include "engine/scene/ScaleTrack.h"
#include "engine/scene/SplineReference.h"

namespace {

// The tests fill this by position, so the order of the fields is part of every key table below.
struct ReferenceKey {
  double time, value, tension, continuity, bias, easeTo, easeFrom;
};

// A Kochanek-Bartels float track as a plain double-precision evaluation of
// its definition, the incoming tangent's unusual weight pairing included.
double ReferenceValue(const std::vector<ReferenceKey>& k, double t) {
  const std::size_t n = k.size();
  // Outside the keys the curve holds its end values. The list must contain at least one key.
  if (n == 1 || t < k[0].time) return k[0].value;
  if (t > k[n - 1].time) return k[n - 1].value;
  std::vector<double> out(n), in(n);
  for (std::size_t i = 0; i < n; ++i) {
    // An end key has a neighbour on one side only, so that one chord serves for both sides.
    double outChord = i + 1 < n ? k[i + 1].value - k[i].value : 0;
    double inChord = i > 0 ? k[i].value - k[i - 1].value : outChord;
    if (i + 1 == n) outChord = inChord;
    double f = 0.5, g = 0.5;
    // Uneven spacing is weighted by each interval's share. For keys at 0, 30 and 45 the middle one
    // gets f = 15 / 45 = 1/3 and g = 30 / 45 = 2/3. End keys keep 0.5.
    if (i > 0 && i + 1 < n) {
      f = (k[i + 1].time - k[i].time) / (k[i + 1].time - k[i - 1].time);
      g = (k[i].time - k[i - 1].time) / (k[i + 1].time - k[i - 1].time);
    }
    const double T = k[i].tension, C = k[i].continuity, B = k[i].bias;
    out[i] = f * ((1 - T) * (1 - C) * (1 - B) * outChord +
                  (1 - T) * (1 + C) * (1 + B) * inChord);
    in[i] = g * ((1 - T) * (1 - C) * (1 + B) * outChord +
                 (1 - T) * (1 + C) * (1 - B) * inChord);
  }
  // The search ends inside the list, because t is at most the last key's time here. A time equal
  // to an inner key's belongs to the segment that ends there.
  std::size_t i = 0;
  while (!(t <= k[i + 1].time)) ++i;
  const double s = ReferenceEase((t - k[i].time) / (k[i + 1].time - k[i].time),
                                 k[i].easeFrom, k[i].easeTo);
  // Hermite weights: at s = 0 only h1 is 1 and at s = 1 only h2, so the curve passes through its
  // keys. At s = 0.5 they are 0.5, 0.5, 0.125 and -0.125; for values 0 and 10 with tangents of 10
  // that gives 5 + 1.25 - 1.25 = 5.
  const double h1 = 2 * s * s * s - 3 * s * s + 1;
  const double h2 = -2 * s * s * s + 3 * s * s;
  const double h3 = s * s * s - 2 * s * s + s;
  const double h4 = s * s * s - s * s;
  return h1 * k[i].value + h2 * k[i + 1].value + h3 * out[i] + h4 * in[i + 1];
}

FloatTrack TrackOf(const std::vector<ReferenceKey>& keys) {
  FloatTrack track;
  for (const ReferenceKey& k : keys) {
    track.keys.push_back({.time = float(k.time),
                          .value = float(k.value),
                          .tension = float(k.tension),
                          .continuity = float(k.continuity),
                          .bias = float(k.bias),
                          .easeTo = float(k.easeTo),
                          .easeFrom = float(k.easeFrom)});
  }
  // Tangents depend on the neighbouring keys, so they are computed after the last one is added.
  track.Prepare();
  return track;
}

TEST(FloatTrackTest, HalfwayBetweenTwoPlainKeys) {
  const FloatTrack track =
      TrackOf({{0, 0, 0, 0, 0, 0, 0}, {100, 10, 0, 0, 0, 0, 0}});
  // The only chord is 10 and stands in for the missing side: 0.5 * (10 + 10) = 10.
  EXPECT_FLOAT_EQ(track.keys[0].outTangent, 10);
  EXPECT_FLOAT_EQ(track.keys[1].inTangent, 10);
  EXPECT_FLOAT_EQ(*track.Evaluate(50), 5);
}

TEST(FloatTrackTest, FollowsTheSplineDefinition) {
  const std::vector<ReferenceKey> keys = {
      {0, 1, 0.2, -0.3, 0.4, 0.1, 0.3}, {30, -4, -0.5, 0.6, -0.2, 0.4, 0.2},
      {45, 2.5, 0.1, 0.2, 0.7, 0, 0.6}, {100, 7, 0.3, -0.4, -0.6, 0.2, 0},
      {130, 0, 0, 0, 0, 0, 0},
  };
  const FloatTrack track = TrackOf(keys);
  // The sweep runs past both ends and hits each key time. Steps of 0.5 are exact in float, so both
  // sides see the same t.
  for (double t = -10; t <= 140; t += 0.5) {
    EXPECT_NEAR(*track.Evaluate(float(t)), ReferenceValue(keys, t), 2e-4)
        << "t = " << t;
  }
}

TEST(FloatTrackTest, HoldsTheOnlyKeyAndIsAbsentWithoutKeys) {
  // The shape values are nonzero to show that they have no effect on a lone key.
  const FloatTrack single = TrackOf({{20, 3.5, 0.5, 0.5, 0.5, 0.5, 0.5}});
  for (const float t : {-100.0f, 20.0f, 1e6f})
    EXPECT_EQ(single.Evaluate(t), 3.5f);
  EXPECT_FALSE(FloatTrack().Evaluate(0));
}

TEST(FloatTrackTest, KeysSharingATimeGiveTheLaterValue) {
  const FloatTrack track = TrackOf(
      {{0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0}, {10, 3, 0, 0, 0, 0, 0}});
  // The segment between the first two keys has length zero, so choosing it would divide by zero.
  // The expected value is written out because the reference would pick that segment.
  EXPECT_EQ(track.Evaluate(0), 2.0f);
  EXPECT_TRUE(std::isfinite(*track.Evaluate(5)));
}

template <typename Track>
Track VectorTrackOf(std::initializer_list<std::pair<float, Vector3>> keys) {
  Track track;
  for (const auto& [time, value] : keys) {
    track.keys.push_back({.time = time, .value = value});
  }
  track.Prepare();
  return track;
}

TEST(VectorTrackTest, InterpolatesEachComponentAsAFloatTrack) {
  const auto track = VectorTrackOf<PositionTrack>(
      {{0, {0, 10, -2}}, {40, {8, 0, 6}}, {50, {1, 1, 1}}});
  for (float t = -5; t <= 55; t += 2.5f) {
    const Vector3 value = *track.ValueAt(t);
    // Rows are axes and columns are keys, the transpose of the list above.
    const float components[][3] = {{0, 8, 1}, {10, 0, 1}, {-2, 6, 1}};
    const float actual[] = {value.x, value.y, value.z};
    for (int axis = 0; axis < 3; ++axis) {
      const std::vector<ReferenceKey> keys = {
          {0, components[axis][0], 0, 0, 0, 0, 0},
          {40, components[axis][1], 0, 0, 0, 0, 0},
          {50, components[axis][2], 0, 0, 0, 0, 0}};
      EXPECT_NEAR(actual[axis], ReferenceValue(keys, t), 1e-4)
          << "t = " << t << " axis " << axis;
    }
  }
}

TEST(VectorTrackTest, NodeTracksBuildTheirTransforms) {
  const Vector3 value(0.5f, 2, -1);
  const Vector3 point(1, 2, 3);
  // The lone key is at 0, so evaluating at 9 also shows that its value is held.
  ExpectVectorNear(
      point * VectorTrackOf<PositionTrack>({{0, value}}).Evaluate(9),
      point + value);
  ExpectVectorNear(point * VectorTrackOf<ScaleTrack>({{0, value}}).Evaluate(9),
                   {0.5f, 4, -3});
  const float quarter = std::numbers::pi_v<float> / 2;
  ExpectVectorNear(
      Vector3(1, 0, 0) *
          VectorTrackOf<EulerRotationTrack>({{0, {0, 0, quarter}}}).Evaluate(9),
      {0, 1, 0});
  // Without keys a node track is the identity.
  ExpectMatrixNear(PositionTrack().Evaluate(3), IdentityRows(), 0.0);
  ExpectMatrixNear(EulerRotationTrack().Evaluate(3), IdentityRows(), 0.0);
}

}  // namespace
