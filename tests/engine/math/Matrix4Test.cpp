/*
 * Checks the 4x4 matrix type by sending vectors through it and by comparing whole matrices with
 * tables worked out in double precision. Vectors are rows that stand left of the matrix, so the
 * left factor of a product acts first and a translation sits in the fourth row; the expected
 * values rest on that. The matrix's call operator counts rows and columns from 1, while the
 * expected tables count from 0.
 */
#include "engine/math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/MatrixAssertions.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

TEST(Matrix4Test, StartsFilledAndAddressesRowsFirst) {
  Matrix4 m;
  // A default matrix is all zeros, not the identity, and is compared with no tolerance.
  ExpectMatrixNear(m, Rows{}, 0.0);
  Matrix4 sevens(7.0f);
  EXPECT_EQ(sevens(4, 4), 7.0f);

  m(2, 3) = 5.0f;
  m(4, 1) = 9.0f;
  // The device reads the same memory: row 2 column 3 is _23.
  const D3DMATRIX& device = m;
  EXPECT_EQ(device._23, 5.0f);
  EXPECT_EQ(device._41, 9.0f);
  // Row 2, column 3 is float number (2 - 1) * 4 + (3 - 1) = 6 when rows lie one after another.
  EXPECT_EQ(reinterpret_cast<const float*>(&device)[6], 5.0f);
}

TEST(Matrix4Test, ProductsApplyTheLeftMatrixFirst) {
  const Matrix4 moveThenScale =
      Matrix4::Translation(1, 0, 0) * Matrix4::Scale(2.0f);
  // Moved to (2, 2, 3), then doubled. Scaling first would give (3, 4, 6), so the result tells the
  // two orders apart.
  ExpectVectorNear(Vector3(1, 2, 3) * moveThenScale, {4, 4, 6});

  Matrix4 inPlace = Matrix4::Scale(Vector3(1, 2, 3));
  inPlace *= Matrix4::Translation(Vector3(10, 20, 30));
  // Scaled to (1, 2, 3), then moved. In the other order the result would be (11, 42, 93).
  ExpectVectorNear(Vector3(1, 1, 1) * inPlace, {11, 22, 33});
}

TEST(Matrix4Test, AxisRotationsTurnAxesAsRowVectors) {
  const struct {
    Matrix4 rotation;
    Vector3 from, to;
  } cases[] = {
      {Matrix4::RotationX(kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
      {Matrix4::RotationY(kQuarterTurn), {0, 0, 1}, {1, 0, 0}},
      {Matrix4::RotationZ(kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
      // Euler: z first, then x, then y.
      {Matrix4::EulerRotation({kQuarterTurn, 0, kQuarterTurn}),
       {1, 0, 0},
       {0, 0, 1}},
      {Matrix4::EulerRotation({kQuarterTurn, kQuarterTurn, 0}),
       {0, 1, 0},
       {1, 0, 0}},
  };
  // The Euler cases fix the order: in the first, z takes +x to +y and x then takes that to +z.
  // With x first, +x would stay put and end at +y.
  for (const auto& c : cases) ExpectVectorNear(c.from * c.rotation, c.to);
}

TEST(Matrix4Test, QuaternionMatrixRotatesByTheConjugate) {
  // A quarter turn about +z as a quaternion; with row vectors its matrix
  // turns +x to -y, the opposite of RotationZ.
  const Matrix4 m = Matrix4::FromQuaternion(
      Quaternion::FromAxisAngle({0, 0, 1}, kQuarterTurn));
  ExpectVectorNear(Vector3(1, 0, 0) * m, {0, -1, 0});
  EXPECT_NEAR(m(1, 2), -1.0, 1e-6);
  EXPECT_EQ(m(4, 4), 1.0f);
}

TEST(Matrix4Test, InversesUndoTheTransform) {
  const Matrix4 rotation = Matrix4::EulerRotation({0.3f, -0.7f, 1.1f});
  // The uneven scale matters: for a pure rotation the transpose is already the inverse, so a mere
  // transpose would pass without it.
  const Matrix4 m = Matrix4::Scale(Vector3(2, 3, 0.5f)) * rotation *
                    Matrix4::Translation(5, -6, 7);
  ExpectMatrixNear(m * Matrix4::AffineInverse(m), IdentityRows());
  ExpectMatrixNear(Matrix4::AffineInverse(m) * m, IdentityRows());

  // The rotation inverse drops the translation.
  const Matrix4 inverse = Matrix4::RotationInverse(m);
  // The translation is left out of this product, since the inverse does not undo it.
  ExpectMatrixNear(Matrix4::Scale(Vector3(2, 3, 0.5f)) * rotation * inverse,
                   IdentityRows());
  EXPECT_EQ(inverse(4, 1), 0.0f);
  EXPECT_EQ(inverse(4, 3), 0.0f);
}

TEST(Matrix4Test, PerspectiveUsesTheStoredHalfDegree) {
  const Matrix4 p = Matrix4::Perspective(90, 0.75f, 5, 50000);
  // The angle is multiplied in float before it widens, so the rounding matches single precision.
  // 90 degrees halves to about 45, and h comes out near 1.
  const double h = 1.0 / std::tan(double(90.0f * 0.0087266397f));
  const double q = 50000.0 / (50000.0 - 5.0);
  Rows expected{};
  expected[0][0] = 0.75 * h;
  expected[1][1] = h;
  expected[2][2] = q;
  expected[2][3] = 1;
  // With w taken from z, depth runs from 5q - 5q = 0 at the near plane to 50000q - 5q = 50000 at
  // the far one, which is 1 after the divide.
  expected[3][2] = -5 * q;
  ExpectMatrixNear(p, expected, 1e-6);
  // An exact half degree would give 1 here; the slightly smaller stored factor leaves the result
  // about 1.2e-6 above it, and the narrow tolerance holds that difference.
  EXPECT_NEAR(p(2, 2), 1.0000012, 2e-7);
  EXPECT_GT(p(2, 2), 1.0f);
}

// The look-at as a plain double-precision evaluation of its definition.
Rows ReferenceLookAt(Vector3 eye, Vector3 target, float roll) {
  const double dx = target.x - eye.x, dy = target.y - eye.y,
               dz = target.z - eye.z;
  const double yaw = -std::atan2(dx, dz);
  // Eye and target must differ, or this divides zero by zero.
  const double pitch = std::asin(dy / std::sqrt(dx * dx + dy * dy + dz * dz));
  // Roll comes in degrees; the negative factor turns it to radians and reverses its direction.
  const double r = roll * double(-0.017453279f);
  const double sy = std::sin(yaw), cy = std::cos(yaw), sp = std::sin(pitch),
               cp = std::cos(pitch), sr = std::sin(r), cr = std::cos(r);
  const Rows rotation{
      {{sr * sp * sy + cr * cy, cr * sp * sy - sr * cy, -sy * cp, 0},
       {sr * cp, cr * cp, sp, 0},
       {cr * sy - sr * sp * cy, -cr * sp * cy - sr * sy, cp * cy, 0},
       {0, 0, 0, 1}}};
  Rows translation = IdentityRows();
  translation[3] = {-eye.x, -eye.y, -eye.z, 1};
  // The translation is on the left, so the eye moves to the origin before anything turns.
  return Multiply(translation, rotation);
}

TEST(Matrix4Test, LookAtFollowsItsDefinition) {
  ExpectMatrixNear(Matrix4::LookAt({0, 0, 0}, {0, 0, 10}, 0), IdentityRows());

  const struct {
    Vector3 eye, target;
    float roll;
  } cases[] = {
      {{1, 2, 3}, {4, -2, 8}, 0},
      {{1, 2, 3}, {4, -2, 8}, 30},
      {{-50, 10, 0}, {0, 0, 0}, 90},
      {{0, 0, 0}, {0, 5, -5}, -45},
  };
  // The last case looks backwards and up: dx = 0 and dz = -5 give a half turn of yaw, and a rise
  // of 5 over that distance gives 45 degrees of pitch.
  for (const auto& c : cases) {
    const Matrix4 view = Matrix4::LookAt(c.eye, c.target, c.roll);
    ExpectMatrixNear(view, ReferenceLookAt(c.eye, c.target, c.roll), 1e-4);
    // Whatever the roll, the target lies straight ahead.
    const Vector3 ahead = c.target * view;
    // For the first case the offset (3, -4, 5) must end on the z axis at sqrt(50), about 7.07.
    ExpectVectorNear(ahead, {0, 0, (c.target - c.eye).Length()}, 1e-4);
  }
}

}  // namespace
