// The rotation track: keys composed onto the orientation before them, squad
// between keys, and the spin of keys with whole turns, against orientations
// worked out in double precision.
#include "engine/scene/QuaternionTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/MatrixAssertions.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Quaternions in double precision for the reference computations.
struct Q {
  double w, x, y, z;
};
Q operator+(Q a, Q b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }
Q operator-(Q a, Q b) { return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z}; }
Q operator*(Q a, double s) { return {a.w * s, a.x * s, a.y * s, a.z * s}; }
Q operator*(Q p, Q q) {
  return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z,
          p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
          p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
          p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
}
Q AxisAngle(Vector3 axis, double angle) {
  const double s = std::sin(angle / 2);
  return {std::cos(angle / 2), s * axis.x, s * axis.y, s * axis.z};
}
Q Exp(Q q) {
  const double theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  const double f = theta <= 0.001 ? 1 : std::sin(theta) / theta;
  return {std::cos(theta), q.x * f, q.y * f, q.z * f};
}
Q Slerp(double u, Q a, Q b) {
  const double k = std::min(1.0, a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  const double omega = std::acos(k);
  if (std::fabs(std::sin(omega)) <= 0.001) return a * (1 - u) + b * u;
  return a * (std::sin((1 - u) * omega) / std::sin(omega)) +
         b * (std::sin(u * omega) / std::sin(omega));
}
Q Squad(double u, Q p, Q a, Q b, Q q) {
  return Slerp(2 * u * (1 - u), Slerp(u, p, q), Slerp(u, a, b));
}
Quaternion ToFloat(Q q) { return Quaternion(q.w, q.x, q.y, q.z); }

struct ReferenceKey {
  double time;
  Vector3 axis;
  double angle, tension, continuity, bias;
  Q rotation{}, outControl{}, inControl{};
};

// Absolute rotations and squad controls of keys without whole turns, as a
// plain double-precision evaluation of their definition.
void ReferencePrepare(std::vector<ReferenceKey>& k) {
  const std::size_t n = k.size();
  k[0].rotation = AxisAngle(k[0].axis, k[0].angle);
  for (std::size_t j = 1; j < n; ++j) {
    k[j].rotation = k[j - 1].rotation * AxisAngle(k[j].axis, k[j].angle);
  }
  const auto log = [&](std::size_t j) {
    double half = k[j].angle / 2;
    if (half > kPi / 2) half -= kPi / 2;
    return Q{0, half * k[j].axis.x, half * k[j].axis.y, half * k[j].axis.z};
  };
  for (std::size_t j = 0; j < n; ++j) {
    Q gOut = j + 1 < n ? log(j + 1) : log(j);
    const Q gIn = j > 0 ? log(j) : gOut;
    double f = 0.5, g = 0.5;
    if (j > 0 && j + 1 < n) {
      f = (k[j + 1].time - k[j].time) / (k[j + 1].time - k[j - 1].time);
      g = (k[j].time - k[j - 1].time) / (k[j + 1].time - k[j - 1].time);
    }
    const double T = k[j].tension, C = k[j].continuity, B = k[j].bias;
    const Q ts = (gOut * ((1 - T) * (1 - C) * (1 - B)) +
                  gIn * ((1 - T) * (1 + C) * (1 + B))) *
                 f;
    const Q td = (gOut * ((1 - T) * (1 - C) * (1 + B)) +
                  gIn * ((1 - T) * (1 + C) * (1 - B))) *
                 g;
    k[j].outControl = k[j].rotation * Exp((ts - gOut) * 0.5);
    k[j].inControl = k[j].rotation * Exp((gIn - td) * 0.5);
  }
}

QuaternionTrack TrackOf(const std::vector<ReferenceKey>& keys) {
  QuaternionTrack track;
  for (const ReferenceKey& k : keys) {
    track.keys.push_back({.time = float(k.time),
                          .axis = k.axis,
                          .angle = float(k.angle),
                          .tension = float(k.tension),
                          .continuity = float(k.continuity),
                          .bias = float(k.bias)});
  }
  track.Prepare();
  return track;
}

TEST(QuaternionTrackTest, KeysComposeAndSegmentsFollowSquad) {
  std::vector<ReferenceKey> keys = {
      {0, {0, 0, 1}, 0.3, 0, 0, 0},
      {10, {1, 0, 0}, 0.5, 0.4, -0.3, 0.2},
      {25, {0, 0.6f, 0.8f}, 4.0, -0.2, 0.5, -0.6},  // half above a quarter turn
      {40, {0, 1, 0}, 1.0, 0, 0, 0},
  };
  const QuaternionTrack track = TrackOf(keys);
  ReferencePrepare(keys);
  for (std::size_t j = 0; j < keys.size(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(track.keys[j].turns, 0);
    ExpectQuaternionNear(track.keys[j].rotation, ToFloat(keys[j].rotation));
    ExpectQuaternionNear(track.keys[j].outControl, ToFloat(keys[j].outControl));
    ExpectQuaternionNear(track.keys[j].inControl, ToFloat(keys[j].inControl));
  }
  for (double t = -5; t <= 45; t += 0.5) {
    std::size_t i = 0;
    while (i + 2 < keys.size() && t > keys[i + 1].time) ++i;
    const double u = std::clamp(
        (t - keys[i].time) / (keys[i + 1].time - keys[i].time), 0.0, 1.0);
    const Q expected = Squad(u, keys[i].rotation, keys[i].outControl,
                             keys[i + 1].inControl, keys[i + 1].rotation);
    SCOPED_TRACE(t);
    ExpectQuaternionNear(*track.RotationAt(float(t)), ToFloat(expected));
    ExpectMatrixNear(track.Evaluate(float(t)),
                     RowsOf(Matrix4::FromQuaternion(ToFloat(expected))));
  }
}

TEST(QuaternionTrackTest, NegativeAnglesTurnAboutTheOppositeAxis) {
  const QuaternionTrack track = TrackOf(
      {{0, {1, 0, 0}, -0.5, 0, 0, 0}, {10, {0, 0, 1}, -5 * kPi, 0, 0, 0}});
  // The first key's orientation comes from the angle as read.
  ExpectQuaternionNear(track.keys[0].rotation,
                       ToFloat(AxisAngle({1, 0, 0}, -0.5)));
  ExpectVectorNear(track.keys[0].axis, {-1, 0, 0});
  // 5 pi about -z: two whole turns and half a turn, not -3 turns.
  const QuaternionKey& second = track.keys[1];
  EXPECT_EQ(second.turns, 2);
  EXPECT_NEAR(second.angle, kPi, 1e-5);
  ExpectVectorNear(second.axis, {0, 0, -1});
  ExpectQuaternionNear(second.rotation, ToFloat(AxisAngle({1, 0, 0}, -0.5) *
                                                AxisAngle({0, 0, -1}, kPi)));
}

// Angle of the image of +x in the xy plane, unwrapped sample by sample.
std::vector<double> SweepAboutZ(const QuaternionTrack& track, int samples,
                                double end) {
  std::vector<double> angles;
  for (int i = 0; i <= samples; ++i) {
    const Vector3 image =
        Vector3(1, 0, 0) * track.Evaluate(float(end * i / samples));
    double angle = std::atan2(image.y, image.x);
    if (!angles.empty()) {
      while (angle - angles.back() > kPi) angle -= 2 * kPi;
      while (angle - angles.back() < -kPi) angle += 2 * kPi;
    }
    angles.push_back(angle);
  }
  return angles;
}

TEST(QuaternionTrackTest, WholeTurnsSpinInThreePieces) {
  const QuaternionTrack track =
      TrackOf({{0, {0, 0, 1}, 0, 0, 0, 0}, {100, {0, 0, 1}, 5 * kPi, 0, 0, 0}});
  const QuaternionKey& spinning = track.keys[1];
  EXPECT_EQ(spinning.turns, 2);
  EXPECT_NEAR(spinning.angle, kPi, 1e-5);

  // Half a turn takes pi / 5pi of the segment; the middle piece runs the
  // angle from pi on by 3 pi, taken modulo a turn.
  ExpectQuaternionNear(*track.RotationAt(20),
                       ToFloat(AxisAngle({0, 0, 1}, kPi)));
  ExpectQuaternionNear(*track.RotationAt(50),
                       ToFloat(AxisAngle({0, 0, 1}, kPi / 2)));
  ExpectQuaternionNear(*track.RotationAt(100), spinning.rotation);

  // The matrix turns the other way (it rotates by the conjugate): the sweep
  // is -5 pi, at constant speed between the eased half turns.
  const std::vector<double> angles = SweepAboutZ(track, 100, 100);
  EXPECT_NEAR(angles.back() - angles.front(), -5 * kPi, 1e-3);
  for (int i = 21; i <= 80; ++i) {
    EXPECT_NEAR(angles[i] - angles[i - 1], -3 * kPi / 60, 1e-4) << i;
  }
}

// A key of two whole turns and a bit, with tension, continuity and bias, and
// keys on both sides: the spin's three pieces use the controls of the keys
// around it, and the segment after it leaves from its controls. The
// orientations were computed once, apart from this code, by a short
// double-precision script (no libraries) written from the track's rules: the
// turn split, keys composed onto the previous orientation, the logarithm
// terms and Kochanek-Bartels controls, and the three pieces of a spinning
// segment; the key values were rounded to float as the track stores them.
// Quaternions change sign where the spin's angle wraps; the rotation does
// not.
TEST(QuaternionTrackTest, SpinBetweenKeysFollowsItsReference) {
  const QuaternionTrack track =
      TrackOf({{0, {0, 0, 1}, 0.375, 0.25, -0.5, 0.125},
               {30, {0.6f, 0, 0.8f}, 13.75, 0.375, -0.25, 0.5},
               {50, {0, 1, 0}, 0.625, -0.25, 0.375, -0.375}});
  ASSERT_EQ(track.keys[1].turns, 2);
  // The spin eases out over t < 6.85 and in over t > 23.15.
  const struct {
    float t;
    Q expected;
  } rows[] = {
      {3, {0.710915293, 0.343930226, 0.065253404, 0.609961844}},
      {6, {0.051159690, 0.577481794, 0.109564819, 0.807398937}},
      {8, {-0.398995634, 0.569285138, 0.108009678, 0.710669312}},
      {12, {-0.965016715, 0.224983053, 0.042685722, 0.127684385}},
      {15, {0.896287706, 0.171898134, 0.032613994, 0.407499338}},
      {19, {0.204808431, 0.552064478, 0.104742426, 0.801440818}},
      {23, {-0.647048629, 0.499929877, 0.094851001, 0.567804113}},
      {25, {0.940509571, -0.256646935, -0.073518597, -0.210164539}},
      {28, {0.883394134, 0.223462886, -0.004486036, 0.411896872}},
      {30, {0.732193137, 0.328854186, 0.062393048, 0.593173885}},
      {34, {0.690957498, 0.341360034, 0.085738794, 0.631426899}},
      {41, {0.684158357, 0.276408604, 0.157749742, 0.656232161}},
      {47, {0.689054499, 0.178506070, 0.239838039, 0.660164527}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.t);
    ExpectQuaternionNear(*track.RotationAt(row.t), ToFloat(row.expected));
  }
}

TEST(QuaternionTrackTest, OneWholeTurnHasNoMiddlePiece) {
  // 2 pi exactly: one turn, no rest, so the half turns meet at s = 0.5.
  const QuaternionTrack track =
      TrackOf({{0, {0, 0, 1}, 0, 0, 0, 0}, {100, {0, 0, 1}, 2 * kPi, 0, 0, 0}});
  ASSERT_EQ(track.keys[1].turns, 1);
  ExpectQuaternionNear(*track.RotationAt(50),
                       ToFloat(AxisAngle({0, 0, 1}, kPi)));
  const std::vector<double> angles = SweepAboutZ(track, 100, 100);
  EXPECT_NEAR(angles.back() - angles.front(), -2 * kPi, 1e-3);
}

TEST(QuaternionTrackTest, AbsurdAnglesStayBounded) {
  const QuaternionTrack track = TrackOf({{0, {0, 0, 1}, 0, 0, 0, 0},
                                         {10, {0, 0, 1}, 1e30, 0, 0, 0},
                                         {20, {0, 0, 1}, NAN, 0, 0, 0}});
  EXPECT_EQ(track.keys[1].turns, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(track.keys[2].turns, 0);
  for (const float t : {5.0f, 15.0f}) track.Evaluate(t);
}

TEST(QuaternionTrackTest, OneKeyHoldsAndNoKeysGiveTheIdentity) {
  const QuaternionTrack single = TrackOf({{5, {0, 1, 0}, -1.0, 0, 0, 0}});
  for (const float t : {0.0f, 5.0f, 50.0f}) {
    ExpectQuaternionNear(*single.RotationAt(t),
                         ToFloat(AxisAngle({0, 1, 0}, -1.0)));
  }
  EXPECT_FALSE(QuaternionTrack().RotationAt(0));
  ExpectMatrixNear(QuaternionTrack().Evaluate(0), IdentityRows(), 0.0);
}

}  // namespace
