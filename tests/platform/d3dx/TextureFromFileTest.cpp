// Textures from picture files and their bytes: decoding of every format with
// its alpha, sizes and level chains, and refusal of broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ColorDistance.h"
#include "PictureBytes.h"
#include "platform/d3dx/D3DX.h"
#include "platform/d3dx/JpegDecoder.h"

namespace {

using namespace test_support;

// The arguments the show loads its pictures with: everything from the file,
// the picture copied unscaled.
constexpr UINT kFromFile = 0;

// Holds everything one load gives back, the failure code included, so a test can look at a refusal
// as well as at a success.
struct Loaded {
  HRESULT result;
  ComPtr<IDirect3DTexture8> texture;
  D3DXIMAGE_INFO info{};
};

class TextureFromFileTest : public testing::Test {
 protected:
  // Zero for width, height and levels means the value comes from the file, with a full chain down
  // to 1 x 1. A colour key of 0 switches keying off, and D3DFMT_UNKNOWN leaves the format to the
  // picture. The result is stored and not asserted here, because the tests of broken files expect
  // a failure.
  Loaded FromMemory(const Bytes& bytes, UINT width = kFromFile,
                    UINT height = kFromFile, UINT levels = kFromFile,
                    DWORD filter = D3DX_FILTER_NONE, D3DCOLOR colorKey = 0) {
    Loaded loaded{};
    loaded.result = D3DXCreateTextureFromFileInMemoryEx(
        device_.get(), bytes.data(), static_cast<UINT>(bytes.size()), width,
        height, levels, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, filter,
        D3DX_DEFAULT, colorKey, &loaded.info, nullptr, loaded.texture.out());
    return loaded;
  }

  ComPtr<IDirect3DDevice8> device_{CreateNullDevice()};
};

// Copies one level into a vector so that a whole level compares in one expectation. It reads width
// x height pixels in one run, with no gap between rows, and dereferences the texture at once:
// callers assert that the load succeeded first.
std::vector<std::uint32_t> LevelPixels(IDirect3DTexture8* texture, UINT level) {
  const DWORD* pixels = texture->Pixels(level);
  return {pixels, pixels + texture->width(level) * texture->height(level)};
}

// Gives the pixels expected from a format without alpha: 0x80FF0000 becomes 0xFFFF0000. The vector
// is taken by value, so the caller's picture keeps its alpha.
std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> argb) {
  for (std::uint32_t& pixel : argb) pixel |= 0xFF000000u;
  return argb;
}

// Two rows with a pair of equal neighbours in each (for run-length packets)
// and alpha values from transparent to opaque.
const TestPicture kSmall{4,
                         2,
                         {0x80FF0000, 0x80FF0000, 0xFF00FF00, 0x400000FF,  //
                          0xFF123456, 0x00ABCDEF, 0xFFFFFFFF, 0xFFFFFFFF}};

struct FormatCase {
  const char* name;
  Bytes bytes;
  bool keepsAlpha;
  D3DXIMAGE_FILEFORMAT fileFormat;
};

// All the encoders get the same picture, so one expectation serves every row and keepsAlpha alone
// picks both the texture format and the pixels. The pixel 0x00ABCDEF matters here: fully
// transparent, it must still keep its colour.
TEST_F(TextureFromFileTest, DecodesEveryFormatWithItsAlpha) {
  const FormatCase cases[] = {
      {"TGA 32-bit", EncodeTga(kSmall, 32, false), true, D3DXIFF_TGA},
      {"TGA 32-bit run-length", EncodeTga(kSmall, 32, true), true, D3DXIFF_TGA},
      {"TGA 24-bit", EncodeTga(kSmall, 24, false), false, D3DXIFF_TGA},
      {"BMP 24-bit", EncodeBmp24(kSmall), false, D3DXIFF_BMP},
      {"PNG with alpha", EncodePng(kSmall), true, D3DXIFF_PNG},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = FromMemory(c.bytes, kFromFile, kFromFile, 1);
    // Must be fatal, since the lines below dereference the texture, which a failed load leaves
    // null.
    ASSERT_EQ(loaded.result, D3D_OK);
    const D3DFORMAT format = c.keepsAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    EXPECT_EQ(loaded.texture->format(), format);
    EXPECT_EQ(loaded.info.Width, 4u);
    EXPECT_EQ(loaded.info.Height, 2u);
    EXPECT_EQ(loaded.info.Format, format);
    EXPECT_EQ(loaded.info.ImageFileFormat, c.fileFormat);
    EXPECT_EQ(LevelPixels(loaded.texture.get(), 0),
              c.keepsAlpha ? kSmall.argb : Opaque(kSmall.argb));
  }
}

TEST_F(TextureFromFileTest, DecodesJpegColours) {
  // Four flat quadrants: lossy coding keeps their centres close.
  const std::uint32_t quadrants[] = {0xFFE01010, 0xFF10E010, 0xFF1010E0,
                                     0xFF808080};
  TestPicture picture{32, 32, {}};
  for (unsigned y = 0; y < 32; ++y) {
    for (unsigned x = 0; x < 32; ++x) {
      // Integer division picks the quadrant: (20, 5) gives 0 * 2 + 1 = 1, the top right, and (5,
      // 20) gives 1 * 2 + 0 = 2, the bottom left.
      picture.argb.push_back(quadrants[(y / 16) * 2 + x / 16]);
    }
  }
  const Loaded loaded = FromMemory(EncodeJpeg(picture, {.quality = 95}));
  ASSERT_EQ(loaded.result, D3D_OK);
  EXPECT_EQ(loaded.texture->format(), D3DFMT_X8R8G8B8);
  EXPECT_EQ(loaded.info.ImageFileFormat, D3DXIFF_JPG);
  const DWORD* pixels = loaded.texture->Pixels(0);
  for (unsigned q = 0; q < 4; ++q) {
    // Samples the middle of each 16 x 16 quadrant, away from the edges where lossy coding mixes
    // colours. Quadrant 3 is read at row 24, column 24, which is index 24 * 32 + 24 = 792.
    const std::uint32_t got = pixels[(8 + q / 2 * 16) * 32 + 8 + q % 2 * 16];
    EXPECT_EQ(got >> 24, 0xFFu);
    EXPECT_TRUE(ColorNear(got, quadrants[q], 6)) << "quadrant " << q;
  }
}

TEST_F(TextureFromFileTest, SizeAndFullChainComeFromTheFile) {
  TestPicture picture{800, 600, {}};
  for (unsigned i = 0; i < 800 * 600; ++i) {
    // A grey ramp along each row. Column 255 gives 0xFFFFFF; column 256 would give 0x1010100, and
    // the remainder cuts that to 0x010100 so that nothing carries into the alpha byte.
    picture.argb.push_back(0xFF000000u | (i % 800) * 0x10101u % 0x1000000u);
  }
  const Loaded loaded = FromMemory(EncodePng(picture));
  ASSERT_EQ(loaded.result, D3D_OK);
  // Not rounded up to powers of two; halved down to 1 x 1.
  const UINT widths[] = {800, 400, 200, 100, 50, 25, 12, 6, 3, 1};
  // Odd sizes halve downwards, 75 to 37 and 25 to 12. Both sides reach 1 at level 9, hence ten
  // levels.
  const UINT heights[] = {600, 300, 150, 75, 37, 18, 9, 4, 2, 1};
  ASSERT_EQ(loaded.texture->GetLevelCount(), 10u);
  for (UINT level = 0; level < 10; ++level) {
    EXPECT_EQ(loaded.texture->width(level), widths[level]);
    EXPECT_EQ(loaded.texture->height(level), heights[level]);
  }
  EXPECT_EQ(LevelPixels(loaded.texture.get(), 0), Opaque(picture.argb));
}

TEST_F(TextureFromFileTest, UnfilteredPictureLiesTopLeftInALargerTexture) {
  TestPicture picture{300, 200, {}};
  for (unsigned i = 0; i < 300 * 200; ++i) {
    // The index is below 2^24, so each pixel has a colour of its own and a shifted row or column
    // shows up. Alpha 0x80 keeps even pixel 0 distinct from the empty area, which must be 0.
    picture.argb.push_back(0x80000000u | i);
  }
  const Loaded loaded = FromMemory(EncodePng(picture), 512, 256, 1);
  ASSERT_EQ(loaded.result, D3D_OK);
  ASSERT_EQ(loaded.texture->width(), 512u);
  ASSERT_EQ(loaded.texture->height(), 256u);
  const DWORD* pixels = loaded.texture->Pixels(0);
  for (unsigned y = 0; y < 256; ++y) {
    for (unsigned x = 0; x < 512; ++x) {
      // Also guards the lookup below: at x = 300 the index would run into the picture's next row,
      // and from y = 200 past its end.
      const bool inside = x < 300 && y < 200;
      ASSERT_EQ(pixels[y * 512 + x], inside ? picture.argb[y * 300 + x] : 0u)
          << x << "," << y;
    }
  }
}

// Channels are averaged separately and rounded to nearest, with no weighting by alpha. In the left
// block alpha is (255 + 0 + 64 + 64) / 4 = 95.75, so 0x60, and each colour is (0 + 255 + 128 +
// 128) / 4 = 127.75, so 0x80. The last level has only two pixels above it: (0x60 + 0x80) / 2 =
// 0x70 and (0x80 + 0x20) / 2 = 0x50.
TEST_F(TextureFromFileTest, MipLevelsAreBoxAveragesOfTheLevelAbove) {
  const TestPicture picture{4,
                            2,
                            {0xFF000000, 0x00FFFFFF, 0x80102030, 0x80302010,  //
                             0x40808080, 0x40808080, 0x80102030, 0x80302010}};
  const Loaded loaded = FromMemory(EncodePng(picture));
  ASSERT_EQ(loaded.result, D3D_OK);
  ASSERT_EQ(loaded.texture->GetLevelCount(), 3u);
  EXPECT_EQ(LevelPixels(loaded.texture.get(), 1),
            (std::vector<std::uint32_t>{0x60808080, 0x80202020}));
  EXPECT_EQ(LevelPixels(loaded.texture.get(), 2),
            std::vector<std::uint32_t>{0x70505050});
}

// A 24-bit file alone would give an X8R8G8B8 texture; with a key the texture needs alpha to hold
// the cleared pixel. The key is written with alpha 0xFF, the alpha that pixels of such a file get.
TEST_F(TextureFromFileTest, ColourKeyBecomesTransparentBlack) {
  const TestPicture picture{2, 1, {0xFFFF0000, 0xFF00FF00}};
  const Loaded loaded = FromMemory(EncodeTga(picture, 24, false), kFromFile,
                                   kFromFile, 1, D3DX_FILTER_NONE, 0xFFFF0000);
  ASSERT_EQ(loaded.result, D3D_OK);
  EXPECT_EQ(loaded.texture->format(), D3DFMT_A8R8G8B8);
  EXPECT_EQ(LevelPixels(loaded.texture.get(), 0),
            (std::vector<std::uint32_t>{0x00000000, 0xFF00FF00}));
}

// Cuts a file short; a size past the end gives the whole file.
Bytes Prefix(const Bytes& bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
}

// Overwrites bytes in a copy. at() throws when a patch would run past the end, so a wrong offset
// fails the test and writes nothing outside the buffer.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<int> with) {
  for (int value : with) bytes.at(at++) = static_cast<std::uint8_t>(value);
  return bytes;
}

// Where a baseline JPEG's frame header keeps its height and width.
std::size_t JpegSizeOffset(const Bytes& jpeg) {
  // The height follows two marker bytes, two of length and one of precision, hence the 5 added
  // below. If no marker is found the offset lies past the end, and Patched throws.
  const std::uint8_t frame[] = {0xFF, 0xC0};
  return std::search(jpeg.begin(), jpeg.end(), frame, frame + 2) -
         jpeg.begin() + 5;
}

TEST_F(TextureFromFileTest, BrokenFilesGiveOneLineAndNoTexture) {
  TestPicture noise{64, 64, {}};
  for (unsigned i = 0; i < 64 * 64; ++i) {
    // The product wraps at 32 bits and the shift leaves 24, so alpha stays 0xFF. Noise compresses
    // badly, which puts the halfway cut of each file inside its picture data.
    noise.argb.push_back(0xFF000000u | (i * 2654435761u >> 8));
  }
  const Bytes jpeg = EncodeJpeg(noise, {.quality = 90});
  const Bytes png = EncodePng(noise);
  const Bytes tga = EncodeTga(noise, 32, false);
  const Bytes bmp = EncodeBmp24(noise);
  const std::string text = "this is not a picture of any kind at all";
  // The size patches follow each format's byte order: 0xEA60 is 60000 with the high byte first in
  // JPEG, while A0 86 01 00 is 100000 with the low byte first in BMP. Such sizes overflow 32-bit
  // arithmetic: 60000 x 60000 pixels of 4 bytes are 14.4 billion bytes.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes(text.begin(), text.end())},
      {"JPEG cut in its scan", Prefix(jpeg, jpeg.size() / 2)},
      {"JPEG cut in its header", Prefix(jpeg, 40)},
      {"JPEG of 60000 x 60000",
       Patched(jpeg, JpegSizeOffset(jpeg), {0xEA, 0x60, 0xEA, 0x60})},
      {"PNG cut short", Prefix(png, png.size() / 2)},
      {"PNG signature only", Prefix(png, 8)},
      {"TGA header only", Prefix(tga, 18)},
      {"TGA cut short", Prefix(tga, tga.size() / 2)},
      {"TGA of 65535 x 65535", Patched(tga, 12, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"BMP cut short", Prefix(bmp, bmp.size() / 2)},
      {"BMP of 100000 x 100000",
       Patched(bmp, 18, {0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0})},
      // Found by fuzzing: an unknown compression read as uncompressed data
      // that is not there, and a PNG whose only data chunk is empty.
      {"BMP of an unknown compression",
       Patched(bmp, 30, {0x00, 0x00, 0xF9, 0xFF})},
      {"PNG with an empty data chunk",
       Bytes{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00,
             0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01,
             0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f,
             0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41,
             0x54, 0x35, 0xaf, 0x06, 0x1e, 0x00, 0x00, 0x00, 0x00, 0x49,
             0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each capture must be ended by GetCapturedStderr before another starts, so no fatal assertion
    // stands between the two.
    testing::internal::CaptureStderr();
    const Loaded loaded = FromMemory(c.bytes);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(FAILED(loaded.result));
    EXPECT_FALSE(loaded.texture);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("cannot load picture from memory: "),
              std::string::npos)
        << printed;
  }
}

// A progressive file may hold any number of scans; past the limit the
// picture is refused with one line, at the limit it loads.
TEST_F(TextureFromFileTest, ProgressiveJpegOfMoreScansThanTheLimitIsRefused) {
  const TestPicture picture{16, 16,
                            std::vector<std::uint32_t>(256, 0xFF4080C0)};
  // Shows that the limit itself is still allowed; the picture below differs only by one more scan,
  // so the scan count alone decides.
  const Loaded atLimit = FromMemory(EncodeJpeg(
      picture, {.quality = 90, .progressiveScans = d3dx::kMaxJpegScans}));
  EXPECT_EQ(atLimit.result, D3D_OK);

  testing::internal::CaptureStderr();
  const Loaded over = FromMemory(EncodeJpeg(
      picture, {.quality = 90, .progressiveScans = d3dx::kMaxJpegScans + 1}));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(FAILED(over.result));
  EXPECT_FALSE(over.texture);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("cannot load picture from memory: more than " +
                         std::to_string(d3dx::kMaxJpegScans) + " scans"),
            std::string::npos)
      << printed;
}

TEST_F(TextureFromFileTest, ReadsFilesAndNamesAMissingOne) {
  const ScratchFolder folder("texture-files");
  const std::string path = (folder / "picture.png").string();
  WriteBytes(path, EncodePng(kSmall));
  ComPtr<IDirect3DTexture8> texture;
  ASSERT_EQ(
      D3DXCreateTextureFromFileA(device_.get(), path.c_str(), texture.out()),
      D3D_OK);
  // The short form filters with a triangle, which keeps a picture of the
  // texture's own size as it is.
  EXPECT_EQ(texture->GetLevelCount(), 3u);
  // The PNG's alpha has to survive the short form too, hence no Opaque here.
  EXPECT_EQ(LevelPixels(texture.get(), 0), kSmall.argb);

  // Nothing is written under this name. The load reuses the pointer that holds the first texture,
  // so the null check below also shows that the old texture does not remain after a failure.
  const std::string missing = (folder / "missing.jpg").string();
  testing::internal::CaptureStderr();
  const HRESULT result =
      D3DXCreateTextureFromFileA(device_.get(), missing.c_str(), texture.out());
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(FAILED(result));
  EXPECT_FALSE(texture);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("cannot load picture \"" + missing + "\": "),
            std::string::npos)
      << printed;
}

}  // namespace
