// Key list shorthands.
#include "make-data/SceneKeys.h"

#include <cmath>

#include "make-data/VectorMath.h"

namespace make_data {

// Builds the key lists that scenes use for movement, scaling, rotation and free cameras. Sampled
// evaluates a function at even steps and Orbit feeds it a circle; their timed points become
// records through VectorKeys, or through LookingAt, which adds Euler keys from LookAngles at the
// same times. Keys keep the order in which they are given, without sorting or removal of
// duplicates, and an empty list gives an empty result.
std::vector<VectorKeyRecord> VectorKeys(std::initializer_list<TimedVector> keys,
                                        SplineParameters spline) {
  return VectorKeys(std::vector<TimedVector>(keys), spline);
}

std::vector<VectorKeyRecord> VectorKeys(const std::vector<TimedVector>& keys,
                                        SplineParameters spline) {
  std::vector<VectorKeyRecord> records;
  for (const TimedVector& key : keys) {
    records.push_back({.value = key.value, .time = key.time, .spline = spline});
  }
  return records;
}

std::vector<FloatKeyRecord> FloatKeys(std::initializer_list<TimedFloat> keys,
                                      SplineParameters spline) {
  std::vector<FloatKeyRecord> records;
  for (const TimedFloat& key : keys) {
    records.push_back({.value = key.value, .time = key.time, .spline = spline});
  }
  return records;
}

std::vector<VectorKeyRecord> Still(const Vector3& value) {
  return {{.value = value}};
}

std::vector<VectorKeyRecord> UnitScale() { return Still({1, 1, 1}); }

// `count` is the number of intervals and must be at least 1, because s divides by it. With
// duration 500 and count 4 the times are 0, 125, 250, 375 and 500.
std::vector<TimedVector> Sampled(float duration, int count,
                                 const std::function<Vector3(float s)>& at) {
  std::vector<TimedVector> points;
  for (int i = 0; i <= count; ++i) {
    const float s = static_cast<float>(i) / static_cast<float>(count);
    points.push_back({duration * s, at(s)});
  }
  return points;
}

std::vector<TimedVector> Orbit(const Vector3& centre, float radius, float from,
                               float to, float duration, int count) {
  return Sampled(duration, count, [&](float s) {
    const float angle = from + (to - from) * s;
    return centre +
           Vector3{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
  });
}

std::vector<RotationKeyRecord> Spin(const Vector3& axis, float angle,
                                    float duration, SplineParameters spline) {
  const Vector3 unit = Normalized(axis);
  return {{.axis = unit, .angle = 0.0f, .time = 0.0f, .spline = spline},
          {.axis = unit, .angle = angle, .time = duration, .spline = spline}};
}

// Pitch is negated, so a target above the eye gives a negative angle: from the origin, (0, 1, 1)
// yields yaw 0 and pitch -pi/4. A target straight above yields yaw 0, since atan2(0, 0) is 0.
Vector3 LookAngles(const Vector3& eye, const Vector3& target, float roll) {
  const Vector3 d = target - eye;
  const float yaw = std::atan2(d.x, d.z);
  const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z));
  return {pitch, yaw, roll};
}

FreeCameraPath LookingAt(const std::vector<TimedVector>& eye,
                         const Vector3& target, SplineParameters spline) {
  return LookingAt(eye, std::vector<Vector3>(eye.size(), target), spline);
}

FreeCameraPath LookingAt(const std::vector<TimedVector>& eye,
                         const std::vector<Vector3>& targets,
                         SplineParameters spline) {
  FreeCameraPath path{VectorKeys(eye, spline), {}};
  float previousYaw = 0.0f;
  // The Euler list ends with the shorter input, while `position` has a key for each eye point.
  for (std::size_t i = 0; i < eye.size() && i < targets.size(); ++i) {
    Vector3 angles = LookAngles(eye[i].value, targets[i]);
    if (i > 0) {
      constexpr float kTwoPi = 6.28318531f;
      // atan2 jumps between pi and -pi, so whole turns are removed until the step from the
      // previous key is at most half a turn. After a yaw of 3.0, a raw -3.1 differs by about -0.97
      // turns, which rounds to -1 and becomes 3.18.
      angles.y -= kTwoPi * std::round((angles.y - previousYaw) / kTwoPi);
    }
    previousYaw = angles.y;
    path.euler.push_back(
        {.value = angles, .time = eye[i].time, .spline = spline});
  }
  return path;
}

}  // namespace make_data
