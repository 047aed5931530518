// Test support for parts, the director and pictures.
#include "ShowFixture.h"

#include <algorithm>
#include <cstring>

#include "PictureBytes.h"
#include "platform/win/PlatformSettings.h"

namespace test_support {

// Points the global data directory at a scratch folder for an object's lifetime, and rebuilds
// sprites from recorded vertex bytes. The old directory is saved in the initialiser list, before
// the body overwrites the setting.
ScratchData::ScratchData(const std::string& name)
    : folder_(name), previous_(platform::CurrentSettings().dataDirectory) {
  platform::CurrentSettings().dataDirectory = folder_.path().string();
}

// The body runs before folder_ is destroyed, so the setting is put back before the folder is
// deleted.
ScratchData::~ScratchData() {
  platform::CurrentSettings().dataDirectory = previous_;
}

void ScratchData::AddPicture(const std::string& name, unsigned width,
                             unsigned height, std::uint32_t argb) const {
  WriteSolidTga(folder_ / name, width, height, argb);
}

std::vector<SpriteDraw> SpriteDraws(IDirect3DDevice8& device) {
  std::vector<SpriteDraw> sprites;
  for (const RecordingBackend::DrawRecord& draw : Recorder(device).draws()) {
    if (draw.vertices.empty()) continue;  // not a sprite
    const auto* texture =
        static_cast<const IDirect3DTexture8*>(draw.state.textures[0]);
    const UINT stride = draw.call.userStride;
    const std::size_t count = draw.vertices.size() / stride;
    // Start values beyond any screen position, so the first vertex replaces all four.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    std::uint32_t color = 0;
    for (std::size_t v = 0; v < count; ++v) {
      float xy[2];
      // Copied out because the byte buffer holds no float objects to read in place. The position
      // starts the vertex and the colour sits at byte 16; the last vertex's colour is the one
      // kept.
      std::memcpy(xy, draw.vertices.data() + v * stride, sizeof xy);
      std::memcpy(&color, draw.vertices.data() + v * stride + 16, 4);
      minX = std::min(minX, xy[0]);
      maxX = std::max(maxX, xy[0]);
      minY = std::min(minY, xy[1]);
      maxY = std::max(maxY, xy[1]);
    }
    SpriteDraw sprite{};
    sprite.picture = texture ? texture->Pixels(0)[0] : 0;
    // Direct3D 8 pixel centres lie on whole coordinates, so a quad covering pixels from 0 starts
    // at -0.5; adding 0.5 gives back 0.
    sprite.left = minX + 0.5f;
    sprite.top = minY + 0.5f;
    // Drawn size over texture size: a texture 16 wide drawn 32 wide gives 2. Without a texture the
    // scale is 0.
    sprite.scaleX = texture ? (maxX - minX) / texture->width() : 0;
    sprite.scaleY = texture ? (maxY - minY) / texture->height() : 0;
    sprite.color = color;
    sprites.push_back(sprite);
  }
  return sprites;
}

}  // namespace test_support
