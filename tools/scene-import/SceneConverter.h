// A model, as the import library read it, turned into a scene: the node
// tree with its names and the chosen animation, meshes with their material
// groups, skinned meshes with bone nodes, materials with their pictures,
// cameras and point lights. What the format cannot hold is reported and
// left out; the rest is written.
//
// Every node of the model becomes a node of the same name (made distinct
// where names repeat). A node drives one object: the first object a model
// node carries rides on it when it sits at the node's origin; every other
// object, and an object with a placement of its own on the node (a camera
// of a format that places cameras on their nodes), gets a child node of its
// own. A bone of a skinned mesh is a child node of the bone's model node
// (named "mesh:node"), so that one model node can move the bones of several
// meshes.
//
// Cameras come first in the object list, in the model's order, so the
// model's first camera is the one the scene views through; a model without
// one gets a camera looking at it.
#pragma once

#include <assimp/scene.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneReader.h"
#include "scene-import/AxisConversion.h"
#include "scene-import/DefaultCamera.h"
#include "scene-import/ImportReport.h"
#include "scene-import/MaterialTable.h"
#include "scene-import/MeshConverter.h"
#include "scene-import/NodeMotion.h"
#include "scene-import/SourcePictures.h"
#include "scene-import/UniqueNames.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

struct ImportSettings {
  float scale = 100.0f;               // scene units per unit of the model
  unsigned animation = 0;             // which of the model's animations plays
  bool gltf = false;                  // the model is a glTF file
  std::string pictureStem;            // pictures are named <stem>-<n>.jpg
  std::filesystem::path modelFolder;  // where the model's pictures lie
};

struct ConvertedScene {
  scenefile::SceneRecord scene;
  std::vector<PictureFile> pictures;  // to write beside the scene
};

class SceneConverter {
 public:
  // Deepest model node kept, counting the root as 0: the scene nests nodes
  // that deep, and the objects and bones a node carries take one level
  // below it.
  static constexpr int kMaxDepth = SceneReader::kMaxNodeDepth - 1;

  SceneConverter(const aiScene& scene, const ImportSettings& settings,
                 ImportReport& report);

  ConvertedScene Convert();

 private:
  // An object a node carries, and its placement on the node.
  struct Carried {
    std::string object;
    std::uint32_t kind;
    aiMatrix4x4 placement;
  };
  struct BoneNode {
    std::string object;
    BoneUse bone;
  };

  void ReportAnimations() const;
  // Names the nodes kept and notes their placement.
  void Walk(const aiNode& node, const aiMatrix4x4& parent, int depth);
  void AddMeshes(const aiNode& node);
  void AddCamera(const aiCamera& camera);
  void AddLight(const aiLight& light);
  // Cameras that the model gives none of, looking at it.
  void AddDefaultCamera(std::vector<scenefile::NodeRecord>& chain);
  scenefile::NodeRecord Build(const aiNode& node, int depth);
  // A node with `tracks`, named after `name`, driving `object`.
  scenefile::NodeRecord NewNode(std::uint32_t kind, const std::string& name,
                                const std::string& object, NodeTracks tracks);

  // The first kept node of that name; null for none.
  const aiNode* Node(std::string_view name) const;
  const aiNodeAnim* Channel(const aiNode& node) const;

  const aiScene& scene_;
  ImportSettings settings_;
  ImportReport& report_;
  AxisConversion axes_;
  SourcePictures sources_;
  MaterialTable materials_;
  MeshConverter meshes_;
  const aiAnimation* animation_;
  NodeMotion motion_;

  UniqueNames objectNames_;
  UniqueNames nodeNames_;
  std::vector<PlacedNode> kept_;  // in tree order
  std::map<const aiNode*, std::string> nameOf_;
  std::map<std::string, const aiNode*, std::less<>> byName_;
  std::map<const aiNode*, std::vector<Carried>> carried_;
  std::map<const aiNode*, std::vector<BoneNode>> bones_;
  std::vector<scenefile::ObjectRecord> cameras_;
  std::vector<scenefile::ObjectRecord> lights_;
  std::vector<scenefile::ObjectRecord> meshObjects_;
};

}  // namespace scene_import
