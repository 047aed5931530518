// Targa encoding.
#include "make-data/TgaWriter.h"

#include "make-data/FileWriter.h"

namespace make_data {
namespace {

// Both encoders build the whole file in memory: a zeroed 18-byte header with a few fields filled
// in, then the pixels from the picture's last row up to its first. WriteTga checks the picture,
// then passes the 32-bit encoding to WriteFile. The encoders check nothing themselves, so a direct
// caller has to meet the size and channel limits.
constexpr int kHeaderSize = 18;

// Low byte first: 800 (0x0320) is stored as 0x20, 0x03. Bits above the sixteenth are dropped,
// hence the side limit in WriteTga.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> EncodeTga(const PixelBytes& rgba) {
  std::vector<std::uint8_t> out(kHeaderSize, 0);
  out[2] = 2;  // uncompressed true colour
  PutU16(out, 12, rgba.width);
  PutU16(out, 14, rgba.height);
  out[16] = 32;
  out[17] = 8;
  out.reserve(out.size() + rgba.bytes.size());
  for (int y = rgba.height - 1; y >= 0; --y) {
    const std::uint8_t* row =
        rgba.bytes.data() + static_cast<std::size_t>(y) * rgba.width * 4;
    for (int x = 0; x < rgba.width; ++x) {
      const std::uint8_t* p = row + x * 4;
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeTga16(const PixelBytes& picture) {
  std::vector<std::uint8_t> out(kHeaderSize, 0);
  out[2] = 2;
  PutU16(out, 12, picture.width);
  PutU16(out, 14, picture.height);
  // Byte 17 stays zero here: no alpha bits, origin still at the bottom left.
  out[16] = 16;
  const int channels = picture.channels;
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::uint8_t* row =
        picture.bytes.data() +
        static_cast<std::size_t>(y) * picture.width * channels;
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = row + x * channels;
      // Keeps the top five bits of each channel: 255, 128, 0 becomes 31, 16, 0, packed as 0x7E00.
      const int value = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3;
      out.push_back(static_cast<std::uint8_t>(value & 0xFF));
      out.push_back(static_cast<std::uint8_t>(value >> 8));
    }
  }
  return out;
}

Status WriteTga(const std::string& path, const PixelBytes& rgba) {
  if (rgba.channels != 4 || rgba.width > 0xFFFF || rgba.height > 0xFFFF) {
    return Status::Failure(path + ": not a picture a Targa file can hold");
  }
  return WriteFile(path, EncodeTga(rgba));
}

}  // namespace make_data
