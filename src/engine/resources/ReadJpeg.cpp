// JPEG pictures of three colour channels, through the picture layer's JPEG
// decoder with the texture cache's size limit.
#include <string>

#include "engine/resources/ImageReaders.h"
#include "platform/d3dx/JpegDecoder.h"

Decoded<Image> DecodeJpeg(FileBytes bytes) {
  const auto check = [](const d3dx::JpegHeader& header) -> std::string {
    if (header.channels != 3) {
      return std::to_string(header.channels) +
             " colour channels (only three are read)";
    }
    if (!PictureWithinLimit(header.width, header.height)) {
      return kPictureTooLarge;
    }
    return {};
  };
  d3dx::JpegPixels decoded;
  Decoded<Image> result;
  result.error =
      d3dx::DecodeJpegPixels(bytes.data(), bytes.size(), check, decoded);
  if (!result.ok()) return result;
  result.value.width = decoded.width;
  result.value.height = decoded.height;
  result.value.pixels = std::move(decoded.pixels);
  // These pictures have alpha 0.
  for (std::uint32_t& pixel : result.value.pixels) pixel &= 0x00FFFFFFu;
  return result;
}
