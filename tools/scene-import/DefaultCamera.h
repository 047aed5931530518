// A camera for a model that brings none, so that the scene shows it: a
// target camera looking at the middle of the model's meshes, from the front
// (the model's +z side), a little from the right and above, far enough that
// the whole model fits a 45-degree view. The model is taken in its own
// placement, without its animation; a skinned mesh as its bones at rest
// place it.
#pragma once

#include <assimp/scene.h>

#include <vector>

#include "scene-import/AxisConversion.h"

namespace scene_import {

struct CameraView {
  Vector3 eye;     // scene space
  Vector3 target;  // scene space
  float fov = 45.0f;
};

// A node of the model and its world transform in the model's own placement.
struct PlacedNode {
  const aiNode* node = nullptr;
  aiMatrix4x4 world;
};

CameraView FrameModel(const aiScene& scene,
                      const std::vector<PlacedNode>& nodes,
                      const AxisConversion& axes);

}  // namespace scene_import
