// JPEG pictures of three colour channels, decoded by libjpeg-turbo straight
// into the image's pixels, with the errors and the scan limit of the picture
// layer's decoder.
#include <bit>
#include <cstdio>
#include <vector>

#include "engine/resources/ImageReaders.h"
#include "platform/d3dx/JpegErrors.h"

namespace {

// Pixels are written as blue, green, red, pad bytes: 0xXXRRGGBB in memory.
static_assert(std::endian::native == std::endian::little);

struct Decoder {
  jpeg_decompress_struct info;
  d3dx::JpegErrors errors;
};

// Gives null on success, else what went wrong. Between setjmp and a
// possible longjmp only plain data is made here; the image and the row
// table belong to the caller.
const char* Decode(Decoder& decoder, FileBytes bytes, Image& image,
                   std::vector<JSAMPROW>& rows) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.errors.escape) != 0) return decoder.errors.message;
  decoder.errors.CreateDecompress(info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 3 || (info.jpeg_color_space != JCS_YCbCr &&
                                   info.jpeg_color_space != JCS_RGB)) {
    std::snprintf(decoder.errors.message, sizeof decoder.errors.message,
                  "%d colour channels (only three are read)",
                  info.num_components);
    return decoder.errors.message;
  }
  if (!PictureSizeAllowed(info.image_width, info.image_height)) {
    return kPictureTooLarge;
  }
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  image.width = info.output_width;
  image.height = info.output_height;
  image.pixels.resize(std::size_t{image.width} * image.height);
  rows.resize(image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    rows[y] = reinterpret_cast<JSAMPROW>(&image.pixels[y * image.width]);
  }
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION count =
        jpeg_read_scanlines(&info, &rows[first], info.output_height - first);
    // The pad bytes come out as 0xFF; these pictures have alpha 0.
    for (auto *pixel = &image.pixels[first * image.width],
              *end = pixel + count * image.width;
         pixel != end; ++pixel) {
      *pixel &= 0x00FFFFFFu;
    }
  }
  jpeg_finish_decompress(&info);
  return nullptr;
}

}  // namespace

Decoded<Image> DecodeJpeg(FileBytes bytes) {
  Decoded<Image> result;
  Decoder decoder{};
  decoder.errors.Attach(decoder.info);
  std::vector<JSAMPROW> rows;
  if (const char* error = Decode(decoder, bytes, result.value, rows)) {
    result.error = error;
    result.value = Image{};
  }
  jpeg_destroy_decompress(&decoder.info);
  return result;
}
