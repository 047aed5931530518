// Component-wise vector arithmetic.
#include "engine/math/Vector3.h"

#include <cmath>

// Computes lengths and sums on plain values: the operators return new vectors and leave their
// operands unchanged, and the zero vector has length 0, so dividing by Length needs a check first.
float Vector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }

Vector3 operator*(const Vector3& v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}

Vector3 operator*(float s, const Vector3& v) { return v * s; }
