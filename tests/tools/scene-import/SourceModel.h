// A model as the import library reads it, played as glTF and the library
// define it: positions and scales interpolated linearly between a channel's
// keys, rotations along the shorter arc at constant speed, the first and
// the last key held before and after; nodes without a channel keep their
// own transform. The expected placements of the importer's tests, worked
// out apart from the importer.
#pragma once

#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace scene_import_test {

class SourceModel {
 public:
  // Fails the test when the library cannot read the file.
  explicit SourceModel(const std::filesystem::path& file);

  const aiScene& scene() const { return *scene_; }

  // Every node's world transform at `seconds` into the first animation, as
  // the scene holds it: z mirrored (the source is right-handed, the scene
  // left-handed), lengths times `scale`, sixteen values row by row for row
  // vectors (translation in the fourth row); by node name.
  std::map<std::string, std::vector<double>> SceneWorlds(double seconds,
                                                         float scale) const;
  // The middle of the box around the meshes in the model's own placement
  // (a skinned mesh as its bones at rest place it), in the scene's space.
  std::vector<double> SceneMiddle(float scale) const;
  // Nodes that carry meshes, and the meshes they carry.
  unsigned NodesWithMeshes() const;
  unsigned MeshesOnNodes() const;

 private:
  Assimp::Importer importer_;
  const aiScene* scene_ = nullptr;
};

}  // namespace scene_import_test
