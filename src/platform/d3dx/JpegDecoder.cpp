// JPEG decoding through libjpeg, with the errors and the scan limit of
// JpegErrors.h.
#include "platform/d3dx/Picture.h"

#include <cstdint>

#include "platform/d3dx/JpegErrors.h"

namespace d3dx {
namespace {

// Decodes into `picture`. Only plain data lives between setjmp and a
// possible longjmp; the picture's storage belongs to the caller.
const char* Decode(jpeg_decompress_struct& info, JpegErrors& errors,
                   const std::uint8_t* bytes, std::size_t size,
                   Picture& picture) {
  if (setjmp(errors.escape) != 0) return errors.message;
  errors.CreateDecompress(info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!PictureSizeAllowed(info.image_width, info.image_height)) {
    return "picture too large";
  }
  if (info.jpeg_color_space != JCS_GRAYSCALE &&
      info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB) {
    return "unsupported JPEG colour space";
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = info.output_width;
  picture.height = info.output_height;
  picture.pixels.resize(std::size_t{picture.width} * picture.height);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(
      reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, picture.width * 3, 1);
  while (info.output_scanline < info.output_height) {
    std::uint32_t* out =
        &picture.pixels[std::size_t{info.output_scanline} * picture.width];
    jpeg_read_scanlines(&info, row, 1);
    const JSAMPLE* rgb = row[0];
    for (unsigned x = 0; x < picture.width; ++x, rgb += 3) {
      out[x] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 |
               std::uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
  jpeg_finish_decompress(&info);
  return nullptr;
}

}  // namespace

DecodedPicture DecodeJpeg(const std::uint8_t* bytes, std::size_t size) {
  DecodedPicture result;
  result.picture.fileFormat = D3DXIFF_JPG;
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  errors.Attach(info);
  if (const char* error = Decode(info, errors, bytes, size, result.picture)) {
    result.error = error;
    result.picture = Picture{};
  }
  jpeg_destroy_decompress(&info);
  return result;
}

}  // namespace d3dx
