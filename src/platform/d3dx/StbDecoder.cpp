// BMP and TGA decoding through stb_image, whose implementation is compiled
// here and nowhere else. Only these formats are built in (in the web build
// JPEG and PNG too, which have no other decoder there: see d3dx/stb), all
// from memory, with the same size limit as the other decoders.
#include <climits>
#include <memory>
#include <string>

#include "platform/d3dx/Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#if SHOW_STB_DECODES_ALL
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#endif
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace d3dx {
namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

// For a file whose signature told its format; with stb_image's reason when
// it has a telling one.
std::string Damaged(D3DXIMAGE_FILEFORMAT format, const char* reason = nullptr) {
  std::string text = format == D3DXIFF_PNG   ? "damaged PNG file"
                     : format == D3DXIFF_BMP ? "damaged BMP file"
                                             : "damaged TGA file";
  return reason ? text + " (" + reason + ")" : text;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

DecodedPicture DecodeWithStb(const std::uint8_t* bytes, std::size_t size) {
  DecodedPicture result;
  if (size > INT_MAX) return {.picture = {}, .error = "file too large"};
  const int length = static_cast<int>(size);
  const D3DXIMAGE_FILEFORMAT format = FileFormatOf(bytes, size);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    // TGA is only a guess for a file without a known signature.
    return {.picture = {},
            .error = format == D3DXIFF_TGA
                         ? "not a JPEG, PNG, BMP or TGA picture"
                         : Damaged(format)};
  }
  if (!PictureSizeAllowed(width, height)) {
    return {.picture = {}, .error = kPictureTooLarge};
  }
  if (!PixelDataComplete(bytes, size, format)) {
    return {.picture = {}, .error = "file cut short"};
  }
  const std::unique_ptr<stbi_uc, StbFree> rgba(
      stbi_load_from_memory(bytes, length, &width, &height, &channels, 4));
  if (!rgba) {
    return {.picture = {}, .error = Damaged(format, stbi_failure_reason())};
  }

  Picture& picture = result.picture;
  picture.width = static_cast<unsigned>(width);
  picture.height = static_cast<unsigned>(height);
  picture.hasAlpha = channels == 2 || channels == 4;
  picture.fileFormat = format;
  picture.pixels.resize(std::size_t{picture.width} * picture.height);
  ArgbFromRgbaBytes(rgba.get(), picture.pixels);
  return result;
}

}  // namespace d3dx
