// Key lists that play a motion which goes straight from key to key: a
// position or a scale moving linearly, a rotation turning along the shorter
// arc at constant speed (spherical linear interpolation). That is how the
// import library's keys are meant to be played. The scene's tracks are
// Kochanek-Bartels splines; the spline parameters chosen here make each of
// their segments exactly that straight line or arc.
#pragma once

#include <vector>

#include "scene-import/AxisConversion.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

template <typename Value>
struct TimedValue {
  float time = 0.0f;  // scene units, ascending
  Value value{};
};

std::vector<scenefile::VectorKeyRecord> LinearVectorKeys(
    const std::vector<TimedValue<Vector3>>& keys);
// Absolute unit rotations in; the scene's keys, each turning from the one
// before by at most half a turn, out.
std::vector<scenefile::RotationKeyRecord> LinearRotationKeys(
    const std::vector<TimedValue<Rotation>>& keys);

}  // namespace scene_import
