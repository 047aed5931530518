// A quaternion w + xi + yj + zk, scalar part first, as a plain value; the
// operations rotation keys are built from. Nothing here normalises.
#pragma once

#include "engine/math/Vector3.h"

struct Quaternion {
  float w = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Quaternion() = default;
  Quaternion(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}

  // (cos(angle/2); sin(angle/2) * axis); the axis is taken as given, not
  // normalised. Angle in radians.
  static Quaternion FromAxisAngle(const Vector3& axis, float angle);
  // The pure quaternion (0; v).
  static Quaternion Pure(const Vector3& v);

  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

Quaternion operator+(const Quaternion& a, const Quaternion& b);
Quaternion operator-(const Quaternion& a, const Quaternion& b);
Quaternion operator-(const Quaternion& q);
Quaternion operator*(const Quaternion& q, float s);
Quaternion operator*(float s, const Quaternion& q);
// Hamilton product, p on the left.
Quaternion operator*(const Quaternion& p, const Quaternion& q);

float Dot(const Quaternion& a, const Quaternion& b);

// Exponential of the pure quaternion (0; v) (w of the input is ignored):
// (cos |v|; v * sin|v| / |v|), the factor taken as 1 for |v| <= 0.001.
Quaternion Exp(const Quaternion& q);

// Spherical interpolation from a (u = 0) to b (u = 1). Deliberately without
// a shortest-arc flip and without clamping the cosine at -1; near-parallel
// ends blend linearly. The result is not normalised.
Quaternion Slerp(float u, const Quaternion& a, const Quaternion& b);

// Spherical quadrangle interpolation from p to q with inner controls a, b:
// Slerp(2u(1 - u); Slerp(u; p, q), Slerp(u; a, b)).
Quaternion Squad(float u, const Quaternion& p, const Quaternion& a,
                 const Quaternion& b, const Quaternion& q);
