// A picture with some variety for the benchmarks that load or draw one.
#pragma once

#include <cstdint>
#include <vector>

namespace rawgl {

// `width` x `height` opaque 0xAARRGGBB pixels, top row first: red follows x,
// green y, blue their exclusive or, each wrapping every 256 pixels.
std::vector<std::uint32_t> PatternPicture(unsigned width, unsigned height);

}  // namespace rawgl
