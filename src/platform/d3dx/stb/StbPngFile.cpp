// PNG reading and writing in the web build, where there is no libpng:
// stb_image decodes (StbDecoder.cpp), stb_image_write (compiled here and
// nowhere else) encodes. The contracts are PngFile.h's and Picture.h's.
#include "platform/d3dx/Picture.h"
#include "platform/d3dx/PngFile.h"
#include "platform/win/FileSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::uint32_t* argbPixels, std::string* error) {
  if (!d3dx::PictureSizeAllowed(width, height)) {
    return Fail(error, "size out of range");
  }
  const std::vector<std::uint8_t> rgba =
      d3dx::RgbaBytesOf(argbPixels, std::size_t{width} * height);
  if (!stbi_write_png(path.c_str(), static_cast<int>(width),
                      static_cast<int>(height), 4, rgba.data(),
                      static_cast<int>(width * 4))) {
    return Fail(error, "cannot write the file");
  }
  return true;
}

bool ReadPng(const std::string& path, unsigned* width, unsigned* height,
             std::vector<std::uint32_t>* argb, std::string* error) {
  const platform::FileContents file = platform::ReadWholeFile(path);
  if (!file.ok()) return Fail(error, file.error);
  d3dx::DecodedPicture decoded =
      d3dx::DecodePng(file.bytes.data(), file.bytes.size());
  if (!decoded.ok()) return Fail(error, decoded.error);
  *width = decoded.picture.width;
  *height = decoded.picture.height;
  *argb = std::move(decoded.picture.pixels);
  return true;
}

namespace d3dx {

// stb_image's PNG decoder is built in with the BMP and TGA ones.
DecodedPicture DecodePng(const std::uint8_t* bytes, std::size_t size) {
  return DecodeWithStb(bytes, size);
}

}  // namespace d3dx
