// Builders of the test pictures.
#include "PictureBytes.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/JpegScanScript.h"

namespace picture_bytes {
namespace {

// Builds whole picture files in memory: bitmaps and Targas field by field, JPEGs through libjpeg.
// Bmp and Tga start from zeroed bytes and fill in header fields with Put, which stores a number
// lowest byte first, so 300 in four bytes becomes 2C 01 00 00. SolidMask goes through Bmp. Header
// sizes are not compared with the pixel bytes, so a caller can make the two disagree.
void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.at(at + i) = (value >> (8 * i)) & 0xFF;
}

}  // namespace

Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
          const std::vector<std::uint32_t>& palette, const Bytes& rows) {
  // Four bytes for each of 2^bitCount colours: 8 bytes for 1 bit, 1024 for 8 bits.
  const std::size_t paletteBytes = bitCount <= 8 ? 4u << bitCount : 0;
  Bytes bytes(54 + paletteBytes);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Taken before the rows are appended, so this is where the pixels start: 54 for 24 bits, 1078
  // for 8.
  Put(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
  Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, bitCount, 2);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    Put(bytes, 54 + 4 * i, palette[i], 4);
  }
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  return bytes;
}

Bytes SolidMask(std::int32_t width, std::int32_t height, std::uint8_t alpha) {
  // Rows are padded to a multiple of four bytes: width 5 gives 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~3u;
  return Bmp(width, height, 8, {},
             Bytes(stride * static_cast<std::size_t>(height), alpha));
}

Bytes Tga(std::uint16_t width, std::uint16_t height, std::uint8_t depth,
          const Bytes& pixels) {
  Bytes bytes(18 + pixels.size());
  bytes[2] = 2;
  Put(bytes, 12, width, 2);
  Put(bytes, 14, height, 2);
  bytes[16] = depth;
  std::copy(pixels.begin(), pixels.end(), bytes.begin() + 18);
  return bytes;
}

Bytes Jpeg(unsigned width, unsigned height, int components,
           std::uint32_t (*rgb)(unsigned x, unsigned y), int progressiveScans) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer with malloc and leaves it to the caller, hence the free after the
  // copy.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  std::vector<jpeg_scan_info> scans;
  // Must follow jpeg_set_defaults, which clears any scan script.
  test_support::SetProgressiveScans(info, progressiveScans, scans);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t{width} * components);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < height) {
    for (unsigned x = 0; x < width; ++x) {
      const std::uint32_t color = rgb(x, info.next_scanline);
      for (int c = 0; c < components; ++c) {
        row[x * components + c] = (color >> (16 - 8 * c)) & 0xFF;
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

void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace picture_bytes
