// A key-framed vector interpolated by Kochanek-Bartels splines with eased
// time; the subclasses turn the vector into a translation, a scale or an
// Euler rotation.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/MatrixTrack.h"

struct VectorKey {
  float time = 0.0f;
  Vector3 value{};
  Vector3 outTangent{};  // from Prepare
  Vector3 inTangent{};   // from Prepare
  float tension = 0.0f;
  float continuity = 0.0f;
  float bias = 0.0f;
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

class VectorTrack : public MatrixTrack {
 public:
  void Prepare() override;
  // The vector at time t; no keys: no value.
  std::optional<Vector3> ValueAt(float t) const;

  std::vector<VectorKey> keys;

 protected:
  // build(value at t), or the identity when there are no keys.
  Matrix4 MatrixAt(float t, Matrix4 (*build)(const Vector3&)) const;
};
