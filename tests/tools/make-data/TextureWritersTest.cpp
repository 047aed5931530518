// The scene texture encoders, read back by the texture cache's own
// decoders: palette pictures of every depth (odd widths need row padding
// and bit packing), true colour, 16-bit Targa and alpha masks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/AlphaMask.h"
#include "engine/resources/ImageReaders.h"
#include "make-data/BmpWriter.h"
#include "make-data/TgaWriter.h"

namespace make_data {
namespace {

// Each test builds a small picture in memory, encodes it and hands the bytes straight to the
// matching decoder, so no file is written. The expected pixels are worked out from the source
// picture and compared one by one, top row first, with colours as 0xRRGGBB numbers. A decoder's
// error ends the test before its pixels are looked at. The width differs from the height, so
// swapped axes cannot pass unnoticed.
constexpr int kWidth = 5;
constexpr int kHeight = 3;

// A picture whose pixel (x, y) is palette entry (x + 2y) % size.
IndexedPicture Indexed(std::vector<Color> palette) {
  IndexedPicture picture{kWidth, kHeight, std::move(palette), {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // With four colours the rows are 0 1 2 3 0, then 2 3 0 1 2, then 0 1 2 3 0; with two colours
      // 2y drops out and each row is 0 1 0 1 0. The palette was moved into the picture, so its
      // size is read from there, and it must not be empty.
      picture.indices.push_back(
          static_cast<std::uint8_t>((x + 2 * y) % picture.palette.size()));
    }
  }
  return picture;
}

std::uint32_t Rgb(const Color& c) {
  const auto byte = [](float v) {
    // Adding a half rounds to the nearest byte; plain truncation could turn a stored 16/255 into
    // 15. The channel must lie within 0 to 1.
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

TEST(BmpWriter, PalettePicturesOfEveryDepthReadBack) {
  const std::vector<Color> four = {Hex(0x102030), Hex(0xffffff), Hex(0xc0ffee),
                                   Hex(0x800000)};
  // One bit can number two entries only, so that depth gets the first two colours. Five pixels
  // take 1, 3 or 5 bytes at 1, 4 or 8 bits, and a BMP row is padded to a multiple of four.
  for (const auto& [bits, palette] :
       {std::pair{1, std::vector<Color>(four.begin(), four.begin() + 2)},
        {4, four},
        {8, four}}) {
    SCOPED_TRACE(bits);
    const IndexedPicture picture = Indexed(palette);
    const std::vector<std::uint8_t> file = EncodeIndexedBmp(picture, bits);
    const Decoded<Image> image = DecodeBmp(file);
    ASSERT_TRUE(image.ok()) << image.error;
    ASSERT_EQ(image.value.width, static_cast<std::uint32_t>(kWidth));
    ASSERT_EQ(image.value.height, static_cast<std::uint32_t>(kHeight));
    for (std::size_t i = 0; i < picture.indices.size(); ++i) {
      EXPECT_EQ(image.value.pixels[i], Rgb(palette[picture.indices[i]])) << i;
    }
  }
}

TEST(BmpWriter, TrueColourAndSixteenBitTargaReadBack) {
  // Top row red, green, blue; bottom row white, black, grey.
  const PixelBytes rgb{3,
                       2,
                       3,
                       {255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                        255, 255, 255, 0, 0, 0, 100, 100, 100}};
  // Three pixels make 9 bytes, so each BMP row carries 3 bytes of padding.
  const Decoded<Image> bmp = DecodeBmp(EncodeBmp24(rgb));
  ASSERT_TRUE(bmp.ok()) << bmp.error;
  EXPECT_EQ(bmp.value.pixels,
            (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF,  //
                                        0xFFFFFF, 0x000000, 0x646464}));
  // Five bits a channel: 255 -> 248, 100 -> 96.
  const Decoded<Image> tga = DecodeTga(EncodeTga16(rgb));
  ASSERT_TRUE(tga.ok()) << tga.error;
  // The low three bits come back as zero: 100 is 01100100 in binary and keeps 01100, which reads
  // as 96 (0x60).
  EXPECT_EQ(tga.value.pixels,
            (std::vector<std::uint32_t>{0xF80000, 0x00F800, 0x0000F8,  //
                                        0xF8F8F8, 0x000000, 0x606060}));
}

TEST(BmpWriter, AlphaMaskHoldsTheCanvasAlpha) {
  Canvas canvas(kWidth, kHeight);
  canvas.Shade([](float x, float y) {
    // The alpha reaches 1 at the far corner (5, 3), so it stays in range over the whole canvas.
    return WithAlpha(Hex(0xffffff), (x + 5.0f * y) / 20.0f);
  });
  const Decoded<AlphaMask> mask = DecodeBmpMask(EncodeAlphaMask(canvas));
  ASSERT_TRUE(mask.ok()) << mask.error;
  ASSERT_EQ(mask.value.alpha.size(),
            static_cast<std::size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Shade is expected to sample at pixel centres: pixel (0, 0) gives (0.5 + 2.5) / 20 = 0.15,
      // or 38.25 as a byte. The tolerance of one covers the rounding to whole bytes.
      const float expected = (x + 0.5f + 5.0f * (y + 0.5f)) / 20.0f * 255.0f;
      EXPECT_NEAR(mask.value.alpha[y * kWidth + x], expected, 1.0);
    }
  }
}

}  // namespace
}  // namespace make_data
