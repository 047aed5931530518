// Test support: a data folder of small solid-colour pictures
// standing in for the show's, and the sprite draws the device recorded,
// turned back into picture, position, scale and colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingBackend.h"
#include "ScratchFolder.h"
#include "platform/d3d/Device.h"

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

}  // namespace test_support
