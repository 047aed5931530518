// A key-framed float (a camera's field of view or roll, in degrees),
// interpolated by Kochanek-Bartels splines with eased time.
#pragma once

#include <optional>
#include <vector>

struct FloatKey {
  float time = 0.0f;
  float value = 0.0f;
  float outTangent = 0.0f;  // from Prepare
  float inTangent = 0.0f;   // from Prepare
  float tension = 0.0f;
  float continuity = 0.0f;
  float bias = 0.0f;
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

class FloatTrack {
 public:
  // Computes the keys' tangents; called once after the keys are filled.
  void Prepare();
  // The value at time t; no keys: no value (the track is as if absent).
  std::optional<float> Evaluate(float t) const;

  std::vector<FloatKey> keys;
};
