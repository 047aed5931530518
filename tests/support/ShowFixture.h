// Test support: a null device, a data folder of small solid-colour pictures
// standing in for the show's, and the sprite draws the device recorded,
// turned back into picture, position, scale and colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/d3d/Device.h"
#include "platform/d3d/NullBackend.h"

namespace test_support {

// A scratch folder made the data folder of the settings; removed, and the
// setting put back, when the object goes.
class ScratchData {
 public:
  explicit ScratchData(const std::string& name);
  ~ScratchData();
  const std::filesystem::path& path() const { return folder_.path(); }
  // A picture of the given show name ("loadscreen.jpg" is written as TGA
  // bytes: the loaders go by content) in one colour.
  void AddPicture(const std::string& name, unsigned width, unsigned height,
                  std::uint32_t argb) const;

 private:
  ScratchFolder folder_;
  std::string previous_;
};

// One sprite draw as the device saw it.
struct SpriteDraw {
  std::uint32_t picture;  // colour of the texture's first texel
  float left, top;        // the picture's top-left corner in pixels
  float scaleX, scaleY;
  std::uint32_t color;  // the modulating colour
};

// The sprite draws recorded since the last BeginScene, in order.
std::vector<SpriteDraw> SpriteDraws(IDirect3DDevice8& device);

NullBackend& Recorder(IDirect3DDevice8& device);

// A null device, released when the object goes.
class NullDevice {
 public:
  NullDevice() : device_(CreateNullDevice()) {}
  ~NullDevice() { device_->Release(); }
  NullDevice(const NullDevice&) = delete;
  NullDevice& operator=(const NullDevice&) = delete;
  IDirect3DDevice8* get() const { return device_; }
  IDirect3DDevice8& operator*() const { return *device_; }
  IDirect3DDevice8* operator->() const { return device_; }

 private:
  IDirect3DDevice8* device_;
};

}  // namespace test_support

// The metaball tests still name the helpers by the namespace's former name.
namespace testing_support = test_support;
