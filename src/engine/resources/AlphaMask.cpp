// Merging an alpha mask into a picture.
#include "engine/resources/AlphaMask.h"

#include <cstddef>

namespace {

// The mask coordinate that image coordinate `at` of `imageSide` samples.
std::uint32_t Sample(std::uint32_t at, std::uint32_t imageSide,
                     std::uint32_t maskSide) {
  return static_cast<std::uint32_t>(std::uint64_t{at} * maskSide / imageSide);
}

}  // namespace

void ApplyAlphaMask(Image& image, const AlphaMask& mask) {
  if (image.pixels.empty() || mask.alpha.empty()) return;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* maskRow =
        &mask.alpha[std::size_t{Sample(y, image.height, mask.height)} *
                    mask.width];
    std::uint32_t* row = &image.pixels[std::size_t{y} * image.width];
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint32_t alpha = maskRow[Sample(x, image.width, mask.width)];
      row[x] = (row[x] & 0x00FFFFFFu) | alpha << 24;
    }
  }
}
