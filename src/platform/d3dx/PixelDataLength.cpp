// Length checks for the formats whose decoder reads zeros past the end of
// the data instead of failing: uncompressed BMP and TGA, and run-length TGA.
#include "platform/d3dx/Picture.h"

namespace d3dx {
namespace {

std::uint32_t Little(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Header fields at fixed offsets (the Windows and the OS/2 header); bit
// fields count as uncompressed. Headers too short to hold them are left to
// the decoder to refuse; a compression the decoder might take for another
// (it reads some unknown ones as uncompressed) is refused here.
bool BmpComplete(const std::uint8_t* bytes, std::size_t size) {
  if (size < 26) return true;
  const bool os2 = Little(bytes + 14, 4) == 12;
  if (!os2 && size < 34) return true;
  const std::int64_t width =
      os2 ? Little(bytes + 18, 2)
          : static_cast<std::int32_t>(Little(bytes + 18, 4));
  std::int64_t height = os2 ? Little(bytes + 20, 2)
                            : static_cast<std::int32_t>(Little(bytes + 22, 4));
  const std::uint64_t depth = Little(bytes + (os2 ? 24 : 28), 2);
  const std::uint32_t compression = os2 ? 0 : Little(bytes + 30, 4);
  if (height < 0) height = -height;
  if (compression != 0 && compression != 3) return false;
  if (!PictureSizeAllowed(width > 0 ? width : 0, height)) return true;
  const std::uint64_t lastRow = (width * depth + 7) / 8;
  const std::uint64_t rowStride = (width * depth + 31) / 32 * 4;
  return Little(bytes + 10, 4) + rowStride * (height - 1) + lastRow <= size;
}

bool TgaComplete(const std::uint8_t* bytes, std::size_t size) {
  if (size < 18) return false;
  const unsigned type = bytes[2];
  const std::uint64_t pixelBytes = (bytes[16] + 7u) / 8;
  const std::uint64_t pixels =
      std::uint64_t{Little(bytes + 12, 2)} * Little(bytes + 14, 2);
  std::uint64_t position = 18 + bytes[0];
  if (bytes[1] == 1) position += Little(bytes + 5, 2) * ((bytes[7] + 7u) / 8);
  if (type < 9) return position + pixels * pixelBytes <= size;
  // Packets: a header byte with a count of 1..128 pixels, then one pixel
  // repeated (high bit set) or that many pixels.
  for (std::uint64_t left = pixels; left > 0;) {
    if (position >= size) return false;
    const std::uint8_t header = bytes[position++];
    const std::uint64_t count = (header & 0x7Fu) + 1;
    position += pixelBytes * ((header & 0x80) ? 1 : count);
    left -= count < left ? count : left;
  }
  return position <= size;
}

}  // namespace

bool PixelDataComplete(const std::uint8_t* bytes, std::size_t size,
                       D3DXIMAGE_FILEFORMAT format) {
  switch (format) {
    case D3DXIFF_BMP:
      return BmpComplete(bytes, size);
    case D3DXIFF_TGA:
      return TgaComplete(bytes, size);
    default:
      return true;
  }
}

}  // namespace d3dx
