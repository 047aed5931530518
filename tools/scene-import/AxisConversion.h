// The one place where the source's space becomes the scene's.
//
// The import library hands every model over right-handed with y up and
// column vectors: a point p is transformed as M p, the translation stands in
// the fourth column, lengths are in the file's unit (metres for glTF), and
// texture coordinates have v = 0 at the bottom row of the picture. Scenes
// are left-handed with y up and row vectors: p M, the translation in the
// fourth row, lengths in scene units, v = 0 at the top row.
//
// The change of handedness is the mirror z -> -z, the matrix
// S = diag(1, 1, -1): a point p becomes S p and a transform M becomes S M S,
// then transposed for row vectors. A rotation by angle a about the axis
// (x, y, z) becomes the rotation by a about (-x, -y, z); the scene's matrix
// of a quaternion, used with row vectors, turns by the quaternion's
// conjugate; so the source's rotation (w, x, y, z) is written (w, x, y, -z).
// A camera that looks along its node's -z in the source looks along +z in
// the scene, as the scene's cameras do. Triangle winding stays: the mirror
// turns the source's counter-clockwise front faces into the clockwise ones
// the scene's culling keeps. Lengths are multiplied by the import's scale.
#pragma once

#include <assimp/types.h>

#include <array>

#include "engine/math/Vector3.h"

namespace scene_import {

using Rotation = aiQuaterniont<double>;

class AxisConversion {
 public:
  // `scale`: scene units per unit of the source.
  explicit AxisConversion(float scale) : scale_(scale) {}

  float scale() const { return scale_; }

  // A position: mirrored and scaled.
  Vector3 Point(const aiVector3D& point) const;
  // A direction or a normal: mirrored.
  Vector3 Direction(const aiVector3D& direction) const;
  // A unit rotation as the scene's keys hold it.
  Rotation Turn(const aiQuaternion& rotation) const;
  // An affine transform, sixteen values row by row for row vectors, its
  // translation scaled.
  std::array<float, 16> Transform(const aiMatrix4x4& transform) const;
  // The texture coordinate v.
  static float V(float v) { return 1.0f - v; }

 private:
  float scale_;
};

}  // namespace scene_import
