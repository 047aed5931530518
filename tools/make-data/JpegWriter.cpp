// JPEG encoding into memory. libjpeg reports errors through a callback that
// must not return; it jumps back to the encoder's frame, which therefore
// holds nothing that needs destroying.
#include "make-data/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "make-data/FileWriter.h"

namespace make_data {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void IgnoreMessage(j_common_ptr) {}

// The compressed bytes in a malloc'd buffer (to be freed by the caller), or
// false when libjpeg failed.
bool Compress(const PixelBytes& rgb, int quality, unsigned char** data,
              unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.output_message = IgnoreMessage;
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, data, size);
  info.image_width = static_cast<JDIMENSION>(rgb.width);
  info.image_height = static_cast<JDIMENSION>(rgb.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(rgb.width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb.bytes.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const PixelBytes& rgb, int quality) {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  const bool ok = Compress(rgb, quality, &data, &size);
  std::vector<std::uint8_t> bytes;
  if (ok) bytes.assign(data, data + size);
  std::free(data);
  return bytes;
}

Status WriteJpeg(const std::string& path, const PixelBytes& rgb, int quality) {
  const std::vector<std::uint8_t> bytes = rgb.channels == 3
                                              ? EncodeJpeg(rgb, quality)
                                              : std::vector<std::uint8_t>{};
  if (bytes.empty())
    return Status::Failure(path + ": cannot encode the picture");
  return WriteFile(path, bytes);
}

}  // namespace make_data
