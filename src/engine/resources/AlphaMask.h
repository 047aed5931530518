// An 8-bit alpha mask read from a mask file, and how it becomes the alpha
// channel of a picture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/Image.h"

struct AlphaMask {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> alpha;  // width x height bytes, top row first
};

// Sets the top byte of every pixel of the image to the mask byte at the same
// place, keeping the colour bytes. A mask of another size is stretched to
// the image first by point sampling: image pixel (x, y) takes mask pixel
// (x * mask width / image width, y * mask height / image height), rounded
// down. A mask with no pixels leaves the image as it is.
void ApplyAlphaMask(Image& image, const AlphaMask& mask);
