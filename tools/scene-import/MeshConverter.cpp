// Meshes into scene mesh records.
#include "scene-import/MeshConverter.h"

#include <string>

#include "scene-import/SkinBinding.h"

namespace scene_import {
namespace {

// A triangle whose three indices name vertices of the mesh.
bool Triangle(const aiFace& face, unsigned vertexCount) {
  // The count is tested before the indices are read, since a point or a line has fewer than three.
  // Append relies on the range test to index only vertices it has added.
  return face.mNumIndices == 3 && face.mIndices != nullptr &&
         face.mIndices[0] < vertexCount && face.mIndices[1] < vertexCount &&
         face.mIndices[2] < vertexCount;
}

}  // namespace

// Rigid meshes come first in the result, then skinned ones. A node can yield several objects, one
// for each pack, and each takes its own name from the same base name.
std::vector<MeshObject> MeshConverter::Convert(const aiNode& node,
                                               const std::string& name,
                                               const JointFinder& joints,
                                               UniqueNames& names) {
  const Usable usable = Sort(node, name);
  std::vector<MeshObject> objects;
  for (const auto& meshes : Pack(usable.rigid)) {
    scenefile::MeshRecord record = Rigid(meshes);
    record.name = names.Take(name, "Mesh");
    objects.push_back({std::move(record), {}});
  }
  for (const auto& meshes : Pack(usable.skinned)) {
    // Taken before the conversion because the reports made during it use the name. A skinned mesh
    // that is then left out has still used its name up.
    const std::string objectName = names.Take(name, "Mesh");
    std::optional<MeshObject> object = Skinned(meshes, objectName, joints);
    if (object) objects.push_back(std::move(*object));
  }
  return objects;
}

MeshConverter::Usable MeshConverter::Sort(const aiNode& node,
                                          const std::string& name) {
  Usable usable;
  for (unsigned i = 0; i < node.mNumMeshes && node.mMeshes; ++i) {
    const unsigned index = node.mMeshes[i];
    if (index >= scene_.mNumMeshes || scene_.mMeshes[index] == nullptr) {
      continue;
    }
    const aiMesh& mesh = *scene_.mMeshes[index];
    unsigned triangles = 0;
    for (unsigned f = 0; f < mesh.mNumFaces && mesh.mFaces; ++f) {
      // Adds 1 for a triangle and 0 for anything else.
      triangles += Triangle(mesh.mFaces[f], mesh.mNumVertices);
    }
    if (triangles < mesh.mNumFaces) {
      report_.Add("mesh", name,
                  "has " +
                      ImportReport::Count(mesh.mNumFaces - triangles,
                                          "point, line or face",
                                          "points, lines or faces") +
                      " that are not triangles of its vertices; the format "
                      "draws triangles: they are left out");
    }
    // Tested after the report above, so a mesh of nothing but lines is still mentioned before it
    // is dropped. A mesh without any faces is dropped silently.
    if (triangles == 0 || mesh.mVertices == nullptr) continue;
    // Exactly 65536 vertices still fit, as the highest index is then 65535. Pack counts on this
    // limit: it cannot split a mesh that is too large by itself.
    if (mesh.mNumVertices > kMaxVertices) {
      report_.Add("mesh", name,
                  "has " + std::to_string(mesh.mNumVertices) +
                      " vertices in one part; 16-bit indices reach " +
                      std::to_string(kMaxVertices) + ": the part is left out");
      continue;
    }
    if (mesh.mColors[0] != nullptr) {
      report_.Add("mesh", name,
                  "has vertex colours; the format holds none: they are left "
                  "out");
    }
    if (mesh.mNumAnimMeshes > 0) {
      report_.Add("mesh", name,
                  "has " +
                      ImportReport::Count(mesh.mNumAnimMeshes, "morph target",
                                          "morph targets") +
                      "; the format holds none: it keeps its base shape");
    }
    (mesh.mNumBones > 0 ? usable.skinned : usable.rigid).push_back(&mesh);
  }
  return usable;
}

std::vector<std::vector<const aiMesh*>> MeshConverter::Pack(
    const std::vector<const aiMesh*>& meshes) {
  // Fills packs in order and never goes back to an earlier one. Meshes of 40000, 30000 and 20000
  // vertices make two packs: 40000 + 30000 passes 65536, so the second opens a new pack, and the
  // third joins it for 50000.
  std::vector<std::vector<const aiMesh*>> packs;
  std::size_t vertices = 0;
  for (const aiMesh* mesh : meshes) {
    if (packs.empty() || vertices + mesh->mNumVertices > kMaxVertices) {
      packs.emplace_back();
      vertices = 0;
    }
    packs.back().push_back(mesh);
    vertices += mesh->mNumVertices;
  }
  return packs;
}

// Shared by rigid and skinned meshes, which differ only in how `vertex` makes a vertex from its
// index and texture channel. The mesh must have passed Sort, because its faces and positions are
// read here without a null test.
template <typename Vertex, typename MakeVertex>
void MeshConverter::Append(const aiMesh& mesh,
                           scenefile::MeshBody<Vertex>& body,
                           MakeVertex vertex) {
  const MaterialChoice material = materials_.Use(mesh.mMaterialIndex);
  // The mesh's indices count from its own first vertex, so they are moved past the vertices
  // already in the body: with 100 there, a face 0, 1, 2 becomes 100, 101, 102.
  const std::size_t base = body.vertices.size();
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    body.vertices.push_back(vertex(i, material.uvChannel));
  }
  // The first index is read before this mesh's own are added. After two triangles of earlier
  // meshes it is 6.
  scenefile::MaterialGroupRecord group{
      .materialName = material.name,
      .firstIndex = static_cast<std::uint32_t>(body.indices.size())};
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    // The same test Sort counts with, so the faces skipped here are the ones it reported.
    if (!Triangle(face, mesh.mNumVertices)) continue;
    for (unsigned k = 0; k < 3; ++k) {
      // The cast loses nothing, since Pack keeps the vertices of one body to 65536 at most.
      body.indices.push_back(
          static_cast<std::uint16_t>(base + face.mIndices[k]));
    }
    ++group.triangleCount;
  }
  body.groups.push_back(group);
}

scenefile::MeshVertex MeshConverter::PlainVertex(const aiMesh& mesh, unsigned i,
                                                 unsigned channel) const {
  scenefile::MeshVertex vertex{.position = axes_.Point(mesh.mVertices[i])};
  if (mesh.mNormals != nullptr) {
    vertex.normal = axes_.Direction(mesh.mNormals[i]);
  }
  // The channel comes from the material, which may name one this mesh lacks. The range is tested
  // before the array is read, and without coordinates u and v keep the record's defaults.
  if (channel < AI_MAX_NUMBER_OF_TEXTURECOORDS &&
      mesh.mTextureCoords[channel] != nullptr) {
    vertex.u = mesh.mTextureCoords[channel][i].x;
    vertex.v = AxisConversion::V(mesh.mTextureCoords[channel][i].y);
  }
  return vertex;
}

scenefile::MeshRecord MeshConverter::Rigid(
    const std::vector<const aiMesh*>& meshes) {
  scenefile::MeshRecord record;
  for (const aiMesh* mesh : meshes) {
    Append(*mesh, record, [&](unsigned i, unsigned channel) {
      return PlainVertex(*mesh, i, channel);
    });
  }
  return record;
}

std::optional<MeshObject> MeshConverter::Skinned(
    const std::vector<const aiMesh*>& meshes, const std::string& name,
    const JointFinder& joints) {
  // One binding covers every mesh of the pack, so that they share one numbering of bones.
  const SkinBinding skin(meshes, axes_, joints, name, report_);
  // Numbers 1 to 255 are free for bones because 0 stands for the mesh's own matrix. Leaving before
  // any Append also means that a mesh left out makes no materials or pictures.
  if (skin.bones().size() > kMaxBones) {
    report_.Add("skinned mesh", name,
                "is moved by " + std::to_string(skin.bones().size()) +
                    " bones; its vertices reach " + std::to_string(kMaxBones) +
                    ": it is left out");
    return std::nullopt;
  }
  if (skin.crowdedVertices() > 0) {
    report_.Add(
        "skinned mesh", name,
        "has " +
            ImportReport::Count(skin.crowdedVertices(), "vertex", "vertices") +
            " moved by more than " + std::to_string(kBonesPerVertex) +
            " bones; each keeps its strongest " +
            std::to_string(kBonesPerVertex));
  }
  scenefile::SkinnedMeshRecord record;
  record.name = name;
  record.boneCount = static_cast<std::uint32_t>(skin.bones().size());
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    Append(*meshes[m], record, [&](unsigned i, unsigned channel) {
      const scenefile::MeshVertex plain = PlainVertex(*meshes[m], i, channel);
      scenefile::SkinnedVertex vertex{.position = plain.position,
                                      .normal = plain.normal,
                                      .u = plain.u,
                                      .v = plain.v};
      // The bone weights depend on the mesh as well as the vertex, so `m` must be the mesh's place
      // in the list the binding was built from.
      skin.Bind(m, i, vertex);
      return vertex;
    });
  }
  return MeshObject{std::move(record), skin.bones()};
}

}  // namespace scene_import
