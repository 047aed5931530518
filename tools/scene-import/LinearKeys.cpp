// Spline parameters that make every segment straight.
//
// A segment from key i to key i + 1 is a cubic Hermite curve with key i's
// outgoing tangent and key i + 1's incoming tangent; it is the straight line
// between the two values when both tangents equal its chord. The scene's
// tangents of a key with tension T, continuity C and bias B are
//   out = F [(1-T)(1-C)(1-B) outChord + (1-T)(1+C)(1+B) inChord]
//   in  = G [(1-T)(1-C)(1+B) outChord + (1-T)(1+C)(1-B) inChord]
// with F = (t[i+1] - t[i]) / (t[i+1] - t[i-1]), G = (t[i] - t[i-1]) /
// (t[i+1] - t[i-1]) for an inner key and F = G = 1/2 at the ends. B = -1
// leaves out = 2F(1-T)(1-C) outChord and in = 2G(1-T)(1+C) inChord; both
// weights are 1 when (1-T)(1-C) = 1/(2F) and (1-T)(1+C) = 1/(2G), that is
// 1 - T = (1/(2F) + 1/(2G)) / 2 and C = (1/(2G) - 1/(2F)) / (1/(2F) + 1/(2G));
// the end keys get T = C = 0. For rotation keys the same parameters make each
// key's two control rotations the key's own rotation, and squad between
// p, p, q, q is the spherical linear interpolation from p to q. Easing stays
// off, so time runs evenly through every segment.
#include "scene-import/LinearKeys.h"

#include <cmath>

namespace scene_import {
namespace {

using scenefile::SplineParameters;

template <typename Value>
SplineParameters StraightAt(const std::vector<TimedValue<Value>>& keys,
                            std::size_t i) {
  if (i == 0 || i + 1 == keys.size()) return {.bias = -1.0f};
  // F and G as the scene computes them, from the times as stored.
  const float span = keys[i + 1].time - keys[i - 1].time;
  const double f = (keys[i + 1].time - keys[i].time) / span;
  const double g = (keys[i].time - keys[i - 1].time) / span;
  const double outWeight = 1.0 / (2.0 * f);
  const double inWeight = 1.0 / (2.0 * g);
  const double lessTension = (outWeight + inWeight) / 2.0;
  const SplineParameters straight{
      .tension = static_cast<float>(1.0 - lessTension),
      .continuity =
          static_cast<float>((inWeight - outWeight) / (outWeight + inWeight)),
      .bias = -1.0f};
  // Keys whose spacing differs beyond what a float holds keep the ends'
  // parameters: no longer straight, but finite.
  if (!std::isfinite(straight.tension) || !std::isfinite(straight.continuity)) {
    return {.bias = -1.0f};
  }
  return straight;
}

// The axis and angle of a unit rotation whose w is not negative.
void AxisAngle(const Rotation& turn, Vector3& axis, float& angle) {
  const double sine = std::sqrt(turn.x * turn.x + turn.y * turn.y +
                                turn.z * turn.z);  // of half the angle
  angle = static_cast<float>(2.0 * std::atan2(sine, turn.w));
  if (sine < 1e-12) {
    axis = {1.0f, 0.0f, 0.0f};
    return;
  }
  axis = {static_cast<float>(turn.x / sine), static_cast<float>(turn.y / sine),
          static_cast<float>(turn.z / sine)};
}

}  // namespace

std::vector<scenefile::VectorKeyRecord> LinearVectorKeys(
    const std::vector<TimedValue<Vector3>>& keys) {
  std::vector<scenefile::VectorKeyRecord> records;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    records.push_back({.value = keys[i].value,
                       .time = keys[i].time,
                       .spline = StraightAt(keys, i)});
  }
  return records;
}

// The scene composes each key's turn onto the orientation before it
// (orientation[i] = orientation[i - 1] * turn[i]), so a key's turn is the
// conjugate of the orientation before it times its own. The turn is taken
// with w >= 0, at most half a turn: the orientations of neighbouring keys
// then lie on the same side (their dot product is the turn's w), and the
// scene's interpolation, which never flips a sign, takes the shorter arc.
std::vector<scenefile::RotationKeyRecord> LinearRotationKeys(
    const std::vector<TimedValue<Rotation>>& keys) {
  std::vector<scenefile::RotationKeyRecord> records;
  Rotation orientation;  // identity
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Rotation before = orientation;
    Rotation turn = before.Conjugate() * keys[i].value;
    if (turn.w < 0.0) turn = Rotation(-turn.w, -turn.x, -turn.y, -turn.z);
    orientation = (orientation * turn).Normalize();
    scenefile::RotationKeyRecord record{.time = keys[i].time,
                                        .spline = StraightAt(keys, i)};
    AxisAngle(turn.Normalize(), record.axis, record.angle);
    records.push_back(record);
  }
  return records;
}

}  // namespace scene_import
