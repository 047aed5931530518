// Small picture and mask files built in memory for the reader and cache
// tests, in exactly the layouts the readers accept, so single bytes can be
// changed to make them unacceptable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace picture_bytes {

using Bytes = std::vector<std::uint8_t>;

// A bitmap of the given bit count whose stored rows (bottom row first,
// padded) are `rows`; for 1, 4 and 8 bits 2^bitCount palette entries
// (`palette`, padded with zeros) follow the 54-byte header.
Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
          const std::vector<std::uint32_t>& palette, const Bytes& rows);
// An 8-bit mask of one alpha value.
Bytes SolidMask(std::int32_t width, std::int32_t height, std::uint8_t alpha);
// A type-2 Targa whose pixel data are `pixels` as stored.
Bytes Tga(std::uint16_t width, std::uint16_t height, std::uint8_t depth,
          const Bytes& pixels);
// A JPEG of 1 or 3 components; `rgb` gives each pixel's 0xRRGGBB, top row
// first (only red counts for one component). Baseline, or progressive in
// `progressiveScans` scans.
Bytes Jpeg(unsigned width, unsigned height, int components,
           std::uint32_t (*rgb)(unsigned x, unsigned y),
           int progressiveScans = 0);

void Write(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace picture_bytes
