// Picture encoders: Targa layout and orientation, exact flat JPEG colours,
// and the colour that transparent pixels carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "make-data/Canvas.h"
#include "make-data/JpegWriter.h"
#include "make-data/TgaWriter.h"
#include "tools/make-data/JpegDecoding.h"

namespace make_data {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TgaWriter, StoresBottomRowFirstAsBgraWithAlphaDescriptor) {
  // Top row red, green; bottom row blue, half-transparent white.
  const PixelBytes rgba{2,
                        2,
                        4,
                        {255, 0, 0, 255, 0, 255, 0, 255,  //
                         0, 0, 255, 255, 255, 255, 255, 128}};
  const Bytes tga = EncodeTga(rgba);
  // The fixed Targa header is 18 bytes. Type 2 is uncompressed true colour, width and height are
  // 16 bits with the low byte first, and the last two bytes give 32 bits a pixel, 8 of them alpha.
  // The descriptor's top-origin bit is clear, so readers take the first stored row as the bottom
  // one.
  const Bytes header(tga.begin(), tga.begin() + 18);
  EXPECT_EQ(header,
            (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8}));
  const Bytes pixels(tga.begin() + 18, tga.end());
  EXPECT_EQ(pixels, (Bytes{255, 0, 0, 255, 255, 255, 255, 128,  // bottom row
                           0, 0, 255, 255, 0, 255, 0, 255}));
}

TEST(TgaWriter, RejectsPicturesWithoutAlpha) {
  const PixelBytes rgb{1, 1, 3, {1, 2, 3}};
  // The folder in this path does not exist, so no file can be left behind.
  EXPECT_FALSE(WriteTga("/nonexistent/never-written.tga", rgb).ok());
}

TEST(Canvas, TransparentPixelsTakeTheMatteAndKeepStraightAlpha) {
  Canvas canvas(2, 1);
  // Only pixel 1 is painted; pixel 0 stays wholly transparent and shows what the matte does.
  canvas.BlendPixel(1, 0, Color{1.0f, 0.5f, 0.0f, 1.0f}, 0.5f);
  const PixelBytes rgba = canvas.ToRgba(Color{0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(Bytes(rgba.bytes.begin(), rgba.bytes.begin() + 4),
            (Bytes{0, 0, 255, 0}));
  EXPECT_EQ(rgba.bytes[4], 255);  // colour not darkened by the coverage
  // Half of 255 is 127.5, so either neighbouring byte is accepted.
  EXPECT_NEAR(rgba.bytes[5], 128, 1);
  EXPECT_EQ(rgba.bytes[7], 128);
}

TEST(JpegWriter, FlatColoursDecodeExactly) {
  // Greys carry no chroma and a flat block has nothing but its average, so the loss at quality 92
  // is small enough to vanish when the decoder rounds to bytes.
  for (const std::uint32_t rgb : {0xffffffu, 0x000000u, 0x808080u}) {
    Canvas canvas(64, 48);
    canvas.Shade([rgb](float, float) { return Hex(rgb); });
    const auto decoded =
        test_support::DecodeJpeg(EncodeJpeg(canvas.ToRgb(), 92));
    // The checks below dereference the result, so a failed decode has to end the test here.
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    // The three channels are equal, so the lowest byte stands for each of them.
    const std::uint8_t expected = rgb & 0xff;
    EXPECT_TRUE(std::all_of(decoded->pixels.begin(), decoded->pixels.end(),
                            [&](std::uint8_t v) { return v == expected; }))
        << std::hex << rgb;
  }
}

}  // namespace
}  // namespace make_data
