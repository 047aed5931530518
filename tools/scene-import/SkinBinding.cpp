// Bone numbers and vertex weights.
#include "scene-import/SkinBinding.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/SceneStream.h"

namespace scene_import {

// Gathers, for each vertex of the meshes, the bones that move it, and later writes the strongest
// of them into the vertex. All meshes given here share one list of bones, so a number means the
// same bone in each of them. Binding relies on the lists built at construction and takes a mesh by
// its position in the list passed in.
SkinBinding::SkinBinding(const std::vector<const aiMesh*>& meshes,
                         const AxisConversion& axes, const JointFinder& joints,
                         const std::string& name, ImportReport& report) {
  // A set, so that a bone missing in several of the meshes is reported once.
  std::set<std::string> unnamed;
  for (const aiMesh* mesh : meshes) {
    auto& vertices = influences_.emplace_back(mesh->mNumVertices);
    for (unsigned b = 0; b < mesh->mNumBones; ++b) {
      const aiBone* bone = mesh->mBones[b];
      if (bone == nullptr) continue;
      const aiNode* joint = joints(bone->mName.C_Str());
      if (joint == nullptr) {
        unnamed.insert(bone->mName.C_Str());
        continue;
      }
      // Bones that move no vertex take no number and so add nothing to the bone list.
      std::uint32_t number = 0;  // taken when the bone moves a vertex
      for (unsigned w = 0; w < bone->mNumWeights && bone->mWeights; ++w) {
        const aiVertexWeight& weight = bone->mWeights[w];
        // Written as a negated comparison so that a weight that is not a number is skipped too.
        if (weight.mVertexId >= vertices.size() || !(weight.mWeight > 0.0f) ||
            !std::isfinite(weight.mWeight)) {
          continue;
        }
        if (number == 0) {
          number = Number(joint, axes.Transform(bone->mOffsetMatrix));
        }
        vertices[weight.mVertexId].push_back({number, weight.mWeight});
      }
    }
    for (const auto& vertex : vertices) {
      // Counts the vertices with more bones than one can keep.
      crowded_ += vertex.size() > MeshConverter::kBonesPerVertex;
    }
  }
  for (const std::string& bone : unnamed) {
    report.Add("skinned mesh", name,
               "has a bone " + SceneStream::Quoted(bone) +
                   " that names no node; the vertices it moves follow their "
                   "other bones");
  }
}

std::uint32_t SkinBinding::Number(const aiNode* joint,
                                  const std::array<float, 16>& offset) {
  const auto same = [&](const BoneUse& use) {
    // The offset must match exactly as well: a joint used with two offsets gets two numbers.
    return use.joint == joint && use.offset == offset;
  };
  const auto found = std::find_if(bones_.begin(), bones_.end(), same);
  if (found != bones_.end()) {
    return static_cast<std::uint32_t>(found - bones_.begin()) + 1;
  }
  // Numbers start at 1 because index 0 stands for the mesh's own matrix.
  const auto number = static_cast<std::uint32_t>(bones_.size()) + 1;
  bones_.push_back({joint, number, offset});
  return number;
}

void SkinBinding::Bind(std::size_t mesh, unsigned vertex,
                       scenefile::SkinnedVertex& out) const {
  std::vector<Influence> strongest = influences_[mesh][vertex];
  std::sort(strongest.begin(), strongest.end(),
            [](const Influence& a, const Influence& b) {
              return a.weight > b.weight;
            });
  strongest.resize(std::min(strongest.size(), MeshConverter::kBonesPerVertex));
  float sum = 0.0f;
  for (const Influence& influence : strongest) sum += influence.weight;
  out.weights = {};
  out.matrixIndices = {};
  // Catches a vertex without influences as well as a sum that overflowed.
  if (!(sum > 0.0f) || !std::isfinite(sum)) {
    out.weights[0] = 1.0f;  // all on the mesh's own matrix
    return;
  }
  for (std::size_t k = 0; k < strongest.size(); ++k) {
    // Numbers above 255 never reach here: such meshes are left out.
    out.matrixIndices[k] = static_cast<std::uint8_t>(strongest[k].bone);
    // Dividing by the sum of the kept weights makes up for those dropped: 0.6 and 0.2 become 0.75
    // and 0.25.
    if (k < out.weights.size()) out.weights[k] = strongest[k].weight / sum;
  }
}

}  // namespace scene_import
