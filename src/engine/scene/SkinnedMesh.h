// A mesh whose vertices are blended between the matrices of its bones.
#pragma once

#include <vector>

#include "engine/scene/Bone.h"
#include "engine/scene/Mesh.h"

class SkinnedMesh : public Mesh {
 public:
  using Mesh::Mesh;

  std::uint32_t TypeCode() const override { return 2; }

  std::vector<Bone> bones;  // bone i drives blend matrix i + 1
};
