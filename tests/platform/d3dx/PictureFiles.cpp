// Encoders for the test pictures: TGA and BMP by hand, JPEG through libjpeg,
// PNG through the PNG writer under test elsewhere.
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/d3dx/PngFile.h"
#include "support/JpegScanScript.h"

namespace {

// Turns a TestPicture into the bytes of a picture file. TGA and BMP are assembled byte by byte
// from the little-endian and pixel helpers, walking the rows from the bottom up; JPEG goes through
// libjpeg's memory destination, row by row from the top. PNG has to pass through a temporary file,
// using TemporaryPath, WritePng and ReadBytes in turn.
void PutLittle16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLittle32(Bytes& out, std::uint32_t value) {
  PutLittle16(out, value & 0xFFFF);
  PutLittle16(out, value >> 16);
}

// Blue, green, red and (for 32 bits) alpha bytes of one pixel.
void PutBgr(Bytes& out, std::uint32_t argb, bool withAlpha) {
  out.push_back(static_cast<std::uint8_t>(argb));
  out.push_back(static_cast<std::uint8_t>(argb >> 8));
  out.push_back(static_cast<std::uint8_t>(argb >> 16));
  if (withAlpha) out.push_back(static_cast<std::uint8_t>(argb >> 24));
}

std::uint32_t PixelAt(const TestPicture& picture, unsigned x, unsigned y) {
  return picture.argb[y * picture.width + x];
}

}  // namespace

// The header is 18 bytes: the twelve literal ones, then width, height, depth and descriptor. Type
// 10 is run-length true colour and type 2 plain. The pixel size follows from depth == 32 alone, so
// other depths are written with three bytes a pixel.
Bytes EncodeTga(const TestPicture& picture, unsigned depth, bool runLength) {
  const bool alpha = depth == 32;
  Bytes out = {
      0, 0, static_cast<std::uint8_t>(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0,
      0, 0};
  PutLittle16(out, picture.width);
  PutLittle16(out, picture.height);
  out.push_back(static_cast<std::uint8_t>(depth));
  out.push_back(alpha ? 8 : 0);  // alpha bits; origin bottom-left
  // Testing before the decrement lets the unsigned counter visit row 0 and stop without wrapping.
  for (unsigned row = picture.height; row-- > 0;) {
    // Run-length rows are coded as one run per pixel pair of equal colour,
    // otherwise raw packets of one pixel.
    for (unsigned x = 0; x < picture.width;) {
      const std::uint32_t pixel = PixelAt(picture, x, row);
      // The width check keeps a pair from reaching into the next row. Three equal pixels become
      // one pair and one single.
      const bool pair = runLength && x + 1 < picture.width &&
                        PixelAt(picture, x + 1, row) == pixel;
      // The top bit marks a run and the low seven bits hold the count less one, so 0x81 repeats
      // the next pixel twice and 0x00 announces one raw pixel.
      if (runLength) out.push_back(pair ? 0x81 : 0x00);
      PutBgr(out, pixel, alpha);
      x += pair ? 2 : 1;
    }
  }
  return out;
}

Bytes EncodeBmp24(const TestPicture& picture) {
  // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, while
  // width 4 needs exactly 12.
  const unsigned rowBytes = (picture.width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = rowBytes * picture.height;
  Bytes out = {'B', 'M'};
  PutLittle32(out, 54 + pixelBytes);
  PutLittle32(out, 0);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  PutLittle32(out, 54);
  PutLittle32(out, 40);
  PutLittle32(out, picture.width);
  PutLittle32(out, picture.height);
  PutLittle16(out, 1);
  PutLittle16(out, 24);
  // The remaining six fields are zero except the second, the size of the pixel data.
  for (int i = 0; i < 6; ++i) PutLittle32(out, i == 1 ? pixelBytes : 0);
  for (unsigned row = picture.height; row-- > 0;) {
    const std::size_t start = out.size();
    for (unsigned x = 0; x < picture.width; ++x) {
      PutBgr(out, PixelAt(picture, x, row), false);
    }
    out.resize(start + rowBytes, 0);
  }
  return out;
}

Bytes EncodeJpeg(const TestPicture& picture, int quality,
                 int progressiveScans) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before the compressor is created, since creation can
  // already report errors. The standard one ends the program on a fatal error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  std::vector<jpeg_scan_info> scans;
  // This comes after jpeg_set_defaults, which clears the scan script. The scans vector stays in
  // scope until compression has finished.
  test_support::SetProgressiveScans(info, progressiveScans, scans);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(picture.width * 3);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    for (unsigned x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = PixelAt(picture, x, info.next_scanline);
      row[3 * x + 0] = static_cast<JSAMPLE>(pixel >> 16);
      row[3 * x + 1] = static_cast<JSAMPLE>(pixel >> 8);
      row[3 * x + 2] = static_cast<JSAMPLE>(pixel);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final once compression has finished. The library allocated the buffer with
  // malloc, so it is copied and then freed here.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes EncodePng(const TestPicture& picture) {
  const std::string path = TemporaryPath("encoded.png");
  std::string error;
  EXPECT_TRUE(WritePng(path, picture.width, picture.height, picture.argb.data(),
                       &error))
      << error;
  return ReadBytes(path);
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryPath(const std::string& name) {
  // This is null outside a running test, so call it from within one. The same name used twice in a
  // test gives the same path.
  const testing::TestInfo* test =
      testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string("d3dx_") + test->test_suite_name() + "_" +
                     test->name() + "_" + name;
  // Names of parameterized tests contain slashes, which would otherwise read as folders.
  std::replace(file.begin(), file.end(), '/', '_');
  return testing::TempDir() + file;
}
