// Uncompressed Targa pictures: 32-bit with an alpha channel, or 16-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Canvas.h"
#include "make-data/Status.h"

namespace make_data {

// Image type 2, 32 bits a pixel stored blue, green, red, alpha; descriptor
// 8 (eight alpha bits, origin at the bottom left), so the bottom row comes
// first. The picture must have four channels and sides below 65536.
std::vector<std::uint8_t> EncodeTga(const PixelBytes& rgba);
// 16 bits a pixel, five each of red, green and blue (bit 15 clear), bottom
// row first; from three or four channels (alpha dropped).
std::vector<std::uint8_t> EncodeTga16(const PixelBytes& picture);
Status WriteTga(const std::string& path, const PixelBytes& rgba);

}  // namespace make_data
