// Reading, converting, writing.
#include "scene-import/SceneImport.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/resources/NamesEqual.h"
#include "scene-import/SceneConverter.h"
#include "scene-import/StagedFiles.h"
#include "scenefile/SceneFileWriter.h"

namespace scene_import {
namespace {

namespace fs = std::filesystem;

// Triangles only (lines and points kept apart, to be reported), shared
// vertices joined (formats that store a vertex per corner), normals where
// the model has none, and the library's own checks of what it read.
constexpr unsigned kImportSteps =
    aiProcess_Triangulate | aiProcess_SortByPType |
    aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
    aiProcess_ValidateDataStructure;

// Runs one import from model file to scene file: read, check the chosen animation, convert, write,
// then report what was not carried. Pictures and scene are staged first and committed together, so
// an error while staging returns before the commit. Messages pass through one helper that puts the
// file's name in front and turns line breaks into spaces, which keeps each message on a single
// line.
void Line(std::FILE* errors, const std::string& file,
          const std::string& message) {
  std::string line = file + ": " + message;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::fprintf(errors, "%s\n", line.c_str());
}

// glTF files go by their extensions, as the library's own importer takes
// them.
bool IsGltf(const fs::path& model) {
  const std::string extension = model.extension().string();
  return NamesEqual(extension, ".gltf") || NamesEqual(extension, ".glb");
}

make_data::Status Write(const ConvertedScene& converted,
                        const fs::path& scene) {
  StagedFiles files;
  for (const PictureFile& picture : converted.pictures) {
    // Picture names carry no folder; they are placed in the scene's own.
    const make_data::Status staged =
        files.Stage(scene.parent_path() / picture.name, picture.bytes);
    if (!staged.ok()) return staged;
  }
  const make_data::Status staged =
      files.Stage(scene, scenefile::SceneBytes(converted.scene));
  if (!staged.ok()) return staged;
  return files.Commit();
}

}  // namespace

int ImportScene(const ImportOptions& options, std::FILE* errors) {
  // The importer owns the model it returns and must live until the conversion is done.
  Assimp::Importer importer;
  const aiScene* model = importer.ReadFile(options.model, kImportSteps);
  if (model == nullptr) {
    Line(errors, options.model,
         std::string("cannot be read: ") + importer.GetErrorString());
    return 1;
  }
  // Animations are numbered from 1 here. Taking at least 1 as the limit lets number 1 pass for a
  // model without animations, while 2 is refused.
  if (options.animation > std::max(model->mNumAnimations, 1u)) {
    Line(errors, options.model,
         "has " + std::to_string(model->mNumAnimations) +
             " animations; --animation " + std::to_string(options.animation) +
             " names none");
    return 1;
  }
  const fs::path scene = options.scene;
  const ImportSettings settings{
      .scale = options.scale,
      .animation = options.animation - 1,
      .gltf = IsGltf(options.model),
      .pictureStem = scene.stem().string(),
      .modelFolder = fs::path(options.model).parent_path()};
  ImportReport report;
  const ConvertedScene converted =
      SceneConverter(*model, settings, report).Convert();
  const make_data::Status written = Write(converted, scene);
  if (!written.ok()) {
    Line(errors, options.scene, "cannot be written (" + written.error() + ")");
    return 1;
  }
  for (const std::string& line : report.lines()) {
    Line(errors, options.model, line);
  }
  return 0;
}

}  // namespace scene_import
