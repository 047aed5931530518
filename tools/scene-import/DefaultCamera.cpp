// Framing a model.
#include "scene-import/DefaultCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene_import {
namespace {

constexpr float kFov = 45.0f;
// The scene's near plane, which the camera keeps clear of the model.
constexpr float kNearPlane = 5.0f;

struct Box {
  aiVector3D low{1e30f, 1e30f, 1e30f};
  aiVector3D high{-1e30f, -1e30f, -1e30f};
  bool empty = true;

  void Add(const aiVector3D& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y),
            std::max(high.z, p.z)};
    empty = false;
  }
};

void AddMeshes(const aiScene& scene, const PlacedNode& placed, Box& box) {
  const aiNode& node = *placed.node;
  for (unsigned i = 0; i < node.mNumMeshes && node.mMeshes; ++i) {
    if (node.mMeshes[i] >= scene.mNumMeshes) continue;
    const aiMesh* mesh = scene.mMeshes[node.mMeshes[i]];
    if (mesh == nullptr || mesh->mVertices == nullptr) continue;
    const bool skinned = mesh->mNumBones > 0;
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      box.Add(skinned ? mesh->mVertices[v] : placed.world * mesh->mVertices[v]);
    }
  }
}

}  // namespace

CameraView FrameModel(const aiScene& scene,
                      const std::vector<PlacedNode>& nodes,
                      const AxisConversion& axes) {
  Box box;
  for (const PlacedNode& placed : nodes) AddMeshes(scene, placed, box);
  if (box.empty) box.low = box.high = {0, 0, 0};
  const Vector3 low = axes.Point(box.low);
  const Vector3 high = axes.Point(box.high);
  const Vector3 centre = (low + high) * 0.5f;
  const float radius = std::max((high - low).Length() * 0.5f, kNearPlane);
  const float halfFov = kFov * 0.5f * std::numbers::pi_v<float> / 180.0f;
  const float distance =
      std::max(radius / std::sin(halfFov) * 1.1f, radius + 2.0f * kNearPlane);
  const Vector3 toEye{0.4f, 0.3f, -1.0f};
  return {centre + toEye * (distance / toEye.Length()), centre, kFov};
}

}  // namespace scene_import
