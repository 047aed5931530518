// A mesh whose vertices are blended between the matrices of its bones.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Bone.h"
#include "engine/scene/Mesh.h"

class SkinnedMesh : public Mesh {
 public:
  // Most bones a vertex can reach: it names its blend matrices by byte, and
  // matrix 0 is the mesh's own.
  static constexpr std::uint32_t kMaxBones = 255;

  using Mesh::Mesh;

  std::uint32_t TypeCode() const override { return 2; }
  // No view-volume test: the bones may carry vertices anywhere.
  void Render() override;
  // Every group draws its own run, a single one as well.
  bool DrawsAsOneRun() const override { return false; }

  std::uint32_t boneCount = 0;  // as the file declares it
  // The first boneCount bones, kMaxBones at most (no vertex reaches the
  // others); bone i drives blend matrix i + 1.
  std::vector<Bone> bones;

 private:
  void LoadBoneMatrices(IDirect3DDevice8& device) const;
};
