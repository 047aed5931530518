// The picture readers: pixel rules, row order, what they refuse, and how a
// failure is reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ColorDistance.h"
#include "PictureBytes.h"
#include "engine/resources/ImageReaders.h"
#include "platform/d3dx/JpegDecoder.h"

namespace {

// A side one pixel past the picture limit.
constexpr unsigned kTooLong = d3dx::kMaxPictureSide + 1;

using namespace test_support;
using Pixels = std::vector<std::uint32_t>;

// One bitmap to build and the pixels it must decode to. The padding that fills each stored row to
// a multiple of four bytes is written out in rows, as with the two zeros after six colour bytes in
// the 24-bit case.
struct BmpCase {
  const char* name;
  std::int32_t width, height;
  std::uint16_t bitCount;
  Pixels palette;
  Bytes rows;       // as stored, bottom row first
  Pixels expected;  // top row first
};

class BmpPixels : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpPixels, DecodeAsStored) {
  const BmpCase& c = GetParam();
  const Decoded<Image> decoded =
      DecodeBmp(Bmp(c.width, c.height, c.bitCount, c.palette, c.rows));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.value.width, static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(decoded.value.height, static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(decoded.value.pixels, c.expected);
}

// Nine different entries, so a swapped nibble or a wrong index shows up as a wrong colour. The
// nonzero top bytes show whether alpha survives.
const Pixels kPalette = {0xAA112233, 0x00445566, 0x01020304,
                         0x0A0B0C0D, 0x10000000, 0x20000000,
                         0x30000000, 0x40000000, 0x50000000};

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Readers, BmpPixels,
    testing::Values(
        // Bytes blue, green, red; the first stored row is the bottom one.
        BmpCase{"TwentyFourBits",
                2,
                2,
                24,
                {},
                {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0,  //
                 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0},
                {0x00030201, 0x00060504, 0x00302010, 0x00605040}},
        // Palette entries keep their fourth byte as alpha.
        BmpCase{"EightBits",
                3,
                1,
                8,
                kPalette,
                {1, 0, 2, 0},
                {0x00445566, 0xAA112233, 0x01020304}},
        // Nine 4-bit pixels take five bytes: the row is padded to eight.
        BmpCase{
            "FourBitsHighNibbleFirst",
            9,
            2,
            4,
            kPalette,
            {0x87, 0x65, 0x43, 0x21, 0x00, 0, 0, 0,  //
             0x01, 0x23, 0x45, 0x67, 0x80, 0, 0, 0},
            {kPalette[0], kPalette[1], kPalette[2], kPalette[3], kPalette[4],
             kPalette[5], kPalette[6], kPalette[7], kPalette[8], kPalette[8],
             kPalette[7], kPalette[6], kPalette[5], kPalette[4], kPalette[3],
             kPalette[2], kPalette[1], kPalette[0]}},
        // Most significant bit first; 33 pixels take two words.
        BmpCase{"OneBitMostSignificantFirst",
                33,
                1,
                1,
                {0x000000FF, 0x00FF0000},
                {0xB0, 0x00, 0x00, 0x00, 0x80, 0, 0, 0},
                [] {
                  // 0xB0 is 1011 0000, which sets pixels 0, 2 and 3; the 0x80 that opens the
                  // second word sets pixel 32. Set bits take the second palette entry.
                  Pixels row(33, 0x000000FF);
                  for (int x : {0, 2, 3, 32}) row[x] = 0x00FF0000;
                  return row;
                }()},
        BmpCase{"NoPixels", 0, 5, 24, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A small valid bitmap of each kind, changed into one the reader refuses.
struct Refusal {
  const char* name;
  // A function rather than the bytes themselves, so each file is built when its test runs and not
  // while the tests are being registered.
  std::function<Bytes()> bytes;
};

// 54 bytes of headers and one three-byte pixel padded to four: 58 bytes in all. The offsets and
// cut sizes in the refusals count on this layout.
Bytes Bmp24() { return Bmp(1, 1, 24, {}, {1, 2, 3, 0}); }

// Takes its own copy, so the caller's bytes stay as they were; at() throws on an offset past the
// end instead of writing there.
Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// The size must be below the current one, since resize would otherwise append zeros.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

class BmpRefusal : public testing::TestWithParam<Refusal> {};

// A refusal must also leave no pixels behind, so a caller cannot pick up a half-read picture.
TEST_P(BmpRefusal, GivesNoImage) {
  const Decoded<Image> decoded = DecodeBmp(GetParam().bytes());
  EXPECT_FALSE(decoded.ok());
  EXPECT_TRUE(decoded.value.pixels.empty());
}

// Each case spoils one property of a readable file, so a refusal points at one check. Offset 25
// holds the top byte of the height: 0xFF makes it negative, which marks a top-down bitmap. Offset
// 12 is the third byte of the data offset, so a 1 there moves it 65536 bytes on.
INSTANTIATE_TEST_SUITE_P(
    Readers, BmpRefusal,
    testing::Values(
        Refusal{"NotBM", [] { return Changed(Bmp24(), 1, 'A'); }},
        Refusal{"Compressed", [] { return Changed(Bmp24(), 30, 1); }},
        Refusal{"TwoPlanes", [] { return Changed(Bmp24(), 26, 2); }},
        Refusal{"SixteenBits", [] { return Changed(Bmp24(), 28, 16); }},
        Refusal{"ThirtyTwoBits", [] { return Changed(Bmp24(), 28, 32); }},
        Refusal{"TopDown", [] { return Changed(Bmp24(), 25, 0xFF); }},
        Refusal{"ShortHeader", [] { return Cut(Bmp24(), 53); }},
        Refusal{"RowCutShort", [] { return Cut(Bmp24(), 57); }},
        Refusal{"PaletteCutShort",
                [] {
                  // An 8-bit palette has 256 entries of four bytes, 1024 in all; this file ends
                  // 100 bytes into it.
                  return Cut(Bmp(1, 1, 8, {}, {0, 0, 0, 0}), 54 + 100);
                }},
        Refusal{"TooHigh",
                [] { return Bmp(1, kTooLong, 8, {}, Bytes(4 * kTooLong)); }},
        Refusal{"DataOffsetBeyondEnd", [] { return Changed(Bmp24(), 12, 1); }},
        // Far more rows than bytes: refused before anything is allocated.
        Refusal{"HugeSize",
                [] {
                  Bytes bytes = Bmp24();
                  for (std::size_t at : {18, 19, 20, 22, 23, 24}) {
                    bytes[at] = 0xFF;
                  }
                  // With 0x7F as the top byte both sides become 0x7FFFFFFF, the largest positive
                  // value, so the negative-height check cannot be what refuses the file.
                  bytes[21] = bytes[25] = 0x7F;
                  return bytes;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpMask, BytesAreTheAlphaBottomRowFirst) {
  // The pixel bytes are the alpha values themselves and are not looked up in the palette. The 0xEE
  // bytes are row padding and must not turn up in the mask.
  const Decoded<AlphaMask> mask =
      DecodeBmpMask(Bmp(3, 2, 8, {0xFFFFFFFF}, {1, 2, 3, 0xEE, 4, 5, 6, 0xEE}));
  ASSERT_TRUE(mask.ok()) << mask.error;
  EXPECT_EQ(mask.value.width, 3u);
  EXPECT_EQ(mask.value.height, 2u);
  EXPECT_EQ(mask.value.alpha, (Bytes{4, 5, 6, 1, 2, 3}));
}

TEST(BmpMask, RefusesOtherDepthsEmptyMasksAndShortFiles) {
  EXPECT_FALSE(DecodeBmpMask(Bmp24()).ok());
  // A width of zero is an error for a mask, whereas DecodeBmp accepts a picture with no pixels.
  EXPECT_FALSE(DecodeBmpMask(SolidMask(0, 4, 1)).ok());
  // A 4 by 4 mask needs 16 bytes after the headers and the 1024-byte palette; one is missing.
  EXPECT_FALSE(DecodeBmpMask(Cut(SolidMask(4, 4, 1), 54 + 1024 + 15)).ok());
}

TEST(Tga, FiveBitChannelsAreWidenedAndAlphaDropped) {
  for (std::uint8_t depth : {15, 16}) {
    const Decoded<Image> image =
        DecodeTga(Tga(2, 1, depth, {0xFF, 0x7F, 0x1F, 0x80}));
    ASSERT_TRUE(image.ok()) << image.error;
    // The bytes FF 7F form 0x7FFF, with 31 in every channel. Widening shifts left by three, so 31
    // becomes 0xF8 and not 0xFF. In 0x801F only blue is set, and the top bit is dropped at either
    // depth.
    EXPECT_EQ(image.value.pixels, (Pixels{0x00F8F8F8, 0x000000F8}));
  }
}

TEST(Tga, ThirtyTwoBitsKeepAlphaAndRowsGoBottomFirst) {
  const Decoded<Image> image = DecodeTga(
      Tga(1, 2, 32, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
  ASSERT_TRUE(image.ok()) << image.error;
  // The first four bytes stored, blue to alpha, make 0x44332211; as the bottom row, that pixel
  // comes second.
  EXPECT_EQ(image.value.pixels, (Pixels{0x88776655, 0x44332211}));
}

// An 18-byte header and one four-byte pixel, 22 bytes in all, so cuts to 17 and 21 end inside the
// header and inside the pixel.
Bytes Tga32() { return Tga(1, 1, 32, {1, 2, 3, 4}); }

class TgaRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(TgaRefusal, GivesNoImage) {
  EXPECT_FALSE(DecodeTga(GetParam().bytes()).ok());
}

// Byte 2 of the header is the image type, where 10 means run-length coded colour and 3 means
// greyscale. The too-wide case carries all its pixel bytes, so its size alone is what gets it
// refused.
INSTANTIATE_TEST_SUITE_P(
    Readers, TgaRefusal,
    testing::Values(
        Refusal{"TwentyFourBits",
                [] {
                  return Tga(1, 1, 24, {1, 2, 3});
                }},
        Refusal{"RunLength", [] { return Changed(Tga32(), 2, 10); }},
        Refusal{"Greyscale", [] { return Changed(Tga32(), 2, 3); }},
        Refusal{"ShortHeader", [] { return Cut(Tga32(), 17); }},
        Refusal{"CutShort", [] { return Cut(Tga32(), 21); }},
        Refusal{"TooWide",
                [] { return Tga(kTooLong, 1, 16, Bytes(2 * kTooLong)); }},
        Refusal{"HugeSize",
                [] {
                  Bytes bytes = Tga32();
                  // Width and height are two bytes each, so both become 65535 while the file still
                  // holds a single pixel.
                  bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xFF;
                  return bytes;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Red above row 8, blue from there on.
TestPicture Halves(unsigned width = 16, unsigned height = 16) {
  // The edge lies on a multiple of 8, the side of a JPEG block. A picture of 8 rows or fewer is
  // red throughout.
  return Painted(width, height, [](unsigned, unsigned y) {
    return y < 8 ? 0xFF0000u : 0x0000FFu;
  });
}

TEST(Jpeg, ThreeChannelsTopRowFirstWithAlphaZero) {
  const Decoded<Image> image = DecodeJpeg(EncodeJpeg(Halves()));
  ASSERT_TRUE(image.ok()) << image.error;
  ASSERT_EQ(image.value.width, 16u);
  ASSERT_EQ(image.value.height, 16u);
  // JPEG is lossy, so colours are compared within a distance of 8; the alpha byte below must be
  // exactly zero.
  EXPECT_TRUE(ColorNear(image.value.pixels[0], 0x00FF0000u, 8));
  EXPECT_TRUE(ColorNear(image.value.pixels[16 * 16 - 1], 0x000000FFu, 8));
  for (std::uint32_t pixel : image.value.pixels) ASSERT_EQ(pixel >> 24, 0u);
}

TEST(Jpeg, RefusesGreyscaleCutShortAndForeignBytes) {
  const Bytes colour = EncodeJpeg(Halves());
  const Decoded<Image> grey = DecodeJpeg(EncodeJpeg(Halves(), {.grey = true}));
  EXPECT_THAT(grey.error, testing::HasSubstr("1 colour channel"));
  EXPECT_FALSE(DecodeJpeg(Cut(colour, colour.size() / 2)).ok());
  // Only the width passes the limit; a height of 8 keeps the picture small. The exact message
  // shows that size was the reason.
  EXPECT_EQ(DecodeJpeg(EncodeJpeg(Halves(d3dx::kMaxPictureSide + 1, 8))).error,
            kPictureTooLarge);
  EXPECT_FALSE(DecodeJpeg(Bmp24()).ok());
  EXPECT_FALSE(DecodeJpeg({}).ok());
}

// The limit the picture layer's decoder has too: a progressive file of more
// scans is refused, one at the limit is read.
TEST(Jpeg, RefusesMoreProgressiveScansThanTheLimit) {
  // Testing the limit itself and one scan beyond catches a comparison that is off by one.
  const Decoded<Image> atLimit = DecodeJpeg(
      EncodeJpeg(Halves(), {.progressiveScans = d3dx::kMaxJpegScans}));
  EXPECT_TRUE(atLimit.ok()) << atLimit.error;
  EXPECT_EQ(DecodeJpeg(EncodeJpeg(Halves(), {.progressiveScans =
                                                 d3dx::kMaxJpegScans + 1}))
                .error,
            "more than " + std::to_string(d3dx::kMaxJpegScans) + " scans");
}

TEST(FileExtension, IsTheTextAfterTheLastDot) {
  // A dot counts only in the last part of the path, so "dir.x/file" has no extension. Letter case
  // is kept, and a trailing dot or an empty name gives an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"wood.jpg", "jpg"},       {"a.b.TGA", "TGA"},
      {"data\\wood.bmp", "bmp"}, {"noextension", ""},
      {"dir.x/file", ""},        {"name.", ""},
      {"dir/name.tga", "tga"},   {"", ""}};
  for (const auto& [name, extension] : cases) {
    EXPECT_EQ(FileExtension(name), extension) << name;
  }
}

TEST(ApplyAlphaMask, StretchesASmallerMaskByPointSampling) {
  AlphaMask mask{64, 64, Bytes(64 * 64)};
  for (std::uint32_t i = 0; i < mask.alpha.size(); ++i) {
    // The largest value is 63 + 3 * 63 = 252, which fits a byte. Neighbours differ by 1 across and
    // 3 down, so sampling the wrong column or row shows.
    mask.alpha[i] = static_cast<std::uint8_t>(i % 64 + 3 * (i / 64));
  }
  Image image{128, 128, Pixels(128 * 128, 0xFF123456)};
  ApplyAlphaMask(image, mask);
  for (std::uint32_t y = 0; y < 128; ++y) {
    for (std::uint32_t x = 0; x < 128; ++x) {
      // The image is twice the mask's size, so each mask value covers two by two pixels: pixel (5,
      // 3) reads mask (2, 1), which is 2 + 3 = 5. It replaces the old alpha of 0xFF.
      const std::uint32_t alpha = mask.alpha[(y / 2) * 64 + x / 2];
      ASSERT_EQ(image.pixels[y * 128 + x], alpha << 24 | 0x123456)
          << x << "," << y;
    }
  }
}

TEST(ApplyAlphaMask, SamplesDownwardsAndLeavesColour) {
  Image image{7, 2, Pixels(14, 0x00ABCDEF)};
  // The single mask row serves both image rows, and the alphas 10, 20 and 30 appear as 0x0A, 0x14
  // and 0x1E.
  ApplyAlphaMask(image, AlphaMask{3, 1, {10, 20, 30}});
  // x * 3 / 7 for x = 0..6: 0 0 0 1 1 2 2.
  const Pixels row = {0x0AABCDEF, 0x0AABCDEF, 0x0AABCDEF, 0x14ABCDEF,
                      0x14ABCDEF, 0x1EABCDEF, 0x1EABCDEF};
  EXPECT_EQ(std::vector(image.pixels.begin(), image.pixels.begin() + 7), row);
  EXPECT_EQ(std::vector(image.pixels.begin() + 7, image.pixels.end()), row);
}

// Files in a fresh folder, read by path.
class ReadByName : public testing::Test {
 protected:
  // Returns the full path, so a call can be passed straight to a reader.
  std::string Put(const std::string& name, const Bytes& bytes) const {
    WriteBytes(folder_ / name, bytes);
    return (folder_ / name).string();
  }

  // Each test gets its own fixture object and with it its own folder object.
  ScratchFolder folder_{"readers"};
};

TEST_F(ReadByName, DispatchesByExtensionWithoutLetterCase) {
  const Bytes tga = Tga32();
  for (const char* name : {"a.tga", "b.TGA", "c.Tga"}) {
    const std::optional<Image> image = ReadImage(Put(name, tga));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->pixels, Pixels{0x04030201});
  }
  EXPECT_TRUE(ReadImage(Put("d.BMP", Bmp24())));
  EXPECT_TRUE(ReadImage(Put("e.jpg", EncodeJpeg(Halves(8, 8)))));
  // The content must match the extension.
  testing::internal::CaptureStderr();
  // The extension picks the decoder, so valid TGA bytes named .jpg are refused.
  EXPECT_FALSE(ReadImage(Put("f.jpg", tga)));
  // Takes the expected complaint out of the test log and ends the capture, which has to happen
  // before another one starts.
  testing::internal::GetCapturedStderr();
}

TEST_F(ReadByName, ReportsABadFileOnceAndAMissingOneNever) {
  const struct {
    std::string path;
    const char* reason;
  } bad[] = {
      {Put("cut.bmp", Cut(Bmp24(), 56)), "cut short"},
      {Put("deep.tga", Tga(1, 1, 24, {1, 2, 3})), "24 bits"},
      {Put("picture.png", Tga32()), "not a .bmp, .jpg or .tga"},
  };
  // Each file fails for its own reason: 56 of 58 bytes leaves the row short, 24 bits is a refused
  // depth, and the last has readable content under an extension that no reader takes.
  for (const auto& [path, reason] : bad) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadImage(path));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_THAT(output, testing::HasSubstr(path));
    EXPECT_THAT(output, testing::HasSubstr(reason));
    // Counting line breaks proves that the failure is reported exactly once.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadImage((folder_ / "missing.tga").string()));
  EXPECT_FALSE(ReadBmpMask((folder_ / "missing.a").string()));
  // One capture spans both calls, so neither the picture reader nor the mask reader may print
  // anything for a missing file.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
