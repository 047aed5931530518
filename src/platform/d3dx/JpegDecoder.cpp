// The JPEG decoder on libjpeg, with the errors and the scan limit of
// JpegErrors.h. Rows are decoded straight into the pixels: the library
// writes blue, green, red and an opaque alpha byte, which are 0xFFRRGGBB
// words in little-endian memory.
#include "platform/d3dx/JpegDecoder.h"

#include <bit>

#include "platform/d3dx/JpegErrors.h"

namespace d3dx {
namespace {

static_assert(std::endian::native == std::endian::little);

// Null on success, else what went wrong. Between setjmp and a possible
// longjmp only plain data is made here; the pixels, the row table and the
// reason belong to the caller.
const char* Decode(jpeg_decompress_struct& info, JpegErrors& errors,
                   const std::uint8_t* bytes, std::size_t size,
                   const JpegHeaderCheck& check, std::string& refusal,
                   JpegPixels& out, std::vector<JSAMPROW>& rows) {
  if (setjmp(errors.escape) != 0) return errors.message;
  errors.CreateDecompress(info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  refusal = check(
      JpegHeader{info.image_width, info.image_height, info.num_components});
  if (!refusal.empty()) return refusal.c_str();
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  out.width = info.output_width;
  out.height = info.output_height;
  out.pixels.resize(std::size_t{out.width} * out.height);
  rows.resize(out.height);
  for (unsigned y = 0; y < out.height; ++y) {
    rows[y] =
        reinterpret_cast<JSAMPROW>(&out.pixels[std::size_t{y} * out.width]);
  }
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    jpeg_read_scanlines(&info, &rows[first], info.output_height - first);
  }
  jpeg_finish_decompress(&info);
  return nullptr;
}

}  // namespace

std::string DecodeJpegPixels(const std::uint8_t* bytes, std::size_t size,
                             const JpegHeaderCheck& check, JpegPixels& out) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  errors.Attach(info);
  std::string refusal;
  std::vector<JSAMPROW> rows;
  std::string error;
  if (const char* reason =
          Decode(info, errors, bytes, size, check, refusal, out, rows)) {
    error = reason;
    out = JpegPixels{};
  }
  jpeg_destroy_decompress(&info);
  return error;
}

}  // namespace d3dx
