/*
 * Checks quaternion products, axis-angle construction, the exponential and the two interpolations
 * against values worked out by formula. Components are given in the order w, x, y, z. Several
 * expectations record behaviour that a textbook version might not share: axes are not normalised,
 * and slerp neither takes the shorter arc nor clamps its cosine.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/MatrixAssertions.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(QuaternionTest, ProductIsHamiltons) {
  const Quaternion i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1);
  EXPECT_EQ(i * j, k);
  EXPECT_EQ(j * i, -k);
  EXPECT_EQ(j * k, i);
  EXPECT_EQ(i * i, Quaternion(-1, 0, 0, 0));
  // General case against the component formula in double precision.
  const Quaternion p(0.5f, -1.5f, 2.0f, 0.25f), q(-2.0f, 0.75f, 1.0f, 3.0f);
  // The four sums come to w = -2.625, x = 9.125, y = 1.1875 and z = -2; all four components of
  // both factors are nonzero, so a wrong sign in any term shows.
  const double w = 0.5 * -2.0 - -1.5 * 0.75 - 2.0 * 1.0 - 0.25 * 3.0;
  const double x = 0.5 * 0.75 + -1.5 * -2.0 + 2.0 * 3.0 - 0.25 * 1.0;
  const double y = 0.5 * 1.0 - -1.5 * 3.0 + 2.0 * -2.0 + 0.25 * 0.75;
  const double z = 0.5 * 3.0 + -1.5 * 1.0 - 2.0 * 0.75 + 0.25 * -2.0;
  ExpectQuaternionNear(p * q, Quaternion(w, x, y, z));
}

TEST(QuaternionTest, AxisAngleKeepsTheAxisLength) {
  // A half turn has cosine 0 and sine 1 at its half angle, so the axis (0, 0, 2) comes through
  // with its length of 2.
  ExpectQuaternionNear(Quaternion::FromAxisAngle({0, 0, 2}, float(kPi)),
                       {0, 0, 0, 2});
  ExpectQuaternionNear(Quaternion::FromAxisAngle({1, 0, 0}, float(kPi / 3)),
                       Quaternion(std::cos(kPi / 6), std::sin(kPi / 6), 0, 0));
}

TEST(QuaternionTest, ExponentialOfPureQuaternions) {
  ExpectQuaternionNear(Exp({0, 0, 0, 0}), {1, 0, 0, 0}, 0.0);
  // w is ignored.
  ExpectQuaternionNear(Exp({5, float(kPi / 2), 0, 0}), {0, 1, 0, 0});
  // The vector part (0.3, 0, -0.4) has length 0.5, so the factor is sin(0.5) / 0.5, about 0.959.
  const double theta = std::sqrt(0.09 + 0.16);
  const double factor = std::sin(theta) / theta;
  ExpectQuaternionNear(
      Exp({0, 0.3f, 0, -0.4f}),
      Quaternion(std::cos(theta), 0.3 * factor, 0, -0.4 * factor));
  // At or below 0.001 the factor is 1.
  EXPECT_EQ(Exp({0, 0.0005f, 0, 0}).x, 0.0005f);
}

TEST(QuaternionTest, SlerpWithoutFlipOrClamp) {
  const Quaternion identity(1, 0, 0, 0);
  const Quaternion quarter = Quaternion::FromAxisAngle({0, 0, 1}, kPi / 2);
  ExpectQuaternionNear(Slerp(0, identity, quarter), identity);
  ExpectQuaternionNear(Slerp(1, identity, quarter), quarter);
  ExpectQuaternionNear(Slerp(0.5f, identity, quarter),
                       Quaternion(std::cos(kPi / 8), 0, 0, std::sin(kPi / 8)));

  // q and -q: no turn towards the shorter arc; the linear weights pass
  // through the origin.
  ExpectQuaternionNear(Slerp(0.5f, quarter, -quarter), {0, 0, 0, 0});
  // The weights are 0.75 and 0.25, and 0.75q - 0.25q leaves half of q.
  ExpectQuaternionNear(Slerp(0.25f, quarter, -quarter), quarter * 0.5f);

  // A cosine just above 1 blends linearly instead of failing.
  const Quaternion nearlyOne(1.0000001f, 0, 0, 0);
  // Guards the next check: if rounding brought the product back to 1, the case above 1, where an
  // arc cosine has no value, would go untested.
  ASSERT_GT(Dot(nearlyOne, nearlyOne), 1.0f);
  EXPECT_EQ(Slerp(0.3f, nearlyOne, nearlyOne), nearlyOne);
}

TEST(QuaternionTest, SquadRunsFromFirstToLast) {
  const Quaternion p = Quaternion::FromAxisAngle({1, 0, 0}, 0.4f);
  const Quaternion a = Quaternion::FromAxisAngle({0, 1, 0}, 0.9f);
  const Quaternion b = Quaternion::FromAxisAngle({0, 0, 1}, -0.6f);
  // The axis (1, 1, 0) is longer than 1, so q is not a unit quaternion; the curve must still end
  // on it exactly as given.
  const Quaternion q = Quaternion::FromAxisAngle({1, 1, 0}, 1.2f);
  ExpectQuaternionNear(Squad(0, p, a, b, q), p);
  ExpectQuaternionNear(Squad(1, p, a, b, q), q);
  // With the controls on the ends it is the plain slerp.
  ExpectQuaternionNear(Squad(0.3f, p, p, q, q), Slerp(0.3f, p, q));
}

}  // namespace
