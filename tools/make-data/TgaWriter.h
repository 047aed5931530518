// Uncompressed 32-bit Targa pictures with an alpha channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Canvas.h"
#include "make-data/Status.h"

namespace makedata {

// Image type 2, 32 bits a pixel stored blue, green, red, alpha; descriptor
// 8 (eight alpha bits, origin at the bottom left), so the bottom row comes
// first. The picture must have four channels and sides below 65536.
std::vector<std::uint8_t> EncodeTga(const PixelBytes& rgba);
Status WriteTga(const std::string& path, const PixelBytes& rgba);

}  // namespace makedata
