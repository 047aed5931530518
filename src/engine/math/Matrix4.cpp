// Matrix products and the transform builders.
#include "engine/math/Matrix4.h"

#include <cmath>

namespace {

// fov in degrees times this is half the angle in radians. The value is the
// one the scenes were made with: a few units in the last place below the
// float nearest pi/360.
constexpr float kHalfDegree = 0.0087266397f;
// Degrees to radians for the look-at's roll, negated; likewise not the float
// nearest pi/180.
constexpr float kNegativeDegree = -0.017453279f;

// The upper 3x3 of m inverted by cofactors over the determinant, in a matrix
// whose fourth row and column are those of the identity.
Matrix4 UpperInverse(const Matrix4& m) {
  const float det = m._11 * (m._22 * m._33 - m._32 * m._23) -
                    m._12 * (m._33 * m._21 - m._23 * m._31) +
                    m._13 * (m._32 * m._21 - m._22 * m._31);
  Matrix4 r = Matrix4::Identity();
  r._11 = (m._22 * m._33 - m._23 * m._32) / det;
  r._12 = (m._13 * m._32 - m._12 * m._33) / det;
  r._13 = (m._12 * m._23 - m._13 * m._22) / det;
  r._21 = (m._23 * m._31 - m._21 * m._33) / det;
  r._22 = (m._11 * m._33 - m._13 * m._31) / det;
  r._23 = (m._13 * m._21 - m._11 * m._23) / det;
  r._31 = (m._21 * m._32 - m._22 * m._31) / det;
  r._32 = (m._12 * m._31 - m._11 * m._32) / det;
  r._33 = (m._11 * m._22 - m._12 * m._21) / det;
  return r;
}

// The identity with the plane of axes `from` and `to` (counted from 0)
// turned by angle radians, the `from` axis towards the `to` axis:
// m[from][from] = m[to][to] = cos, m[from][to] = sin, m[to][from] = -sin.
Matrix4 PlaneRotation(float angle, int from, int to) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Matrix4 r = Matrix4::Identity();
  r.m[from][from] = c;
  r.m[from][to] = s;
  r.m[to][from] = -s;
  r.m[to][to] = c;
  return r;
}

}  // namespace

Matrix4::Matrix4(float fill) : D3DMATRIX{} { Fill(fill); }

void Matrix4::Fill(float value) {
  for (auto& row : m) {
    for (float& element : row) element = value;
  }
}

Matrix4& Matrix4::operator*=(const Matrix4& rhs) {
  *this = *this * rhs;
  return *this;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      product.m[row][column] =
          a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] +
          a.m[row][2] * b.m[2][column] + a.m[row][3] * b.m[3][column];
    }
  }
  return product;
}

Vector3 operator*(const Vector3& p, const Matrix4& m) {
  return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41,
          p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
          p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

Matrix4 Matrix4::Identity() {
  Matrix4 r;
  r._11 = r._22 = r._33 = r._44 = 1.0f;
  return r;
}

Matrix4 Matrix4::Translation(const Vector3& offset) {
  return Translation(offset.x, offset.y, offset.z);
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
  Matrix4 r = Identity();
  r._41 = x;
  r._42 = y;
  r._43 = z;
  return r;
}

Matrix4 Matrix4::Scale(const Vector3& factors) {
  Matrix4 r = Identity();
  r._11 = factors.x;
  r._22 = factors.y;
  r._33 = factors.z;
  return r;
}

Matrix4 Matrix4::Scale(float factor) {
  return Scale(Vector3(factor, factor, factor));
}

Matrix4 Matrix4::RotationX(float angle) { return PlaneRotation(angle, 1, 2); }

Matrix4 Matrix4::RotationY(float angle) { return PlaneRotation(angle, 2, 0); }

Matrix4 Matrix4::RotationZ(float angle) { return PlaneRotation(angle, 0, 1); }

Matrix4 Matrix4::EulerRotation(const Vector3& angles) {
  return RotationZ(angles.z) * RotationX(angles.x) * RotationY(angles.y);
}

Matrix4 Matrix4::FromQuaternion(const Quaternion& q) {
  Matrix4 r = Identity();
  r._11 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  r._12 = 2.0f * (q.x * q.y - q.w * q.z);
  r._13 = 2.0f * (q.x * q.z + q.w * q.y);
  r._21 = 2.0f * (q.x * q.y + q.w * q.z);
  r._22 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  r._23 = 2.0f * (q.y * q.z - q.w * q.x);
  r._31 = 2.0f * (q.x * q.z - q.w * q.y);
  r._32 = 2.0f * (q.y * q.z + q.w * q.x);
  r._33 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  return r;
}

Matrix4 Matrix4::AffineInverse(const Matrix4& matrix) {
  Matrix4 r = UpperInverse(matrix);
  // Fourth row: -t * R^-1.
  for (int column = 0; column < 3; ++column) {
    r.m[3][column] =
        -(matrix._41 * r.m[0][column] + matrix._42 * r.m[1][column] +
          matrix._43 * r.m[2][column]);
  }
  return r;
}

Matrix4 Matrix4::RotationInverse(const Matrix4& matrix) {
  return UpperInverse(matrix);
}

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float nearPlane,
                             float farPlane) {
  const float h = 1.0f / std::tan(fovDegrees * kHalfDegree);
  const float q = farPlane / (farPlane - nearPlane);
  Matrix4 r;
  r._11 = h * aspect;
  r._22 = h;
  r._33 = q;
  r._34 = 1.0f;
  r._43 = -q * nearPlane;
  return r;
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target,
                        float rollDegrees) {
  const Vector3 d = target - eye;
  const float yaw = -std::atan2(d.x, d.z);
  const float pitch = std::asin(d.y / d.Length());
  const float roll = rollDegrees * kNegativeDegree;
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sr = std::sin(roll), cr = std::cos(roll);

  Matrix4 rotation = Identity();
  rotation._11 = sr * sp * sy + cr * cy;
  rotation._12 = cr * sp * sy - sr * cy;
  rotation._13 = -sy * cp;
  rotation._21 = sr * cp;
  rotation._22 = cr * cp;
  rotation._23 = sp;
  rotation._31 = cr * sy - sr * sp * cy;
  rotation._32 = -cr * sp * cy - sr * sy;
  rotation._33 = cp * cy;
  return Translation(-eye) * rotation;
}
