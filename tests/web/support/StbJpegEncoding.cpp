// JPEG test pictures in the web build, which has no libjpeg: through
// stb_image_write, whose encoder writes baseline colour files only.
#include <stdexcept>

#include "PictureBytes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace test_support {

// Turns the picture's ARGB words into tight RGB triples, losing the alpha, and gathers the
// encoder's output in a vector. Both failures throw, so a caller is never handed an empty or
// partial file.
Bytes EncodeJpeg(const TestPicture& picture, const JpegOptions& options) {
  // Encoding these as baseline colour instead would let a test run on the wrong kind of file.
  if (options.grey || options.progressiveScans > 0) {
    throw std::runtime_error(
        "grey and progressive JPEG test pictures need libjpeg");
  }
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.argb.size() * 3);
  for (const std::uint32_t pixel : picture.argb) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  Bytes bytes;
  // The encoder delivers its output in pieces, so each one is appended. The lambda captures
  // nothing, which lets it convert to a plain function pointer; the vector travels through
  // context.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
  };
  if (!stbi_write_jpg_to_func(append, &bytes, static_cast<int>(picture.width),
                              static_cast<int>(picture.height), 3, rgb.data(),
                              options.quality)) {
    throw std::runtime_error("the JPEG encoder failed");
  }
  return bytes;
}

}  // namespace test_support
