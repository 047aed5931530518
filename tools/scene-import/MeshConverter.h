// The meshes a node carries, as scene objects. The import library splits a
// model's mesh into one mesh per material; the meshes of a node become the
// material groups of one scene mesh, and a further one when the vertices
// would pass what 16-bit indices reach. Meshes with bones become skinned
// meshes apart from the rigid ones.
//
// A skinned vertex reaches four bones (three weights, the fourth 1 minus
// their sum) by byte-sized bone numbers, 1 to 255: blend matrix 0 is the
// mesh's own world matrix, which carries the vertices no bone moves. A
// vertex moved by more bones keeps its four strongest, their weights scaled
// to sum to 1.
#pragma once

#include <assimp/scene.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scene-import/AxisConversion.h"
#include "scene-import/ImportReport.h"
#include "scene-import/MaterialTable.h"
#include "scene-import/UniqueNames.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

// A bone of a skinned mesh: the node that moves it, its number, and its
// offset matrix (from the mesh to the bone in the bind pose), row by row.
struct BoneUse {
  const aiNode* joint = nullptr;
  std::uint32_t boneIndex = 0;
  std::array<float, 16> offset{};
};

struct MeshObject {
  scenefile::ObjectRecord record;  // a MeshRecord or a SkinnedMeshRecord
  std::vector<BoneUse> bones;
};

// The node a bone names; null for none.
using JointFinder = std::function<const aiNode*(std::string_view)>;

class MeshConverter {
 public:
  // Most vertices one mesh can index with 16 bits.
  static constexpr std::size_t kMaxVertices = 65536;
  // Most bones a skinned vertex can name.
  static constexpr std::size_t kMaxBones = 255;
  // Bones that move one skinned vertex.
  static constexpr std::size_t kBonesPerVertex = 4;

  MeshConverter(const aiScene& scene, const AxisConversion& axes,
                MaterialTable& materials, ImportReport& report)
      : scene_(scene), axes_(axes), materials_(materials), report_(report) {}

  // The objects for the meshes of `node`, named after `name` by `names`.
  std::vector<MeshObject> Convert(const aiNode& node, const std::string& name,
                                  const JointFinder& joints,
                                  UniqueNames& names);

 private:
  // The node's meshes that can be carried, rigid and skinned apart.
  struct Usable {
    std::vector<const aiMesh*> rigid;
    std::vector<const aiMesh*> skinned;
  };
  Usable Sort(const aiNode& node, const std::string& name);
  // Consecutive meshes whose vertices together fit the indices.
  static std::vector<std::vector<const aiMesh*>> Pack(
      const std::vector<const aiMesh*>& meshes);

  scenefile::MeshRecord Rigid(const std::vector<const aiMesh*>& meshes);
  // Null when the meshes need more bones than a vertex can name.
  std::optional<MeshObject> Skinned(const std::vector<const aiMesh*>& meshes,
                                    const std::string& name,
                                    const JointFinder& joints);

  // Appends one mesh's vertices (made by `vertex`), indices and group.
  template <typename Vertex, typename MakeVertex>
  void Append(const aiMesh& mesh, scenefile::MeshBody<Vertex>& body,
              MakeVertex vertex);
  scenefile::MeshVertex PlainVertex(const aiMesh& mesh, unsigned i,
                                    unsigned channel) const;

  const aiScene& scene_;
  const AxisConversion& axes_;
  MaterialTable& materials_;
  ImportReport& report_;
};

}  // namespace scene_import
