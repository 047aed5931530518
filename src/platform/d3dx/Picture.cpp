// Recognises a picture file by its first bytes and hands it to its decoder.
#include "platform/d3dx/Picture.h"

#include <cstring>

#include "platform/win/PlatformSettings.h"

namespace d3dx {

// Every frame the device may be asked to draw can be written.
static_assert(platform::kLargestFrameSide <= kMaxPictureSide &&
              platform::kMostFramePixels <= kMaxPicturePixels);

// Picks the decoder for a picture file from its leading bytes, and converts between 0xAARRGGBB
// words and RGBA bytes. DecodePicture refuses empty input and then switches on FileFormatOf. The
// JPEG and PNG decoders call PictureSizeAllowed on the header's size before they take pixel
// memory.
bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && PictureWithinLimit(width, height);
}

D3DXIMAGE_FILEFORMAT FileFormatOf(const std::uint8_t* bytes, std::size_t size) {
  // The length is tested first, so memcmp never reads past a file shorter than the signature.
  const auto startsWith = [&](const char* magic, std::size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
  };
  if (startsWith("\xFF\xD8\xFF", 3)) return D3DXIFF_JPG;
  if (startsWith("\x89PNG", 4)) return D3DXIFF_PNG;
  if (startsWith("BM", 2)) return D3DXIFF_BMP;
  return D3DXIFF_TGA;
}

DecodedPicture DecodePicture(const std::uint8_t* bytes, std::size_t size) {
  // Without this test an empty file would match no signature and count as TGA.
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

std::vector<std::uint8_t> RgbaBytesOf(const std::uint32_t* argb,
                                      std::size_t count) {
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = argb[i];
    // Shifts fix the byte order whatever the machine's own: 0x80FF4020 becomes FF 40 20 80.
    rgba[4 * i + 0] = static_cast<std::uint8_t>(pixel >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(pixel);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(pixel >> 24);
  }
  return rgba;
}

// The length of argb alone decides how much is read, so the caller sizes it first and rgba must
// hold four bytes for each element.
void ArgbFromRgbaBytes(const std::uint8_t* rgba,
                       std::vector<std::uint32_t>& argb) {
  for (std::uint32_t& pixel : argb) {
    pixel = std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
            std::uint32_t{rgba[1]} << 8 | rgba[2];
    rgba += 4;
  }
}

}  // namespace d3dx
