// The benchmarks' test picture.
#include "support/PatternPicture.h"

namespace rawgl {

// Computes each pixel from its coordinates alone: x = 3, y = 5 gives 0xFF030506. Sizes widen to
// size_t before multiplying, avoiding unsigned wraparound on 64-bit builds.
std::vector<std::uint32_t> PatternPicture(unsigned width, unsigned height) {
  std::vector<std::uint32_t> pixels(std::size_t{width} * height);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      pixels[std::size_t{y} * width + x] =
          0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF);
    }
  }
  return pixels;
}

}  // namespace rawgl
