// Row-vector matrix arithmetic.
#include "platform/d3d/MatrixOps.h"

#include <cmath>

// Plain functions that return new matrices and vectors and share no state. Vectors are rows
// multiplied on the left, so translation sits in the fourth row and a product applies its left
// factor first. Transforming a point adds that row; transforming a direction leaves it out.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      product.m[row][column] = sum;
    }
  }
  return product;
}

D3DMATRIX NormalMatrix(const D3DMATRIX& m) {
  // Cofactor matrix of the 3 x 3 part: C[r][c] = (-1)^(r+c) minor(r, c).
  // The inverse transpose is C / det.
  D3DMATRIX cofactors{};
  for (int row = 0; row < 3; ++row) {
    // Taking the next two indices cyclically builds the cofactor's sign in: row 0, column 1 uses
    // rows 1, 2 and columns 2, 0, giving m12 * m20 - m10 * m22, already negated.
    const int r0 = (row + 1) % 3, r1 = (row + 2) % 3;
    for (int column = 0; column < 3; ++column) {
      const int c0 = (column + 1) % 3, c1 = (column + 2) % 3;
      cofactors.m[row][column] =
          m.m[r0][c0] * m.m[r1][c1] - m.m[r0][c1] * m.m[r1][c0];
    }
  }
  const float det = m.m[0][0] * cofactors.m[0][0] +
                    m.m[0][1] * cofactors.m[0][1] +
                    m.m[0][2] * cofactors.m[0][2];
  // Avoids dividing by a zero determinant. A uniform scale of 2 has diagonal cofactors 4 and
  // determinant 8, so the diagonal ends as 0.5.
  const float scale = std::fabs(det) > 1e-30f ? 1.0f / det : 1.0f;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      cofactors.m[row][column] *= scale;
    }
  }
  cofactors.m[3][3] = 1.0f;
  return cofactors;
}

D3DVECTOR TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m) {
  return D3DVECTOR{p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41,
                   p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                   p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

D3DVECTOR TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m) {
  return D3DVECTOR{v.x * m._11 + v.y * m._21 + v.z * m._31,
                   v.x * m._12 + v.y * m._22 + v.z * m._32,
                   v.x * m._13 + v.y * m._23 + v.z * m._33};
}
