// A node's rotation track given as axis-angle keys, each relative to the key
// before it, interpolated by squad over quaternions with eased time. A key
// may spin several whole turns about its axis.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MatrixTrack.h"

struct QuaternionKey {
  float time = 0.0f;
  Quaternion rotation{};    // from Prepare: absolute orientation at this key
  Quaternion outControl{};  // from Prepare: squad control leaving the key
  Quaternion inControl{};   // from Prepare: squad control entering the key
  Vector3 axis{};
  // Radians. After Prepare every key but the first keeps less than a turn.
  float angle = 0.0f;
  std::int32_t turns = 0;  // from Prepare: whole turns taken off the angle
  float tension = 0.0f;
  float continuity = 0.0f;
  float bias = 0.0f;
  float easeFrom = 0.0f;
  float easeTo = 0.0f;
};

class QuaternionTrack : public MatrixTrack {
 public:
  // Turns the keys' relative axis-angle rotations into absolute orientations
  // and squad controls.
  void Prepare() override;
  // The rotation matrix of RotationAt; the identity without keys.
  Matrix4 Evaluate(float t) const override;
  // The (unnormalised) orientation at time t; no keys: no value.
  std::optional<Quaternion> RotationAt(float t) const;

  std::vector<QuaternionKey> keys;
};
