// Node tracks from channels and transforms.
#include "scene-import/NodeMotion.h"

#include <cmath>
#include <string>

namespace scene_import {
namespace {

// Assimp's own viewer plays an animation that gives no rate at 25 ticks a
// second.
constexpr double kTicksPerSecondUnstated = 25.0;
// Closest two keys may follow each other, in scene units (10 microseconds).
constexpr float kKeySpacing = 0.001f;

bool Finite(const aiVector3D& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const aiQuaternion& q) {
  // A quaternion of length zero is turned away as well, as it stands for no rotation.
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
         std::isfinite(q.z) &&
         q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z > 0;
}

// Translation times rotation times scale, as a node composes them. (The
// library's own constructor from the three parts scales the rows, not the
// columns.)
aiMatrix4x4 Compose(const aiVector3D& position, const aiQuaternion& rotation,
                    const aiVector3D& scale) {
  aiMatrix4x4 composed(rotation.GetMatrix());
  // Scaling the columns applies the scale before the rotation, along the node's own axes. Scaling
  // the rows would stretch the node after it had turned.
  for (unsigned r = 0; r < 3; ++r) {
    composed[r][0] *= scale.x;
    composed[r][1] *= scale.y;
    composed[r][2] *= scale.z;
  }
  composed.a4 = position.x;
  composed.b4 = position.y;
  composed.c4 = position.z;
  return composed;
}

bool Near(const aiMatrix4x4& a, const aiMatrix4x4& b) {
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      // Relative for entries above 1 and absolute below: an entry of 500 may differ by 0.05, one
      // of 0.2 by 0.0001. The negated comparison makes a NaN count as a difference.
      const float tolerance = 1e-4f * std::max(1.0f, std::fabs(a[r][c]));
      if (!(std::fabs(a[r][c] - b[r][c]) <= tolerance)) return false;
    }
  }
  return true;
}

}  // namespace

NodeMotion::NodeMotion(const AxisConversion& axes, double ticksPerSecond)
    : axes_(axes),
      ticksPerSecond_(ticksPerSecond > 0.0 && std::isfinite(ticksPerSecond)
                          ? ticksPerSecond
                          : kTicksPerSecondUnstated) {}

// Composes the parts again and compares them with the original, which shows whether anything such
// as a shear was lost. `parts` can be used even when the result is false.
bool NodeMotion::Split(const aiMatrix4x4& placement, Parts& parts) {
  placement.Decompose(parts.scale, parts.rotation, parts.position);
  // A scale of 0 on an axis (a node shrunk away) leaves no rotation to find.
  if (!Finite(parts.rotation)) parts.rotation = aiQuaternion();
  if (!Finite(parts.position) || !Finite(parts.scale)) {
    // Falls back to no movement, no rotation (w comes first) and a scale of 1, so that no value
    // that is not finite reaches the tracks.
    parts = {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
    return false;
  }
  return Near(Compose(parts.position, parts.rotation, parts.scale), placement);
}

float NodeMotion::SceneTime(double ticks) const {
  // Divided in double and narrowed at the end: 50 ticks at 25 a second are 2 seconds, which are
  // then turned into scene units.
  return static_cast<float>(ticks / ticksPerSecond_ * kSceneUnitsPerSecond);
}

template <typename Key, typename Value, typename Convert>
std::vector<TimedValue<Value>> NodeMotion::Timed(const Key* keys,
                                                 unsigned count,
                                                 Convert convert,
                                                 unsigned& dropped) const {
  std::vector<TimedValue<Value>> timed;
  for (unsigned i = 0; i < count; ++i) {
    const float time = SceneTime(keys[i].mTime);
    // The spacing is measured from the last key kept, not the last one read. Of keys at 0, 0.0005
    // and 0.0012 the second is dropped and the third stays. Keys that run backwards go too, so
    // times always ascend, as the spline parameters need: they divide by the time between keys.
    if (!std::isfinite(time) || !Finite(keys[i].mValue) ||
        (!timed.empty() && !(time >= timed.back().time + kKeySpacing))) {
      ++dropped;
      continue;
    }
    timed.push_back({time, convert(keys[i].mValue)});
  }
  return timed;
}

NodeTracks NodeMotion::Tracks(const aiNode& node, const aiNodeAnim* channel,
                              std::string_view name,
                              ImportReport& report) const {
  Parts still;
  // Checked even when a channel animates the node, as its transform may still fill in for tracks
  // without keys.
  if (!Split(node.mTransformation, still)) {
    report.Add("node", name,
               "has a transform that is no scale, rotation and translation "
               "(a shear); it is carried without the shear");
  }
  const auto point = [&](const aiVector3D& p) { return axes_.Point(p); };
  const auto turn = [&](const aiQuaternion& q) { return axes_.Turn(q); };
  const auto factors = [](const aiVector3D& s) {
    return Vector3{s.x, s.y, s.z};
  };
  // Summed over the three key lists, so the node gets one report line rather than three.
  unsigned dropped = 0;
  std::vector<TimedValue<Vector3>> positions, scales;
  std::vector<TimedValue<Rotation>> rotations;
  if (channel != nullptr) {
    positions = Timed<aiVectorKey, Vector3>(
        channel->mPositionKeys, channel->mNumPositionKeys, point, dropped);
    rotations = Timed<aiQuatKey, Rotation>(
        channel->mRotationKeys, channel->mNumRotationKeys, turn, dropped);
    scales = Timed<aiVectorKey, Vector3>(
        channel->mScalingKeys, channel->mNumScalingKeys, factors, dropped);
  }
  if (dropped > 0) {
    report.Add(
        "node", name,
        "has " +
            ImportReport::Count(dropped, "animation key", "animation keys") +
            " that are not numbers or follow the key before by less than 10 "
            "microseconds; they are left out");
  }
  // Each part falls back by itself: a channel with rotation keys only still takes its position and
  // scale from the node's transform. This also gives every track at least one key.
  if (positions.empty()) positions.push_back({0.0f, point(still.position)});
  if (rotations.empty()) rotations.push_back({0.0f, turn(still.rotation)});
  if (scales.empty()) scales.push_back({0.0f, factors(still.scale)});
  return {LinearVectorKeys(positions), LinearRotationKeys(rotations),
          LinearVectorKeys(scales)};
}

NodeTracks NodeMotion::Still(const aiMatrix4x4& placement) const {
  Parts parts;
  // The result is not used: a shear is left out here without a report, and the parts are usable
  // either way.
  Split(placement, parts);
  return Fixed(axes_.Point(parts.position), axes_.Turn(parts.rotation),
               {parts.scale.x, parts.scale.y, parts.scale.z});
}

NodeTracks NodeMotion::Fixed(const Vector3& position, const Rotation& rotation,
                             const Vector3& scale) {
  // A single key at time 0 holds its value throughout. It has no neighbours, so it gets the plain
  // end parameters.
  return {LinearVectorKeys({{0.0f, position}}),
          LinearRotationKeys({{0.0f, rotation}}),
          LinearVectorKeys({{0.0f, scale}})};
}

}  // namespace scene_import
