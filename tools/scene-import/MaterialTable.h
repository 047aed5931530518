// The scene's materials, made from the model's as meshes use them.
//
// The show draws its scenes without lighting, so a material's colour alone
// would not show: every material is drawn from one picture, its base colour
// texture times its colour, or its colour alone. A material whose colour is
// white and which has no texture draws untextured. Alpha below 1 (from the
// texture or the colour, where the material blends or cuts out) becomes the
// engine's mask, with which the scene blends the material additively and
// draws both sides of its faces; other materials show their front faces
// only.
#pragma once

#include <assimp/scene.h>

#include <map>
#include <string>
#include <vector>

#include "scene-import/ImportReport.h"
#include "scene-import/PicturePainter.h"
#include "scene-import/SourcePictures.h"
#include "scene-import/UniqueNames.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

struct MaterialChoice {
  std::string name;        // of the scene's material
  unsigned uvChannel = 0;  // the mesh's texture coordinates it reads
};

class MaterialTable {
 public:
  // Pictures are named `pictureStem`-1.jpg, -2.jpg, ...; `gltf`: colours
  // are in linear light and alpha follows the glTF alpha mode.
  MaterialTable(const aiScene& scene, const SourcePictures& pictures,
                std::string pictureStem, bool gltf, ImportReport& report);

  // The scene's material for the model's material `index`, made the first
  // time; the scene's default material when no model material has that
  // index.
  MaterialChoice Use(unsigned index);

  const std::vector<scenefile::MaterialRecord>& records() const {
    return records_;
  }
  // The pictures made, handed over once.
  std::vector<PictureFile> TakePictures() { return std::move(pictures_); }

 private:
  MaterialChoice Make(const aiMaterial& material);
  Paint PaintOf(const aiMaterial& material) const;
  // Writes the material's picture (and its mask); the files written, none
  // when it cannot be encoded.
  std::size_t AddPicture(const d3dx::Picture* picture, const Paint& paint,
                         scenefile::MaterialRecord& record);

  const aiScene& scene_;
  const SourcePictures& sources_;
  std::string pictureStem_;
  bool gltf_;
  ImportReport& report_;
  UniqueNames names_;
  std::map<unsigned, MaterialChoice> made_;
  std::vector<scenefile::MaterialRecord> records_;
  std::vector<PictureFile> pictures_;
};

}  // namespace scene_import
