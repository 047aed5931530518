// The position, rotation and scale tracks of a node: the keys of its
// animation channel where the chosen animation has them, its own transform
// as one key where not. Key times become scene time: hundredths of a
// second.
#pragma once

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <string_view>
#include <vector>

#include "scene-import/AxisConversion.h"
#include "scene-import/ImportReport.h"
#include "scene-import/LinearKeys.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

struct NodeTracks {
  std::vector<scenefile::VectorKeyRecord> position;
  std::vector<scenefile::RotationKeyRecord> rotation;
  std::vector<scenefile::VectorKeyRecord> scale;
};

class NodeMotion {
 public:
  // Scene time units per second.
  static constexpr double kSceneUnitsPerSecond = 100.0;

  // `ticksPerSecond` as the animation gives it (0: not given).
  NodeMotion(const AxisConversion& axes, double ticksPerSecond);

  // The tracks of `node` named `name` (as reports call it), driven by
  // `channel` when there is one.
  NodeTracks Tracks(const aiNode& node, const aiNodeAnim* channel,
                    std::string_view name, ImportReport& report) const;
  // A placement that does not move, such as an object's place on its node.
  NodeTracks Still(const aiMatrix4x4& placement) const;
  // The same from its parts in scene space.
  static NodeTracks Fixed(const Vector3& position, const Rotation& rotation,
                          const Vector3& scale);

 private:
  struct Parts {
    aiVector3D position;
    aiQuaternion rotation;
    aiVector3D scale;
  };
  // The placement split into scale, rotation and translation; false when
  // they do not make it up again (a shear).
  static bool Split(const aiMatrix4x4& placement, Parts& parts);
  float SceneTime(double ticks) const;
  // The keys of one channel component with finite values, each a little
  // later than the one before; how many were left out goes to `dropped`.
  template <typename Key, typename Value, typename Convert>
  std::vector<TimedValue<Value>> Timed(const Key* keys, unsigned count,
                                       Convert convert,
                                       unsigned& dropped) const;

  AxisConversion axes_;
  double ticksPerSecond_;
};

}  // namespace scene_import
