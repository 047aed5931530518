// Scene files for the scene tests: written with the scene writer into a
// scratch folder (which is also the data folder, holding the flare picture)
// and loaded into a scene on a null device. The texture cache works on the
// same device with that folder as its texture directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ShowFixture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene3D.h"
#include "scenefile/SceneFileWriter.h"

namespace scene_test {

namespace format = scene_format;
using namespace scenefile;

struct LoadedScene {
  std::unique_ptr<Scene3D> scene;
  bool complete = false;
  std::string errors{};  // what the load wrote on stderr
  int ErrorLines() const {
    return static_cast<int>(std::count(errors.begin(), errors.end(), '\n'));
  }
};

class SceneFiles {
 public:
  explicit SceneFiles(const std::string& name) : data_(name) {
    data_.AddPicture("flarka.tga", 8, 8, 0xFFFFFFFF);
    InitTextureCache(device_.get(), D3DFMT_A8R8G8B8);
    SetTextureDirectory(data_.path().string().c_str());
  }
  ~SceneFiles() { ShutdownTextureCache(); }

  std::filesystem::path Write(const std::string& fileName,
                              const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path path = data_.path() / fileName;
    // A new file each time: truncating one makes the file system flush it.
    std::filesystem::remove(path);
    test_support::WriteBytes(path, bytes);
    return path;
  }

  // A new scene, bound to the device, with the bytes loaded from a file.
  LoadedScene Load(const std::vector<std::uint8_t>& bytes) const {
    const std::string path = Write("scene.3d", bytes).string();
    LoadedScene loaded{std::make_unique<Scene3D>()};
    loaded.scene->Init(device_.get());
    testing::internal::CaptureStderr();
    loaded.complete = loaded.scene->Load(device_.get(), path.c_str());
    loaded.errors = testing::internal::GetCapturedStderr();
    return loaded;
  }
  LoadedScene Load(const SceneRecord& scene) const {
    return Load(SceneBytes(scene));
  }

  IDirect3DDevice8* device() const { return device_.get(); }
  const std::filesystem::path& folder() const { return data_.path(); }

 private:
  test_support::ScratchData data_;
  test_support::RecordingDevice device_;
};

// A scene of one empty flare frame, lastFrame 99 and one plain node: the
// smallest complete file.
inline SceneRecord MinimalScene() {
  return {.flareFrames = {{}}, .lastFrame = 99, .nodes = {{}}};
}

inline MeshVertex At(float x, float y, float z) {
  return {.position = {x, y, z}};
}

// A one-triangle mesh drawn with `material`.
inline MeshRecord Triangle(const std::string& name,
                           const std::string& material = "") {
  MeshRecord mesh;
  mesh.name = name;
  mesh.vertices = {At(0, 0, 0), At(1, 0, 0), At(0, 1, 0)};
  mesh.indices = {0, 1, 2};
  mesh.groups = {{material, 0, 1}};
  return mesh;
}

// A node driving the object of that name, at a fixed position.
inline NodeRecord NodeFor(const std::string& objectName, Vector3 position = {},
                          std::uint32_t kind = format::kObjectNode) {
  return {.kind = kind,
          .name = objectName + ".node",
          .objectName = objectName,
          .positionKeys = {{.value = position}}};
}

inline std::vector<std::string> Names(const auto& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(entry.name);
  return names;
}

}  // namespace scene_test
