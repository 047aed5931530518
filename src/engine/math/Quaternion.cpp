// Quaternion arithmetic, exponential and spherical interpolation.
#include "engine/math/Quaternion.h"

#include <cmath>

namespace {

// Below this the exponential's sin(t)/t factor and slerp's sin(omega) are
// treated as degenerate.
constexpr float kSmall = 0.001f;

}  // namespace

// Only a unit-length axis gives a unit quaternion: a half turn about (0, 0, 1) comes out as (0; 0,
// 0, 1), apart from rounding.
Quaternion Quaternion::FromAxisAngle(const Vector3& axis, float angle) {
  const float half = angle * 0.5f;
  const float s = std::sin(half);
  return {std::cos(half), s * axis.x, s * axis.y, s * axis.z};
}

Quaternion Quaternion::Pure(const Vector3& v) { return {0.0f, v.x, v.y, v.z}; }

Quaternion operator+(const Quaternion& a, const Quaternion& b) {
  return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z};
}

Quaternion operator-(const Quaternion& a, const Quaternion& b) {
  return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z};
}

Quaternion operator-(const Quaternion& q) { return {-q.w, -q.x, -q.y, -q.z}; }

Quaternion operator*(const Quaternion& q, float s) {
  return {q.w * s, q.x * s, q.y * s, q.z * s};
}

Quaternion operator*(float s, const Quaternion& q) { return q * s; }

// Order matters: for unit quaternions, Matrix4::FromQuaternion(p * q) equals FromQuaternion(p) *
// FromQuaternion(q), so with row vectors p's turn applies first.
Quaternion operator*(const Quaternion& p, const Quaternion& q) {
  return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z,
          p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
          p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
          p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

Quaternion Exp(const Quaternion& q) {
  const float theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // At theta 0 the quotient would be 0/0. Its limit is 1, and at 0.001 it differs from 1 by less
  // than 2e-7.
  const float scale =
      std::fabs(theta) <= kSmall ? 1.0f : std::sin(theta) / theta;
  return {std::cos(theta), q.x * scale, q.y * scale, q.z * scale};
}

Quaternion Slerp(float u, const Quaternion& a, const Quaternion& b) {
  float cosine = Dot(a, b);
  if (cosine > 1.0f) cosine = 1.0f;
  const float omega = std::acos(cosine);
  const float sine = std::sin(omega);
  // A cosine below -1 gives a NaN sine, which also takes the linear branch.
  if (std::fabs(sine) > kSmall) {
    // The weights follow the arc: for ends with dot product 0 and u = 0.5, both are about 0.707,
    // which keeps unit ends at unit length where 0.5 each would not.
    return a * (std::sin((1.0f - u) * omega) / sine) +
           b * (std::sin(u * omega) / sine);
  }
  return a * (1.0f - u) + b * u;
}

Quaternion Squad(float u, const Quaternion& p, const Quaternion& a,
                 const Quaternion& b, const Quaternion& q) {
  // The outer weight is 0 at u = 0 and u = 1, so the curve meets p and q there; it peaks at 0.5
  // halfway, where a and b pull hardest.
  return Slerp(2.0f * u * (1.0f - u), Slerp(u, p, q), Slerp(u, a, b));
}
