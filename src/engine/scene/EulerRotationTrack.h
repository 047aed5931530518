// A node's rotation track given as three angles in radians: the Euler rotation
// (z, then x, then y) of the interpolated angles.
#pragma once

#include "engine/scene/VectorTrack.h"

class EulerRotationTrack : public VectorTrack {
 public:
  Matrix4 Evaluate(float t) const override {
    return MatrixAt(t, Matrix4::EulerRotation);
  }
};
