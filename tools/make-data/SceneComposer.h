// Puts a scene of the default show together: materials, objects, each with
// the node that drives it, cameras with their targets, and lights with
// their flares. Nodes hang under one plain root node unless a parent is
// given. The node references handed back stay valid until the next node is
// added.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "make-data/SceneKeys.h"
#include "make-data/ShowScenes.h"

namespace make_data {

// The tracks of one node. A node rotates by quaternion keys unless Euler
// keys are given.
struct Motion {
  std::vector<VectorKeyRecord> position = Still({});
  std::vector<RotationKeyRecord> rotation = {{}};
  std::vector<VectorKeyRecord> euler{};
  std::vector<VectorKeyRecord> scale = UnitScale();
};

struct CameraShot {
  std::vector<VectorKeyRecord> position{};
  std::vector<VectorKeyRecord> target{};  // target cameras
  std::vector<FloatKeyRecord> fov{};      // degrees; none: `fovAtRest`
  std::vector<FloatKeyRecord> roll{};     // target cameras, degrees
  float fovAtRest = 50.0f;
};

class SceneComposer {
 public:
  explicit SceneComposer(int lastTime);

  void AddMaterial(scenefile::MaterialRecord material);
  // The object and a node of the same name driving it, under `parent` (a
  // node added before) or the root. Returns the node for further tracks.
  scenefile::NodeRecord& Add(scenefile::ObjectRecord object, Motion motion,
                             const std::string& parent = "");
  // A node that drives nothing: a pivot for the nodes added under it.
  scenefile::NodeRecord& AddPivot(const std::string& name, Motion motion,
                                  const std::string& parent = "");
  // A bone node of a skinned mesh added before (bones count from 1).
  scenefile::NodeRecord& AddBone(const std::string& name,
                                 const std::string& mesh,
                                 std::uint32_t boneIndex, const Matrix4& offset,
                                 Motion motion, const std::string& parent);
  // A target camera named `name` looking at "<name>.Target".
  void AddTargetCamera(const std::string& name, const CameraShot& shot);
  // A free camera, steered by its node's rotation.
  void AddFreeCamera(const std::string& name, const CameraShot& shot,
                     Motion motion);
  // A point light; `flareSize` 0 gives it no flare.
  scenefile::NodeRecord& AddLight(const std::string& name,
                                  std::vector<VectorKeyRecord> position,
                                  float flareSize,
                                  const std::string& parent = "");

  SceneDraft Finish() const;

 private:
  scenefile::NodeRecord& Attach(scenefile::NodeRecord node,
                                const std::string& parent);
  // The node of that name in the tree so far; the root when not found.
  scenefile::NodeRecord& Find(scenefile::NodeRecord& node,
                              const std::string& name);

  SceneDraft draft_;
};

}  // namespace make_data
