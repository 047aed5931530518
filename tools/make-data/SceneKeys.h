// Shorthands for the key lists of the default scenes.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "scenefile/SceneRecords.h"

namespace make_data {

using scenefile::FloatKeyRecord;
using scenefile::RotationKeyRecord;
using scenefile::SplineParameters;
using scenefile::VectorKeyRecord;

struct TimedVector {
  float time;
  Vector3 value;
};

struct TimedFloat {
  float time;
  float value;
};

// One key per point, all with the same spline parameters.
std::vector<VectorKeyRecord> VectorKeys(std::initializer_list<TimedVector> keys,
                                        SplineParameters spline = {});
std::vector<VectorKeyRecord> VectorKeys(const std::vector<TimedVector>& keys,
                                        SplineParameters spline = {});
std::vector<FloatKeyRecord> FloatKeys(std::initializer_list<TimedFloat> keys,
                                      SplineParameters spline = {});
// A value that holds: one key at time 0.
std::vector<VectorKeyRecord> Still(const Vector3& value);
// Unit scale.
std::vector<VectorKeyRecord> UnitScale();

// `count` + 1 points at(s) for s = 0, 1/count ... 1, at times s * duration.
std::vector<TimedVector> Sampled(float duration, int count,
                                 const std::function<Vector3(float s)>& at);

// `count` + 1 points on a circle about `centre` in the plane y =
// centre.y, from angle `from` to `to` (radians, measured from +x towards
// +z), at times spread evenly over 0..duration.
std::vector<TimedVector> Orbit(const Vector3& centre, float radius, float from,
                               float to, float duration, int count);

// Rotation about one axis (made unit length): a first key at rest and one key
// turning by `angle` (relative, may exceed a whole turn) at `duration`.
std::vector<RotationKeyRecord> Spin(const Vector3& axis, float angle,
                                    float duration,
                                    SplineParameters spline = {});

// Euler angles (radians: pitch about x, yaw about y, roll about z) that
// turn a free camera at `eye`, which looks along +z, towards `target`.
Vector3 LookAngles(const Vector3& eye, const Vector3& target,
                   float roll = 0.0f);

// A free camera's path: its positions, and Euler keys at the same times
// that keep it looking at `target` (yaw unwrapped so it never spins back).
struct FreeCameraPath {
  std::vector<VectorKeyRecord> position;
  std::vector<VectorKeyRecord> euler;
};
FreeCameraPath LookingAt(const std::vector<TimedVector>& eye,
                         const Vector3& target, SplineParameters spline = {});
// The same with a target of its own for every point of the path.
FreeCameraPath LookingAt(const std::vector<TimedVector>& eye,
                         const std::vector<Vector3>& targets,
                         SplineParameters spline = {});

}  // namespace make_data
