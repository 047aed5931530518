// A node's scale track: the scale by the interpolated factors.
#pragma once

#include "engine/scene/VectorTrack.h"

class ScaleTrack : public VectorTrack {
 public:
  Matrix4 Evaluate(float t) const override {
    return MatrixAt(t, Matrix4::Scale);
  }
};
