// Vector tracks on the shared spline code.
#include "engine/scene/VectorTrack.h"

#include "engine/scene/KeyInterpolation.h"

// Must run once the keys are filled and before ValueAt, whose spline needs the tangents this
// stores in the keys.
void VectorTrack::Prepare() { PrepareTangents(keys); }

std::optional<Vector3> VectorTrack::ValueAt(float t) const {
  return SplineValue(keys, t);
}

Matrix4 VectorTrack::MatrixAt(float t, Matrix4 (*build)(const Vector3&)) const {
  const std::optional<Vector3> value = ValueAt(t);
  return value ? build(*value) : Matrix4::Identity();
}
