// Matrix and vector builders against their formulas worked out here in
// double precision, and against what a projection must do to points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/d3dx/D3DX.h"

namespace {

using Rows = std::array<std::array<double, 4>, 4>;

// Compares the matrix builders element by element with formulas evaluated in double precision,
// then checks the projections again by sending points through them. Built supplies matrices whose
// old contents would show, and ExpectMatrix judges them. Project follows the row vector
// convention, in which translation sits in the fourth row. Vector normalization is tested
// separately with known lengths.
void ExpectMatrix(const D3DXMATRIX& got, const Rows& expected) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The tolerance is absolute up to magnitude 1 and relative above it: an expected 50 may be
      // off by 5e-5, about what single precision can hold.
      EXPECT_NEAR(got.m[r][c], expected[r][c],
                  1e-6 * std::max(1.0, std::fabs(expected[r][c])))
          << "element " << r + 1 << c + 1;
    }
  }
}

// The third column gives depth (zf / (zf - zn)) * (z - zn) / z, which is 0 at zn and 1 at zf. For
// -100 to 100 the two depth terms are 0.5 and 50.
Rows FovExpected(double fov, double aspect, double zn, double zf) {
  const double y = std::cos(fov / 2) / std::sin(fov / 2);
  return {{{y / aspect, 0, 0, 0},
           {0, y, 0, 0},
           {0, 0, zf / (zf - zn), 1},
           {0, 0, -zn * zf / (zf - zn), 0}}};
}

// w and h are the size of the view at the near plane: 2 * 0.5 / 0.3 gives 3.33 for the x scale.
Rows SizeExpected(double w, double h, double zn, double zf) {
  return {{{2 * zn / w, 0, 0, 0},
           {0, 2 * zn / h, 0, 0},
           {0, 0, zf / (zf - zn), 1},
           {0, 0, -zn * zf / (zf - zn), 0}}};
}

// Each builder must fill the whole matrix, whatever was there before.
template <typename Build>
D3DXMATRIX Built(Build build) {
  D3DXMATRIX m;
  for (auto& row : m.m) std::fill(std::begin(row), std::end(row), 99.0f);
  build(&m);
  return m;
}

TEST(D3DXMathTest, BuildersMatchTheirFormulas) {
  const float pi = std::numbers::pi_v<float>;
  const struct {
    const char* name;
    D3DXMATRIX built;
    Rows expected;
  } cases[] = {
      {"identity",
       Built([](D3DXMATRIX* m) { D3DXMatrixIdentity(m); }),
       {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
      {"translation",
       Built([](D3DXMATRIX* m) { D3DXMatrixTranslation(m, 2.5f, -3, 1); }),
       {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2.5, -3, 1, 1}}}},
      // The host's projection, near plane behind the eye included.
      {"fov pi/4, 4:3, -100..100", Built([&](D3DXMATRIX* m) {
         D3DXMatrixPerspectiveFovLH(m, pi / 4, 4.0f / 3, -100, 100);
       }),
       FovExpected(std::numbers::pi / 4, 4.0 / 3, -100, 100)},
      {"fov 1.2, 2:1, 0.1..50", Built([](D3DXMATRIX* m) {
         D3DXMatrixPerspectiveFovLH(m, 1.2f, 2, 0.1f, 50);
       }),
       FovExpected(1.2, 2, 0.1, 50)},
      {"0.3 x 0.225, 0.5..10", Built([](D3DXMATRIX* m) {
         D3DXMatrixPerspectiveLH(m, 0.3f, 0.225f, 0.5f, 10);
       }),
       SizeExpected(0.3, 0.225, 0.5, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectMatrix(c.built, c.expected);
  }
}

// A row vector (x, y, z, 1) through m, divided by w.
std::array<float, 3> Project(const D3DXMATRIX& m, float x, float y, float z) {
  std::array<float, 4> out{};
  const float in[4] = {x, y, z, 1};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) out[c] += in[r] * m.m[r][c];
  }
  // With these projections out[3] equals the depth z, so a point at depth 0 would divide by zero.
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST(D3DXMathTest, ProjectionsMapTheFrustumToTheUnitBox) {
  D3DXMATRIX fov;
  D3DXMatrixPerspectiveFovLH(&fov, 1.0f, 1.5f, 0.5f, 20);
  // The half height at a depth is depth * tan(fov / 2); multiplied by the aspect ratio 1.5 it
  // gives the half width, so this point sits on the top right edge.
  const float halfHeight = 2 * std::tan(0.5f);  // at depth 2
  const auto topRight = Project(fov, halfHeight * 1.5f, halfHeight, 2);
  EXPECT_NEAR(topRight[0], 1, 1e-5);
  EXPECT_NEAR(topRight[1], 1, 1e-5);
  EXPECT_NEAR(Project(fov, 0, 0, 0.5f)[2], 0, 1e-6);
  EXPECT_NEAR(Project(fov, 0, 0, 20)[2], 1, 1e-6);

  D3DXMATRIX size;
  D3DXMatrixPerspectiveLH(&size, 0.3f, 0.225f, 0.5f, 10);
  // Half of 0.3 and half of 0.225, taken at the near distance, form the top left corner.
  const auto corner = Project(size, -0.15f, 0.1125f, 0.5f);
  EXPECT_NEAR(corner[0], -1, 1e-5);
  EXPECT_NEAR(corner[1], 1, 1e-5);
  EXPECT_NEAR(corner[2], 0, 1e-6);
  EXPECT_NEAR(Project(size, 0, 0, 10)[2], 1, 1e-6);
}

// (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). The zero vector has no direction and must stay
// zero; dividing by its length would give NaN, which fails EXPECT_NEAR.
TEST(D3DXMathTest, NormalizeGivesUnitLengthAndKeepsZero) {
  const struct {
    D3DXVECTOR3 in, expected;
  } cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
      {{0, 0, -2}, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    D3DXVECTOR3 v = c.in;
    D3DXVec3Normalize(&v, &v);  // in place, as the metaballs part calls it
    EXPECT_NEAR(v.x, c.expected.x, 1e-6);
    EXPECT_NEAR(v.y, c.expected.y, 1e-6);
    EXPECT_NEAR(v.z, c.expected.z, 1e-6);
  }
}

}  // namespace
