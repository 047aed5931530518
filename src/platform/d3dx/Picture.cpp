// Recognises a picture file by its first bytes and hands it to its decoder.
#include "platform/d3dx/Picture.h"

#include <cstring>

namespace d3dx {

bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide &&
         height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

D3DXIMAGE_FILEFORMAT FileFormatOf(const std::uint8_t* bytes, std::size_t size) {
  const auto startsWith = [&](const char* magic, std::size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
  };
  if (startsWith("\xFF\xD8\xFF", 3)) return D3DXIFF_JPG;
  if (startsWith("\x89PNG", 4)) return D3DXIFF_PNG;
  if (startsWith("BM", 2)) return D3DXIFF_BMP;
  return D3DXIFF_TGA;
}

DecodedPicture DecodePicture(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return {.picture = {}, .error = "empty file"};
  switch (FileFormatOf(bytes, size)) {
    case D3DXIFF_JPG:
      return DecodeJpeg(bytes, size);
    case D3DXIFF_PNG:
      return DecodePng(bytes, size);
    default:
      return DecodeWithStb(bytes, size);
  }
}

}  // namespace d3dx
