// The bones of one skinned scene mesh made of several of the model's
// meshes: a bone number for every bone that moves a vertex (bones that move
// none take no number), and for every vertex its four strongest bones.
#pragma once

#include <assimp/mesh.h>

#include <string>
#include <vector>

#include "scene-import/MeshConverter.h"

namespace scene_import {

class SkinBinding {
 public:
  // Binds the bones of `meshes`; a bone that names no node is reported under
  // the mesh's `name`, and the vertices it moves follow the others (or the
  // mesh).
  SkinBinding(const std::vector<const aiMesh*>& meshes,
              const AxisConversion& axes, const JointFinder& joints,
              const std::string& name, ImportReport& report);

  // Bone i + 1 is bones()[i].
  const std::vector<BoneUse>& bones() const { return bones_; }
  // Vertices moved by more bones than a vertex can name.
  std::size_t crowdedVertices() const { return crowded_; }
  // The weights and bone numbers of vertex `vertex` of mesh `mesh`.
  void Bind(std::size_t mesh, unsigned vertex,
            scenefile::SkinnedVertex& out) const;

 private:
  struct Influence {
    std::uint32_t bone;  // from 1
    float weight;
  };
  // The number of the bone moved by `joint` with `offset`, given on first
  // use.
  std::uint32_t Number(const aiNode* joint,
                       const std::array<float, 16>& offset);

  std::vector<BoneUse> bones_;
  // Per mesh, per vertex.
  std::vector<std::vector<std::vector<Influence>>> influences_;
  std::size_t crowded_ = 0;
};

}  // namespace scene_import
