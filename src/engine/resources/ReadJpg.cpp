// JPEG pictures of three colour channels, decoded by libjpeg-turbo straight
// into the image's pixels. Library errors jump back here instead of ending
// the process, and data that ends early is an error rather than a picture
// padded with grey.
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

// libjpeg needs size_t and FILE declared before its header, and jerror.h
// needs jpeglib.h.
#include <jpeglib.h>

#include <jerror.h>

#include "engine/resources/ImageReaders.h"

namespace {

// Pixels are written as blue, green, red, pad bytes: 0xXXRRGGBB in memory.
static_assert(std::endian::native == std::endian::little);

// A progressive file may hold any number of scans; real pictures have a
// dozen or so.
constexpr int kMaxScans = 500;

struct Decoder {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

Decoder& DecoderOf(j_common_ptr info) {
  return *reinterpret_cast<Decoder*>(info->client_data);
}

[[noreturn]] void Fail(j_common_ptr info) {
  Decoder& decoder = DecoderOf(info);
  info->err->format_message(info, decoder.message);
  std::longjmp(decoder.escape, 1);
}

// Warnings are dropped, except the one for data that ends too soon.
void Warn(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}

void Silence(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxScans) return;
  Decoder& decoder = DecoderOf(info);
  std::snprintf(decoder.message, sizeof decoder.message, "more than %d scans",
                kMaxScans);
  std::longjmp(decoder.escape, 1);
}

// Gives null on success, else what went wrong. Between setjmp and a
// possible longjmp only plain data is made here; the image and the row
// table belong to the caller.
const char* Decode(Decoder& decoder, FileBytes bytes, Image& image,
                   std::vector<JSAMPROW>& rows) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.escape) != 0) return decoder.message;
  jpeg_create_decompress(&info);
  info.progress = &decoder.progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 3 || (info.jpeg_color_space != JCS_YCbCr &&
                                   info.jpeg_color_space != JCS_RGB)) {
    std::snprintf(decoder.message, sizeof decoder.message,
                  "%d colour channels (only three are read)",
                  info.num_components);
    return decoder.message;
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

Decoded<Image> DecodeJpg(FileBytes bytes) {
  Decoded<Image> result;
  Decoder decoder{};
  decoder.info.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = Fail;
  decoder.errors.emit_message = Warn;
  decoder.errors.output_message = Silence;
  decoder.progress.progress_monitor = LimitScans;
  decoder.info.client_data = &decoder;
  std::vector<JSAMPROW> rows;
  if (const char* error = Decode(decoder, bytes, result.value, rows)) {
    result.error = error;
    result.value = Image{};
  }
  jpeg_destroy_decompress(&decoder.info);
  return result;
}
