// Comparisons of engine matrices and quaternions with expectations worked
// out in double precision.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"

using Rows = std::array<std::array<double, 4>, 4>;

inline Rows RowsOf(const Matrix4& m) {
  Rows rows{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) rows[r][c] = m.m[r][c];
  }
  return rows;
}

inline Rows IdentityRows() {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// The sums build up in p, so it has to start at zero. With row vectors, a is the transform applied
// first.
inline Rows Multiply(const Rows& a, const Rows& b) {
  Rows p{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k < 4; ++k) p[r][c] += a[r][k] * b[k][c];
    }
  }
  return p;
}

// The tolerance is absolute and applies to each element; 0.0 asks for exact values. Failures are
// labelled with one-based digits, so rows[1][2] is reported as element 23, like the _23 member.
inline void ExpectMatrixNear(const Matrix4& actual, const Rows& expected,
                             double tolerance = 1e-5) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(actual.m[r][c], expected[r][c], tolerance)
          << "element " << r + 1 << c + 1;
    }
  }
}

// Components are compared with their signs, so q and -q do not match although they stand for the
// same rotation.
inline void ExpectQuaternionNear(const Quaternion& actual,
                                 const Quaternion& expected,
                                 double tolerance = 1e-5) {
  EXPECT_NEAR(actual.w, expected.w, tolerance);
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each component has its own tolerance; the distance between the vectors is not measured.
inline void ExpectVectorNear(const Vector3& actual, const Vector3& expected,
                             double tolerance = 1e-5) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
