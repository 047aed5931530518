// Uncompressed true-colour Targa pictures of 15, 16 or 32 bits a pixel. The
// pixels follow the 18-byte header directly and their rows are taken as
// stored bottom row first: the image ID, the colour map fields and the
// descriptor byte are not used.
#include <cstddef>
#include <string>

#include "engine/resources/ByteFields.h"
#include "engine/resources/ImageReaders.h"

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kUncompressedTrueColour = 2;

// 5 bits each of red (bits 10-14), green and blue, widened by 8; bit 15 and
// alpha dropped.
std::uint32_t FromFiveBits(std::uint32_t v) {
  const std::uint32_t red = (v >> 10) & 0x1F;
  const std::uint32_t green = (v >> 5) & 0x1F;
  const std::uint32_t blue = v & 0x1F;
  return red * 8 << 16 | green * 8 << 8 | blue * 8;
}

}  // namespace

Decoded<Image> DecodeTga(FileBytes bytes) {
  Decoded<Image> result;
  if (bytes.size() < kHeaderSize) {
    result.error = "shorter than a Targa header";
    return result;
  }
  if (bytes[2] != kUncompressedTrueColour) {
    result.error = "image type " + std::to_string(bytes[2]) +
                   " is not read (only uncompressed true colour, type 2)";
    return result;
  }
  const unsigned depth = bytes[16];
  if (depth != 15 && depth != 16 && depth != 32) {
    result.error = std::to_string(depth) + " bits a pixel are not read";
    return result;
  }
  Image& image = result.value;
  image.width = LittleU16(bytes, 12);
  image.height = LittleU16(bytes, 14);
  if (!PictureWithinLimit(image.width, image.height)) {
    result.error = kPictureTooLarge;
    return result;
  }
  const std::size_t pixelSize = depth == 32 ? 4 : 2;
  const std::size_t count = std::size_t{image.width} * image.height;
  if (count * pixelSize > BytesAfter(bytes, kHeaderSize)) {
    result.error = "pixel data cut short";
    return result;
  }
  image.pixels.resize(count);
  if (count == 0) return result;
  std::size_t at = kHeaderSize;
  for (std::uint32_t row = image.height; row-- > 0;) {
    std::uint32_t* out = &image.pixels[std::size_t{row} * image.width];
    for (std::uint32_t x = 0; x < image.width; ++x, at += pixelSize) {
      out[x] = pixelSize == 4 ? LittleU32(bytes, at)
                              : FromFiveBits(LittleU16(bytes, at));
    }
  }
  return result;
}
