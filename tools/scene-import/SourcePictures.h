// The pictures a model's materials name, decoded: pictures embedded in the
// model (named "*N" or by their file name, as the import library names
// them) and picture files beside the model. JPEG, PNG, BMP and TGA files are
// read, as D3DX reads them.
#pragma once

#include <assimp/scene.h>

#include <filesystem>
#include <string_view>

#include "platform/d3dx/Picture.h"

namespace scene_import {

class SourcePictures {
 public:
  // `folder`: the model's folder, where relative names are looked up.
  SourcePictures(const aiScene& scene, std::filesystem::path folder)
      : scene_(scene), folder_(std::move(folder)) {}

  // The picture, or what is wrong with it.
  d3dx::DecodedPicture Load(std::string_view name) const;

 private:
  static d3dx::DecodedPicture Embedded(const aiTexture& texture);

  const aiScene& scene_;
  std::filesystem::path folder_;
};

}  // namespace scene_import
