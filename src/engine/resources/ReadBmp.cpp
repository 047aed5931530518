// Uncompressed Windows bitmaps: pictures of 1, 4, 8 or 24 bits a pixel, and
// 8-bit alpha masks whose pixel bytes are the alpha itself. Rows are stored
// bottom row first, each padded to a multiple of four bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/resources/ByteFields.h"
#include "engine/resources/ImageReaders.h"

namespace {

constexpr std::size_t kHeaderSize = 54;  // file and information headers

struct BmpLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bitCount = 0;
  std::uint64_t rowStride = 0;  // bytes of one stored row
  std::uint64_t dataOffset = 0;
};

bool Accepted(std::uint32_t bitCount, std::span<const std::uint32_t> counts) {
  for (std::uint32_t count : counts) {
    if (count == bitCount) return true;
  }
  return false;
}

// The header checks shared by pictures and masks, and where the rows lie;
// an error unless every row is within the bytes.
Decoded<BmpLayout> ReadLayout(FileBytes bytes,
                              std::span<const std::uint32_t> bitCounts) {
  Decoded<BmpLayout> result;
  if (bytes.size() < kHeaderSize) {
    result.error = "shorter than a bitmap header";
    return result;
  }
  if (bytes[0] != 'B' || bytes[1] != 'M') {
    result.error = "not a bitmap (no BM signature)";
    return result;
  }
  if (LittleU32(bytes, 30) != 0) {
    result.error = "compressed bitmaps are not read";
    return result;
  }
  if (LittleU16(bytes, 26) > 1) {
    result.error = "more than one colour plane";
    return result;
  }
  const auto width = static_cast<std::int32_t>(LittleU32(bytes, 18));
  const auto height = static_cast<std::int32_t>(LittleU32(bytes, 22));
  if (width < 0 || height < 0) {
    result.error = "negative width or height (top-down bitmaps are not read)";
    return result;
  }
  BmpLayout& layout = result.value;
  layout.bitCount = LittleU16(bytes, 28);
  if (!Accepted(layout.bitCount, bitCounts)) {
    result.error =
        std::to_string(layout.bitCount) + " bits a pixel are not read";
    return result;
  }
  layout.width = static_cast<std::uint32_t>(width);
  layout.height = static_cast<std::uint32_t>(height);
  if (!PictureWithinLimit(layout.width, layout.height)) {
    result.error = kPictureTooLarge;
    return result;
  }
  // Whole 32-bit words, so a row of 1- or 4-bit pixels that ends inside a
  // byte keeps that byte.
  layout.rowStride =
      (std::uint64_t{layout.width} * layout.bitCount + 31) / 32 * 4;
  layout.dataOffset = LittleU32(bytes, 10);
  if (layout.rowStride * layout.height > BytesAfter(bytes, layout.dataOffset)) {
    result.error = "pixel data cut short";
  }
  return result;
}

const std::uint8_t* StoredRow(FileBytes bytes, const BmpLayout& layout,
                              std::uint32_t row) {
  return bytes.data() + layout.dataOffset + row * layout.rowStride;
}

// Index of pixel x in a row of 1-, 4- or 8-bit indices, most significant
// bits first.
std::uint32_t PaletteIndex(const std::uint8_t* row, std::uint32_t x,
                           std::uint32_t bitCount) {
  const std::uint64_t bit = std::uint64_t{x} * bitCount;
  const unsigned shift = 8 - bitCount - bit % 8;
  return (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
}

// 2^bitCount entries of blue, green, red, reserved right after the header,
// each as blue | green << 8 | red << 16 | reserved << 24.
Decoded<std::vector<std::uint32_t>> ReadPalette(FileBytes bytes,
                                                std::uint32_t bitCount) {
  Decoded<std::vector<std::uint32_t>> result;
  const std::size_t entries = std::size_t{1} << bitCount;
  if (entries * 4 > BytesAfter(bytes, kHeaderSize)) {
    result.error = "palette cut short";
    return result;
  }
  result.value.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    result.value[i] = LittleU32(bytes, kHeaderSize + 4 * i);
  }
  return result;
}

void ConvertRow(const std::uint8_t* stored, std::uint32_t* out,
                const BmpLayout& layout,
                const std::vector<std::uint32_t>& palette) {
  if (layout.bitCount == 24) {
    for (std::uint32_t x = 0; x < layout.width; ++x, stored += 3) {
      out[x] = std::uint32_t{stored[2]} << 16 | std::uint32_t{stored[1]} << 8 |
               stored[0];
    }
    return;
  }
  for (std::uint32_t x = 0; x < layout.width; ++x) {
    out[x] = palette[PaletteIndex(stored, x, layout.bitCount)];
  }
}

}  // namespace

Decoded<Image> DecodeBmp(FileBytes bytes) {
  static constexpr std::array<std::uint32_t, 4> kBitCounts = {1, 4, 8, 24};
  Decoded<Image> result;
  const Decoded<BmpLayout> layout = ReadLayout(bytes, kBitCounts);
  if (!layout.ok()) {
    result.error = layout.error;
    return result;
  }
  Decoded<std::vector<std::uint32_t>> palette;
  if (layout.value.bitCount != 24) {
    palette = ReadPalette(bytes, layout.value.bitCount);
    if (!palette.ok()) {
      result.error = palette.error;
      return result;
    }
  }
  Image& image = result.value;
  image.width = layout.value.width;
  image.height = layout.value.height;
  image.pixels.resize(std::size_t{image.width} * image.height);
  if (image.pixels.empty()) return result;
  for (std::uint32_t row = 0; row < image.height; ++row) {
    ConvertRow(StoredRow(bytes, layout.value, row),
               &image.pixels[std::size_t{image.height - 1 - row} * image.width],
               layout.value, palette.value);
  }
  return result;
}

Decoded<AlphaMask> DecodeBmpMask(FileBytes bytes) {
  static constexpr std::array<std::uint32_t, 1> kBitCounts = {8};
  Decoded<AlphaMask> result;
  const Decoded<BmpLayout> layout = ReadLayout(bytes, kBitCounts);
  if (!layout.ok()) {
    result.error = layout.error;
    return result;
  }
  AlphaMask& mask = result.value;
  mask.width = layout.value.width;
  mask.height = layout.value.height;
  if (mask.width == 0 || mask.height == 0) {
    result.error = "mask has no pixels";
    return result;
  }
  mask.alpha.resize(std::size_t{mask.width} * mask.height);
  for (std::uint32_t row = 0; row < mask.height; ++row) {
    const std::uint8_t* stored = StoredRow(bytes, layout.value, row);
    std::copy(stored, stored + mask.width,
              &mask.alpha[std::size_t{mask.height - 1 - row} * mask.width]);
  }
  return result;
}
