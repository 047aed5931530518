// The few vector operations the scene recipes need beyond the engine's.
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace make_data {

inline float Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit length; the zero vector stays zero.
inline Vector3 Normalized(const Vector3& v) {
  const float length = v.Length();
  return length > 0.0f ? v * (1.0f / length) : v;
}

inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

}  // namespace make_data
