// Picture files built in memory for the tests of the readers, loaders and
// caches (and the decoding benchmark): layouts given byte for byte, so that
// single bytes can be changed to make them unacceptable, and pictures
// encoded in each format the show reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "ScratchFolder.h"

namespace test_support {

// 0xAARRGGBB pixels, top row first.
struct TestPicture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> argb;

  std::uint32_t at(unsigned x, unsigned y) const { return argb[y * width + x]; }
};

// The picture whose pixel (x, y) is argb(x, y).
TestPicture Painted(
    unsigned width, unsigned height,
    const std::function<std::uint32_t(unsigned, unsigned)>& argb);

// A bitmap of the given bit count whose stored rows (bottom row first,
// padded) are `rows`; for 1, 4 and 8 bits 2^bitCount palette entries
// (`palette`, padded with zeros) follow the 54-byte header.
Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
          const std::vector<std::uint32_t>& palette, const Bytes& rows);
// An 8-bit mask of one alpha value.
Bytes SolidMask(std::int32_t width, std::int32_t height, std::uint8_t alpha);
// A type-2 Targa whose pixel data are `pixels` as stored (descriptor 0).
Bytes Tga(std::uint16_t width, std::uint16_t height, std::uint8_t depth,
          const Bytes& pixels);

// Depth 24 or 32 (alpha kept, eight alpha bits); rows stored bottom first as
// most writers do. Run-length rows code each pair of equal neighbours as one
// run, every other pixel as a raw packet of one.
Bytes EncodeTga(const TestPicture& picture, unsigned depth, bool runLength);
// Rows bottom first, with the image size filled in.
Bytes EncodeBmp24(const TestPicture& picture);

struct JpegOptions {
  int quality = 95;
  // Progressive in that many scans; none is baseline.
  int progressiveScans = 0;
  // One channel, the pixels' red, instead of red, green and blue.
  bool grey = false;
};
// Through libjpeg with its default settings otherwise (chroma subsampled).
Bytes EncodeJpeg(const TestPicture& picture, const JpegOptions& options = {});
// Through the PNG writer (tested on its own) and a scratch file; throws
// when the writer fails.
Bytes EncodePng(const TestPicture& picture);

// An uncompressed 32-bit Targa of one colour.
void WriteSolidTga(const std::filesystem::path& path, unsigned width,
                   unsigned height, std::uint32_t argb);
// The pixels of a PNG file, through the PNG reader; throws naming the file
// when it cannot be read.
TestPicture LoadPng(const std::filesystem::path& path);

}  // namespace test_support
