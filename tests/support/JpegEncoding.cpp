// JPEG test pictures through libjpeg.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// libjpeg needs size_t and FILE declared before its header.
#include <jpeglib.h>

#include "PictureBytes.h"

namespace test_support {
namespace {

// Makes the encoder `info`, after jpeg_set_defaults, write a progressive file
// of `count` scans (at most 1 + 693 a component; none leaves it baseline):
// the DC of every component in one scan, then one AC coefficient of one
// component a scan, sent a bit at a time from bit 10 (the highest the
// encoder takes) down to bit 0. `scans` keeps the script until the file is
// written.
void SetProgressiveScans(jpeg_compress_struct& info, int count,
                         std::vector<jpeg_scan_info>& scans) {
  if (count <= 0) return;
  constexpr int kTopBit = 10;
  jpeg_scan_info dc{};
  dc.comps_in_scan = info.num_components;
  for (int c = 0; c < info.num_components; ++c) dc.component_index[c] = c;
  scans = {dc};
  for (int c = 0; c < info.num_components; ++c) {
    for (int k = 1; k < 64; ++k) {
      for (int bit = kTopBit; bit >= 0; --bit) {
        scans.push_back({.comps_in_scan = 1,
                         .component_index = {c},
                         .Ss = k,
                         .Se = k,
                         .Ah = bit == kTopBit ? 0 : bit + 1,
                         .Al = bit});
      }
    }
  }
  scans.resize(std::min(scans.size(), static_cast<std::size_t>(count)));
  info.scan_info = scans.data();
  info.num_scans = static_cast<int>(scans.size());
}

}  // namespace

Bytes EncodeJpeg(const TestPicture& picture, const JpegOptions& options) {
  const int components = options.grey ? 1 : 3;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = components;
  info.in_color_space = options.grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  std::vector<jpeg_scan_info> scans;
  SetProgressiveScans(info, options.progressiveScans, scans);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t{picture.width} * components);
  while (info.next_scanline < info.image_height) {
    for (unsigned x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.at(x, info.next_scanline);
      for (int c = 0; c < components; ++c) {
        row[x * components + c] = (pixel >> (16 - 8 * c)) & 0xFF;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

}  // namespace test_support
