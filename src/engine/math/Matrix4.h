// The engine's 4x4 float matrix. It is the device's matrix structure itself
// (row-major, m11 first), so it goes to the device's transform calls as it
// is. Conventions are the device's: row vectors (a point p becomes p * M),
// the translation in the fourth row, products composing left to right
// (A * B applies A first).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/d3d/D3DTypes.h"

class Matrix4 : public D3DMATRIX {
 public:
  // Every element set to `fill`: by default the zero matrix, not the
  // identity.
  explicit Matrix4(float fill = 0.0f);

  void Fill(float value);
  // Rows and columns counted from 1.
  float& operator()(int row, int column) { return m[row - 1][column - 1]; }
  float operator()(int row, int column) const { return m[row - 1][column - 1]; }
  Matrix4& operator*=(const Matrix4& rhs);

  static Matrix4 Identity();
  static Matrix4 Translation(const Vector3& offset);
  static Matrix4 Translation(float x, float y, float z);
  static Matrix4 Scale(const Vector3& factors);
  static Matrix4 Scale(float factor);
  // Rotations by an angle in radians about one axis.
  static Matrix4 RotationX(float angle);
  static Matrix4 RotationY(float angle);
  static Matrix4 RotationZ(float angle);
  // RotationZ(z) * RotationX(x) * RotationY(y) of the three angles.
  static Matrix4 EulerRotation(const Vector3& angles);
  // With row vectors this rotates by the conjugate of q (m12 is
  // 2(xy - wz)); rotation keys are built for that form.
  static Matrix4 FromQuaternion(const Quaternion& q);
  // Inverse of a matrix whose fourth column is (0, 0, 0, 1): the upper 3x3
  // inverted by cofactors, the translation carried through it. A singular
  // 3x3 gives non-finite elements.
  static Matrix4 AffineInverse(const Matrix4& matrix);
  // The inverse of the upper 3x3 alone; translation dropped.
  static Matrix4 RotationInverse(const Matrix4& matrix);
  // Left-handed projection; fovDegrees is the vertical angle, aspect is
  // height / width.
  static Matrix4 Perspective(float fovDegrees, float aspect, float nearPlane,
                             float farPlane);
  // View from eye towards target, turned by rollDegrees. Undefined when eye
  // and target coincide.
  static Matrix4 LookAt(const Vector3& eye, const Vector3& target,
                        float rollDegrees);
};

static_assert(sizeof(Matrix4) == sizeof(D3DMATRIX));

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
// The point p * M with w taken as 1 and no division.
Vector3 operator*(const Vector3& point, const Matrix4& matrix);
