// Embedded and external pictures.
#include "scene-import/SourcePictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scene_import {

// Turns a picture name into decoded texels. The scene's embedded textures are asked first, and a
// name they do not know is taken as a path below the model's folder. Picture files, embedded or on
// disk, go through the same decoder, while raw embedded texels are packed by Embedded. A picture
// that cannot be had comes back as error text in the result.
d3dx::DecodedPicture SourcePictures::Load(std::string_view name) const {
  const std::string text(name);
  if (const aiTexture* texture = scene_.GetEmbeddedTexture(text.c_str())) {
    return Embedded(*texture);
  }
  std::string relative = text;
  // POSIX paths take a backslash as part of a file name, so textures\wood.png has to become
  // textures/wood.png.
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // The / operator drops folder_ when the name is an absolute path, which is then opened as it
  // stands.
  const std::filesystem::path path = folder_ / relative;
  std::ifstream file(path, std::ios::binary);
  if (!file) return {.picture = {}, .error = "no such picture file"};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  return d3dx::DecodePicture(bytes.data(), bytes.size());
}

// An embedded picture is a picture file's bytes (height 0, the width its
// length) or raw texels, blue, green, red, alpha, top row first.
d3dx::DecodedPicture SourcePictures::Embedded(const aiTexture& texture) {
  if (texture.pcData == nullptr) {
    return {.picture = {}, .error = "an embedded picture without data"};
  }
  if (texture.mHeight == 0) {
    return d3dx::DecodePicture(
        reinterpret_cast<const std::uint8_t*>(texture.pcData), texture.mWidth);
  }
  // Checked before the texel count is formed and memory for it is reserved.
  if (!d3dx::PictureSizeAllowed(texture.mWidth, texture.mHeight)) {
    return {.picture = {}, .error = "an embedded picture too large to use"};
  }
  d3dx::Picture picture{texture.mWidth, texture.mHeight, {}, true};
  const std::size_t count = std::size_t{texture.mWidth} * texture.mHeight;
  picture.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const aiTexel& texel = texture.pcData[i];
    // Packs 0xAARRGGBB: alpha 255, red 16, green 32, blue 48 give 0xFF102030. Widening first keeps
    // alpha out of a signed int's sign bit.
    picture.pixels.push_back(std::uint32_t{texel.a} << 24 |
                             std::uint32_t{texel.r} << 16 |
                             std::uint32_t{texel.g} << 8 | texel.b);
  }
  return {.picture = std::move(picture), .error = {}};
}

}  // namespace scene_import
