// Framing a model.
#include "scene-import/DefaultCamera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace scene_import {
namespace {

// Finds the eye and target by boxing the model's vertices in its own space and fitting a sphere
// around that box into the view. FrameModel first gathers the world transforms of all nodes by
// name and only then visits the meshes, because a skinned mesh may hang on joints that come later
// in the list. The result is turned into scene space after the box is complete.
constexpr float kFov = 45.0f;
// The scene's near plane, which the camera keeps clear of the model.
constexpr float kNearPlane = 5.0f;

struct Box {
  // The corners start inside out, so the first finite point sets both of them.
  aiVector3D low{1e30f, 1e30f, 1e30f};
  aiVector3D high{-1e30f, -1e30f, -1e30f};
  bool empty = true;

  void Add(const aiVector3D& p) {
    // One infinite or NaN vertex would otherwise spoil the whole box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y),
            std::max(high.z, p.z)};
    empty = false;
  }
};

using Worlds = std::map<std::string, aiMatrix4x4, std::less<>>;

// A skinned mesh's vertices where its bones at rest put them: each moved by
// its bones' world transforms times their offsets, by weight; a vertex no
// bone moves stays with the mesh's node.
void AddSkinned(const aiMesh& mesh, const aiMatrix4x4& meshWorld,
                const Worlds& worlds, Box& box) {
  std::vector<aiVector3D> placed(mesh.mNumVertices, aiVector3D(0, 0, 0));
  std::vector<float> weights(mesh.mNumVertices, 0.0f);
  for (unsigned b = 0; b < mesh.mNumBones && mesh.mBones; ++b) {
    const aiBone* bone = mesh.mBones[b];
    if (bone == nullptr || bone->mWeights == nullptr) continue;
    const auto joint = worlds.find(bone->mName.C_Str());
    if (joint == worlds.end()) continue;
    // The offset matrix takes a vertex from the mesh to the bone, and the joint's world transform
    // takes it on to the model, so the mesh node's own transform plays no part.
    const aiMatrix4x4 move = joint->second * bone->mOffsetMatrix;
    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
      const aiVertexWeight& weight = bone->mWeights[w];
      if (weight.mVertexId >= mesh.mNumVertices) continue;
      placed[weight.mVertexId] +=
          (move * mesh.mVertices[weight.mVertexId]) * weight.mWeight;
      weights[weight.mVertexId] += weight.mWeight;
    }
  }
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    // Dividing by the sum evens out weights that do not add up to 1, as when a bone was skipped:
    // with 0.5 and 0.3 the sum is divided by 0.8.
    box.Add(weights[v] > 0.0f ? placed[v] / weights[v]
                              : meshWorld * mesh.mVertices[v]);
  }
}

void AddMeshes(const aiScene& scene, const PlacedNode& placed,
               const Worlds& worlds, Box& box) {
  const aiNode& node = *placed.node;
  for (unsigned i = 0; i < node.mNumMeshes && node.mMeshes; ++i) {
    if (node.mMeshes[i] >= scene.mNumMeshes) continue;
    const aiMesh* mesh = scene.mMeshes[node.mMeshes[i]];
    if (mesh == nullptr || mesh->mVertices == nullptr) continue;
    if (mesh->mNumBones > 0) {
      AddSkinned(*mesh, placed.world, worlds, box);
      continue;
    }
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      box.Add(placed.world * mesh->mVertices[v]);
    }
  }
}

}  // namespace

CameraView FrameModel(const aiScene& scene,
                      const std::vector<PlacedNode>& nodes,
                      const AxisConversion& axes) {
  Worlds worlds;
  for (const PlacedNode& placed : nodes) {
    // When names repeat, emplace keeps the first node's transform.
    worlds.emplace(placed.node->mName.C_Str(), placed.world);
  }
  Box box;
  for (const PlacedNode& placed : nodes) {
    AddMeshes(scene, placed, worlds, box);
  }
  if (box.empty) box.low = box.high = {0, 0, 0};
  const Vector3 low = axes.Point(box.low);
  const Vector3 high = axes.Point(box.high);
  // Mirroring z can leave `low` above `high` on that axis, but neither the centre nor the length
  // of the diagonal depends on the order.
  const Vector3 centre = (low + high) * 0.5f;
  const float radius = std::max((high - low).Length() * 0.5f, kNearPlane);
  const float halfFov = kFov * 0.5f * std::numbers::pi_v<float> / 180.0f;
  // A sphere fits the view at radius / sin(22.5 degrees), and 1.1 adds a margin: radius 100 gives
  // about 287. The second bound matters for tiny models: at the least radius, 5, it gives 15
  // against 14.4.
  const float distance =
      std::max(radius / std::sin(halfFov) * 1.1f, radius + 2.0f * kNearPlane);
  const Vector3 toEye{0.4f, 0.3f, -1.0f};
  return {centre + toEye * (distance / toEye.Length()), centre, kFov};
}

}  // namespace scene_import
