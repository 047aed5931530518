// Bitmap encoding.
#include "make-data/BmpWriter.h"

#include <algorithm>
#include <limits>

namespace make_data {
namespace {

// A file header of 14 bytes and an info header of 40.
constexpr int kHeaderSize = 54;

// Little-endian, as the format demands, on any host. The vector must already reach past at + 3.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Rounds to the nearest step and clamps before the cast, as converting a float outside the byte's
// range is undefined. 0.5 becomes 128.
std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(
      std::clamp(value * 255.0f + 0.5f, 0.0f, 255.0f));
}

// Header, palette and room for the rows; rows are written bottom first.
std::vector<std::uint8_t> Start(int width, int height, int bits,
                                const std::vector<Color>& palette,
                                std::size_t rowBytes) {
  // At 8 bits there are 256 entries of four bytes, so the rows start at 54 + 1024 = 1078; at 24
  // bits they start at 54.
  const std::size_t paletteEntries = bits == 24 ? 0 : std::size_t{1} << bits;
  const std::size_t dataOffset = kHeaderSize + paletteEntries * 4;
  // Much depends on the zeros: header fields not set below (compression among them), unused
  // palette entries, the padding of the rows, and the index bits that EncodeIndexedBmp ORs in.
  std::vector<std::uint8_t> out(dataOffset + rowBytes * height, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(dataOffset));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  // A positive height declares the rows bottom first, which is how Row places them.
  Put32(out, 22, static_cast<std::uint32_t>(height));
  out[26] = 1;  // planes
  out[28] = static_cast<std::uint8_t>(bits);
  Put32(out, 34, static_cast<std::uint32_t>(rowBytes * height));
  Put32(out, 46, static_cast<std::uint32_t>(paletteEntries));
  for (std::size_t i = 0; i < paletteEntries && i < palette.size(); ++i) {
    const Color& c = palette[i];
    std::uint8_t* entry = out.data() + kHeaderSize + i * 4;
    // Palette entries are blue, green, red and a reserved zero.
    entry[0] = Byte(c.b);
    entry[1] = Byte(c.g);
    entry[2] = Byte(c.r);
  }
  return out;
}

// Rounds the bits up to whole groups of 32. Five pixels of 24 bits are 120 bits: (120 + 31) / 32 =
// 4 groups, so 16 bytes for 15 of colour.
std::size_t RowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// Where picture row y (top first) goes in the file.
std::uint8_t* Row(std::vector<std::uint8_t>& out, int height, int y,
                  std::size_t rowBytes) {
  // The rows end the file, so counting back from its end finds them whatever the size of the
  // palette.
  const std::size_t dataOffset = out.size() - rowBytes * height;
  return out.data() + dataOffset + rowBytes * (height - 1 - y);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const PixelBytes& rgb) {
  const std::size_t rowBytes = RowBytes(rgb.width, 24);
  std::vector<std::uint8_t> out =
      Start(rgb.width, rgb.height, 24, {}, rowBytes);
  for (int y = 0; y < rgb.height; ++y) {
    std::uint8_t* row = Row(out, rgb.height, y, rowBytes);
    const std::uint8_t* from =
        rgb.bytes.data() + static_cast<std::size_t>(y) * rgb.width * 3;
    for (int x = 0; x < rgb.width; ++x) {
      // The file wants blue first, so red and blue change places.
      row[x * 3] = from[x * 3 + 2];
      row[x * 3 + 1] = from[x * 3 + 1];
      row[x * 3 + 2] = from[x * 3];
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeIndexedBmp(const IndexedPicture& picture,
                                           int bits) {
  const std::size_t rowBytes = RowBytes(picture.width, bits);
  std::vector<std::uint8_t> out =
      Start(picture.width, picture.height, bits, picture.palette, rowBytes);
  const int perByte = 8 / bits;
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = Row(out, picture.height, y, rowBytes);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t index =
          picture.indices[static_cast<std::size_t>(y) * picture.width + x];
      // The first pixel of a byte sits in its most significant bits.
      const int shift = 8 - bits * (x % perByte + 1);
      // At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0. The index must be below 2^bits: a larger
      // one would spill into the bits of the pixel before it, or lose its top bits.
      row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeAlphaMask(const Canvas& canvas) {
  IndexedPicture mask{canvas.width(), canvas.height(), {}, {}};
  // The palette is an even grey ramp, so index, grey level and alpha byte are all the same number.
  for (int i = 0; i < 256; ++i) {
    const float v = static_cast<float>(i) / 255.0f;
    mask.palette.push_back({v, v, v, 1.0f});
  }
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      mask.indices.push_back(Byte(canvas.pixel(x, y).a));
    }
  }
  return EncodeIndexedBmp(mask, 8);
}

// Compares squared distances in red, green and blue and ignores alpha. On a tie the earlier entry
// wins. Indices are bytes, so entries past the 256th could not be addressed.
IndexedPicture Quantize(const Canvas& canvas,
                        const std::vector<Color>& palette) {
  IndexedPicture picture{canvas.width(), canvas.height(), palette, {}};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Color c = canvas.pixel(x, y);
      std::uint8_t best = 0;
      float bestDistance = std::numeric_limits<float>::max();
      for (std::size_t i = 0; i < palette.size(); ++i) {
        const Color& p = palette[i];
        const float d = (c.r - p.r) * (c.r - p.r) + (c.g - p.g) * (c.g - p.g) +
                        (c.b - p.b) * (c.b - p.b);
        if (d < bestDistance) {
          bestDistance = d;
          best = static_cast<std::uint8_t>(i);
        }
      }
      picture.indices.push_back(best);
    }
  }
  return picture;
}

}  // namespace make_data
