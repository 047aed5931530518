// Builders and encoders of the test pictures: BMP and TGA by hand, PNG
// through the show's own writer and reader (JPEG in JpegEncoding.cpp).
#include "PictureBytes.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/d3dx/PngFile.h"

namespace test_support {
namespace {

// Fills zeroed byte buffers with little-endian header fields through one bounds-checked helper,
// then adds the pixel data. The picture encoders walk a top-first picture from its last row
// upward, turn pixels into blue, green, red order and pass the finished rows to the header
// builders. PNG differs: its encoder has the writer make a file in a scratch folder and reads the
// bytes back. Failures of the PNG writer and reader become exceptions carrying their error text.
void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.at(at + i) = (value >> (8 * i)) & 0xFF;
}

// Blue, green, red and (with alpha) alpha bytes of one pixel.
void PutBgr(Bytes& out, std::uint32_t argb, bool withAlpha) {
  out.push_back(static_cast<std::uint8_t>(argb));
  out.push_back(static_cast<std::uint8_t>(argb >> 8));
  out.push_back(static_cast<std::uint8_t>(argb >> 16));
  if (withAlpha) out.push_back(static_cast<std::uint8_t>(argb >> 24));
}

Bytes TgaFile(std::uint8_t imageType, std::uint16_t width, std::uint16_t height,
              std::uint8_t depth, std::uint8_t descriptor, const Bytes& data) {
  // The 18 header bytes start as zero, so the fields not set below say no identification text, no
  // colour map and an origin of 0, 0.
  Bytes bytes(18 + data.size());
  bytes[2] = imageType;
  Put(bytes, 12, width, 2);
  Put(bytes, 14, height, 2);
  bytes[16] = depth;
  bytes[17] = descriptor;
  std::copy(data.begin(), data.end(), bytes.begin() + 18);
  return bytes;
}

}  // namespace

TestPicture Painted(
    unsigned width, unsigned height,
    const std::function<std::uint32_t(unsigned, unsigned)>& argb) {
  TestPicture picture{width, height, {}};
  picture.argb.reserve(std::size_t{width} * height);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) picture.argb.push_back(argb(x, y));
  }
  return picture;
}

Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
          const std::vector<std::uint32_t>& palette, const Bytes& rows) {
  // Four bytes an entry: 1 bit gives 4 << 1 = 8 bytes, 8 bits gives 4 << 8 = 1024. Deeper pictures
  // have no table.
  const std::size_t paletteBytes = bitCount <= 8 ? 4u << bitCount : 0;
  Bytes bytes(54 + paletteBytes);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The offset of the pixel rows, right only while the buffer holds just header and palette: 54 +
  // 1024 = 1078 for 8 bits.
  Put(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
  Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, bitCount, 2);
  // Must run before the rows are added: a palette too long for its table then makes Put throw
  // instead of overwriting pixels.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    Put(bytes, 54 + 4 * i, palette[i], 4);
  }
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  // The file size, known only once the rows are in.
  Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  return bytes;
}

Bytes SolidMask(std::int32_t width, std::int32_t height, std::uint8_t alpha) {
  // Rounds the row up to a multiple of four bytes, as BMP requires: width 5 gives (5 + 3) & ~3 =
  // 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~3u;
  return Bmp(width, height, 8, {},
             Bytes(stride * static_cast<std::size_t>(height), alpha));
}

Bytes Tga(std::uint16_t width, std::uint16_t height, std::uint8_t depth,
          const Bytes& pixels) {
  return TgaFile(2, width, height, depth, 0, pixels);
}

Bytes EncodeTga(const TestPicture& picture, unsigned depth, bool runLength) {
  const bool alpha = depth == 32;
  Bytes data;
  // Testing before decrementing lets the unsigned counter end at row 0 and makes a height of 0
  // write nothing.
  for (unsigned row = picture.height; row-- > 0;) {
    for (unsigned x = 0; x < picture.width;) {
      const std::uint32_t pixel = picture.at(x, row);
      // The bound on x + 1 keeps a run from crossing into the next row.
      const bool pair =
          runLength && x + 1 < picture.width && picture.at(x + 1, row) == pixel;
      // 0x81 is the run flag plus a length of two less one; 0x00 is a raw packet of one pixel.
      // Three equal pixels become 0x81 with the pixel, then 0x00 with the pixel.
      if (runLength) data.push_back(pair ? 0x81 : 0x00);
      PutBgr(data, pixel, alpha);
      x += pair ? 2 : 1;
    }
  }
  return TgaFile(runLength ? 10 : 2, static_cast<std::uint16_t>(picture.width),
                 static_cast<std::uint16_t>(picture.height),
                 static_cast<std::uint8_t>(depth), alpha ? 8 : 0, data);
}

Bytes EncodeBmp24(const TestPicture& picture) {
  // Width 5 has 15 bytes of pixels: (15 + 3) / 4 * 4 = 16, so one byte of padding follows.
  const std::size_t rowBytes = (picture.width * 3 + 3) / 4 * 4;
  Bytes rows;
  for (unsigned row = picture.height; row-- > 0;) {
    const std::size_t start = rows.size();
    for (unsigned x = 0; x < picture.width; ++x) {
      PutBgr(rows, picture.at(x, row), false);
    }
    rows.resize(start + rowBytes, 0);
  }
  Bytes bytes = Bmp(static_cast<std::int32_t>(picture.width),
                    static_cast<std::int32_t>(picture.height), 24, {}, rows);
  // Bmp leaves the image size field at offset 34 zero, so it is patched in afterwards.
  Put(bytes, 34, static_cast<std::uint32_t>(rows.size()), 4);
  return bytes;
}

Bytes EncodePng(const TestPicture& picture) {
  // Must live until ReadBytes has returned, since its destructor deletes the file.
  const ScratchFolder folder("png");
  const std::filesystem::path path = folder / "encoded.png";
  std::string error;
  if (!WritePng(path.string(), picture.width, picture.height,
                picture.argb.data(), &error)) {
    throw std::runtime_error("the PNG writer failed: " + error);
  }
  return ReadBytes(path);
}

void WriteSolidTga(const std::filesystem::path& path, unsigned width,
                   unsigned height, std::uint32_t argb) {
  const TestPicture solid{width, height,
                          std::vector<std::uint32_t>(width * height, argb)};
  WriteBytes(path, EncodeTga(solid, 32, false));
}

TestPicture LoadPng(const std::filesystem::path& path) {
  TestPicture picture;
  std::string error;
  if (!ReadPng(path.string(), &picture.width, &picture.height, &picture.argb,
               &error)) {
    throw std::runtime_error(path.string() + ": " + error);
  }
  return picture;
}

}  // namespace test_support
