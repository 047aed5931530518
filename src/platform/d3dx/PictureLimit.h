// The largest picture any reader of the program decodes: larger ones are
// refused before any pixel memory is taken.
#pragma once

#include <cstdint>

namespace d3dx {

constexpr unsigned kMaxPictureSide = 16384;
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 26;
constexpr const char* kPictureTooLarge =
    "larger than 16384 pixels a side or 67108864 pixels in all";
static_assert(kMaxPictureSide == 16384 && kMaxPicturePixels == 67108864,
              "kPictureTooLarge names the limits");

// Whether a picture of this size is within the limit.
constexpr bool PictureWithinLimit(std::uint64_t width, std::uint64_t height) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace d3dx
