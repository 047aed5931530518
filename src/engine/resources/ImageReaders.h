// The texture cache's picture readers: uncompressed BMP (1, 4, 8 and 24 bits
// a pixel), 8-bit BMP alpha masks, uncompressed true-colour TGA (15, 16 and
// 32 bits) and three-channel JPEG. Each reads the whole file and decodes it
// from memory; the decoders are also open to callers that hold the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/resources/AlphaMask.h"
#include "engine/resources/Image.h"
#include "platform/d3dx/PictureLimit.h"

// What a decoder made of some bytes: the value, or what is wrong with them.
template <typename T>
struct Decoded {
  T value;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

using FileBytes = std::span<const std::uint8_t>;

// Pictures and masks are refused before any pixel memory is taken when they
// are larger than the picture layer's limit.
using d3dx::kPictureTooLarge;
using d3dx::PictureWithinLimit;

// Pictures without alpha get alpha 0 in every pixel.
Decoded<Image> DecodeBmp(FileBytes bytes);
Decoded<AlphaMask> DecodeBmpMask(FileBytes bytes);
Decoded<Image> DecodeTga(FileBytes bytes);
Decoded<Image> DecodeJpeg(FileBytes bytes);

// Readers by file name (through the file layer). A file that cannot be
// opened gives none quietly: the cache looks in two places and reports a
// name it finds in neither. A file that opens but cannot be decoded gives
// none and one line on stderr naming it.
std::optional<Image> ReadBmp(std::string_view fileName);
std::optional<AlphaMask> ReadBmpMask(std::string_view fileName);
std::optional<Image> ReadTga(std::string_view fileName);
std::optional<Image> ReadJpeg(std::string_view fileName);
// By extension, without letter case: bmp, jpg or tga; anything else gives
// none (reported when the file exists).
std::optional<Image> ReadImage(std::string_view fileName);

// The text after the last '.' of the name; empty when there is no '.' or a
// '/' comes after the last one.
std::string_view FileExtension(std::string_view name);

// Whether the file can be opened for reading.
bool CanOpenFile(std::string_view fileName);
