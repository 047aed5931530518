// A node's position track: the translation to the interpolated position.
#pragma once

#include "engine/scene/VectorTrack.h"

class PositionTrack : public VectorTrack {
 public:
  Matrix4 Evaluate(float t) const override {
    return MatrixAt(t, Matrix4::Translation);
  }
};
