// A picture decoded from the bytes of a picture file, and the decoder that
// recognises the file's format (JPEG, PNG, BMP, TGA) by its contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx/D3DX.h"
#include "platform/d3dx/PictureLimit.h"

namespace d3dx {

// 0xAARRGGBB pixels, top row first; alpha is 0xFF wherever the file has no
// alpha channel.
struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> pixels;
  bool hasAlpha = false;
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
};

struct DecodedPicture {
  Picture picture;
  std::string error;  // empty on success, else what is wrong with the bytes
  bool ok() const { return error.empty(); }
};

// 0xAARRGGBB pixels as bytes in red, green, blue, alpha order, as picture
// encoders take them.
std::vector<std::uint8_t> RgbaBytesOf(const std::uint32_t* argb,
                                      std::size_t count);
// The other way: fills every pixel of `argb` from four bytes of `rgba`.
void ArgbFromRgbaBytes(const std::uint8_t* rgba,
                       std::vector<std::uint32_t>& argb);

// Whether a picture of this size may be decoded: within the limit, and not
// empty.
bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height);

// The format a file's first bytes announce. TGA files carry no signature:
// whatever is none of the others is taken for one.
D3DXIMAGE_FILEFORMAT FileFormatOf(const std::uint8_t* bytes, std::size_t size);

DecodedPicture DecodePicture(const std::uint8_t* bytes, std::size_t size);

// Whether a BMP or TGA file holds all the pixel data its header announces
// (true for other formats, which their decoders check themselves).
bool PixelDataComplete(const std::uint8_t* bytes, std::size_t size,
                       D3DXIMAGE_FILEFORMAT format);

// The decoders behind DecodePicture.
DecodedPicture DecodeJpeg(const std::uint8_t* bytes, std::size_t size);
DecodedPicture DecodePng(const std::uint8_t* bytes, std::size_t size);
// BMP and TGA (and PNG in the web build).
DecodedPicture DecodeWithStb(const std::uint8_t* bytes, std::size_t size);

}  // namespace d3dx
