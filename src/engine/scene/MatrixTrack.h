// What a node asks of each of its three tracks (position, rotation, scale):
// a transform matrix for a time, after a one-off preparation of the keys.
#pragma once

#include "engine/math/Matrix4.h"

class MatrixTrack {
 public:
  virtual ~MatrixTrack() = default;

  // The transform at time t; the identity when the track has no keys.
  virtual Matrix4 Evaluate(float t) const = 0;
  // Derives the interpolation data of the keys; called once after they are
  // filled, before any Evaluate.
  virtual void Prepare() = 0;
};
