// Uncompressed Windows bitmaps: 24-bit true colour, 1-, 4- and 8-bit
// palette pictures, and the 8-bit alpha masks (".a" files) whose bytes are
// the alpha itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Canvas.h"
#include "make-data/Status.h"

namespace make_data {

// A palette picture: one palette index a pixel, rows top first.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<Color> palette;  // at most 2^bits entries
  std::vector<std::uint8_t> indices;
};

// Rows are stored bottom first, each padded to four bytes.
std::vector<std::uint8_t> EncodeBmp24(const PixelBytes& rgb);
// bits is 1, 4 or 8; the palette is written with 2^bits entries.
std::vector<std::uint8_t> EncodeIndexedBmp(const IndexedPicture& picture,
                                           int bits);
// An 8-bit grey bitmap of the canvas's alpha.
std::vector<std::uint8_t> EncodeAlphaMask(const Canvas& canvas);

// The picture reduced to the nearest colours of the palette.
IndexedPicture Quantize(const Canvas& canvas,
                        const std::vector<Color>& palette);

}  // namespace make_data
