// Any bytes as a .3d scene file: loaded into a scene on a device that draws
// nothing, then drawn for two frames. Nothing may be read or written out of
// bounds, no allocation may outgrow what the bytes can back, and loading
// must end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/scene/NRT_CException.h"
#include "engine/scene/Scene3D.h"
#include "engine/scene/SceneStream.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"

namespace {

// A data folder holding a 1 x 1 flare picture, so flares draw; removed when
// the run ends.
class DataFolder {
 public:
  DataFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("scene-reader-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    const unsigned char picture[] = {0, 0, 2, 0, 0, 0,  0, 0,   0,   0,   0,
                                     0, 1, 0, 1, 0, 32, 8, 255, 255, 255, 255};
    std::ofstream(folder_ / "flarka.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture), sizeof picture);
    platform::CurrentSettings().dataDirectory = folder_.string();
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const DataFolder folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // A fresh device for every input: nothing carries over from one to the
  // next.
  const ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  std::FILE* file = size > 0
                        ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb")
                        : nullptr;
  SceneStream stream(file, size, "fuzz input");
  Scene3D scene;
  scene.Init(device.get());
  try {
    scene.Load(device.get(), stream);
  } catch (const NRT_CException&) {
    // A texture failure: what was read stays.
  }
  scene.nearPlane = 5.0f;
  scene.farPlane = 50000.0f;
  scene.Render(0.0f);
  scene.Render(57.5f);
  scene.DisableLights();
  return 0;
}
