// The one JPEG decoder behind every picture reader. The header is handed to
// the caller's check first, so that each reader applies its own limits
// before any pixel memory is taken; then the picture is decoded to opaque
// pixels. libjpeg implements it natively (JpegDecoder.cpp), stb_image in the
// web build (stb/StbJpegDecoder.cpp); both refuse the same files: data that
// ends too soon, damaged data, and more than kMaxJpegScans scans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace d3dx {

// A progressive file may hold any number of scans, each a further pass over
// the whole picture, so a hostile one can keep a decoder busy far longer
// than any real picture needs; real pictures have a dozen or so.
constexpr int kMaxJpegScans = 500;

struct JpegHeader {
  unsigned width;
  unsigned height;
  int channels;  // colour components in the file: 1 grey, 3 colour
};

// Empty to go on decoding, else why the picture is refused.
using JpegHeaderCheck = std::function<std::string(const JpegHeader&)>;

struct JpegPixels {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, top row first
};

// Empty on success, else the reason: the check's, or what is wrong with the
// bytes. `out` stays empty on failure. Grey pictures come out grey, colour
// ones (YCbCr or RGB) in their colours.
std::string DecodeJpegPixels(const std::uint8_t* bytes, std::size_t size,
                             const JpegHeaderCheck& check, JpegPixels& out);

}  // namespace d3dx
