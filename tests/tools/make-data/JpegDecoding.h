// Decoding of a JPEG in memory into 8-bit RGB, top row first, for the tests
// of the data set and its writers.
#pragma once

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>

namespace test_support {

// The component count is the file's own, while pixels always holds three bytes per pixel, width *
// height * 3 in all.
struct DecodedJpeg {
  int width = 0;
  int height = 0;
  int components = 0;
  std::vector<std::uint8_t> pixels;
};

namespace detail {

// The library only knows the base part. It must stay the first member, since OnJpegError casts its
// address back to the whole struct.
struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// The library requires that its error handler does not return, and its default one ends the
// process. Jumping back into Decode turns the error into a false result.
[[noreturn]] inline void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// The pixels live in the caller's object and no local here has a destructor, so the long jump
// skips no cleanup of C++ objects.
inline bool Decode(const std::vector<std::uint8_t>& bytes, DecodedJpeg* out) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  // The jump target must be set before the first library call that can raise an error.
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // The header read chooses a default colour space and the start call fixes it, so the override
  // belongs between them. The output sizes are valid only after the start.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->components = info.num_components;
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        out->pixels.data() +
        static_cast<std::size_t>(info.output_scanline) * out->width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace detail

inline std::optional<DecodedJpeg> DecodeJpeg(
    const std::vector<std::uint8_t>& bytes) {
  DecodedJpeg decoded;
  if (!detail::Decode(bytes, &decoded)) return std::nullopt;
  return decoded;
}

}  // namespace test_support
