// Source space to scene space; the conventions are in the header.
#include "scene-import/AxisConversion.h"

namespace scene_import {

Vector3 AxisConversion::Point(const aiVector3D& point) const {
  return {point.x * scale_, point.y * scale_, -point.z * scale_};
}

Vector3 AxisConversion::Direction(const aiVector3D& direction) const {
  return {direction.x, direction.y, -direction.z};
}

Rotation AxisConversion::Turn(const aiQuaternion& rotation) const {
  Rotation turn(rotation.w, rotation.x, rotation.y, -rotation.z);
  return turn.Normalize();
}

std::array<float, 16> AxisConversion::Transform(
    const aiMatrix4x4& transform) const {
  // Element (r, c) of S M S is s_r s_c M(r, c) with s = (1, 1, -1, 1); the
  // row-vector form is its transpose.
  constexpr float kMirror[4] = {1.0f, 1.0f, -1.0f, 1.0f};
  std::array<float, 16> rows{};
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      float value = transform[c][r] * kMirror[r] * kMirror[c];
      if (r == 3 && c < 3) value *= scale_;
      rows[r * 4 + c] = value;
    }
  }
  return rows;
}

}  // namespace scene_import
