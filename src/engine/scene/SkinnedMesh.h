// A mesh whose vertices are blended between the matrices of its bones.
#pragma once

#include <vector>

#include "engine/scene/Bone.h"
#include "engine/scene/Mesh.h"

class SkinnedMesh : public Mesh {
 public:
  using Mesh::Mesh;

  std::uint32_t TypeCode() const override { return 2; }
  // No view-volume test: the bones may carry vertices anywhere.
  void Render() override;

  std::vector<Bone> bones;  // bone i drives blend matrix i + 1

 private:
  void LoadBoneMatrices(IDirect3DDevice8& device) const;
};
