// Filling surfaces from pixels in memory: what each filter does to sizes
// and colours, rectangles, and refusal of rectangles that do not fit.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "platform/d3dx/D3DX.h"

namespace {

// Loads small pixel arrays into surfaces on a null device and compares the stored pixels exactly.
// The fixture makes the device and the target surfaces; Load wraps the call under test, and
// Contents reads the result straight from the texture behind the surface. Tests about untouched
// pixels first call Fill with a marker value and then look for that marker. The cases cover
// scaling, agreement between filters, rectangles, formats without alpha and refused arguments.
class LoadSurfaceTest : public testing::Test {
 protected:
  // The local texture pointer is released on return, while Contents later reaches the texture
  // through the surface, so the tests rely on the surface keeping its texture alive. EXPECT is
  // used because ASSERT cannot appear in a function that returns a value.
  ComPtr<IDirect3DSurface8> Surface(UINT width, UINT height,
                                    D3DFORMAT format = D3DFMT_A8R8G8B8) {
    ComPtr<IDirect3DTexture8> texture;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, 0, format,
                                     D3DPOOL_MANAGED, texture.out()),
              D3D_OK);
    ComPtr<IDirect3DSurface8> surface;
    EXPECT_EQ(texture->GetSurfaceLevel(0, surface.out()), D3D_OK);
    return surface;
  }

  ComPtr<IDirect3DDevice8> device_{CreateNullDevice()};
};

// The count comes from the texture's own width and height, so this fits surfaces of level 0, which
// is what Surface hands out. Rows are taken as following one another without padding.
std::vector<std::uint32_t> Contents(IDirect3DSurface8* surface) {
  const IDirect3DTexture8* texture = surface->texture();
  const DWORD* pixels = texture->Pixels(surface->level());
  return {pixels, pixels + texture->width() * texture->height()};
}

void Fill(IDirect3DSurface8* surface, std::uint32_t value) {
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  for (UINT y = 0; y < desc.Height; ++y) {
    // Pitch is in bytes, so the row offset is added to a byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(
        static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch);
    std::fill(row, row + desc.Width, value);
  }
  surface->UnlockRect();
}

// sourceWidth is the length of a full source row in pixels, not the width of the rectangle; it
// gives the pitch at 4 bytes a pixel. The last argument, colour key 0, turns keying off. A null
// destinationRect means the whole surface.
HRESULT Load(IDirect3DSurface8* surface,
             const std::vector<std::uint32_t>& source, UINT sourceWidth,
             const RECT* sourceRect, DWORD filter,
             const RECT* destinationRect = nullptr,
             D3DFORMAT sourceFormat = D3DFMT_A8R8G8B8) {
  return D3DXLoadSurfaceFromMemory(surface, nullptr, destinationRect,
                                   source.data(), sourceFormat, sourceWidth * 4,
                                   nullptr, sourceRect, filter, 0);
}

RECT Whole(UINT width, UINT height) {
  return {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
}

// A weighted average of equal pixels is that pixel as long as the weights sum to one. Comparing
// exact bytes catches weights that fall short, rounding that drifts, and dithering or edge
// handling that alters a flat colour, alpha included.
TEST_F(LoadSurfaceTest, UniformColourStaysUniformAtAnyScale) {
  // The sizes mix shrinking and stretching, uneven ratios, a reduction to a single pixel, an
  // enlargement from one, and 7 x 1 to 3 x 9, which shrinks one side while it stretches the other.
  const struct {
    UINT fromWidth, fromHeight, toWidth, toHeight;
  } sizes[] = {{300, 200, 512, 256}, {37, 23, 8, 5}, {5, 3, 16, 16},
               {64, 64, 1, 1},       {7, 1, 3, 9},   {1, 1, 4, 4}};
  const DWORD filters[] = {
      D3DX_FILTER_POINT, D3DX_FILTER_LINEAR,
      D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER, D3DX_FILTER_BOX,
      D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR_U | D3DX_FILTER_MIRROR_V};
  for (const auto& size : sizes) {
    const std::vector<std::uint32_t> source(size.fromWidth * size.fromHeight,
                                            0x80406080u);
    const RECT rect = Whole(size.fromWidth, size.fromHeight);
    for (DWORD filter : filters) {
      SCOPED_TRACE(testing::Message()
                   << size.fromWidth << "x" << size.fromHeight << " to "
                   << size.toWidth << "x" << size.toHeight << " filter 0x"
                   << std::hex << filter);
      const ComPtr<IDirect3DSurface8> surface =
          Surface(size.toWidth, size.toHeight);
      ASSERT_EQ(Load(surface.get(), source, size.fromWidth, &rect, filter),
                D3D_OK);
      const std::vector<std::uint32_t> expected(size.toWidth * size.toHeight,
                                                0x80406080u);
      EXPECT_EQ(Contents(surface.get()), expected);
    }
  }
}

// Any 2 x 2 square of the checker holds two pixels of each colour, so the average is the midpoint
// per channel: alpha (0x40 + 0xC0) / 2 = 0x80, red (0x20 + 0x60) / 2 = 0x40, green 0x60 and blue
// 0x80. Pixels at the border must give the same value as those inside.
TEST_F(LoadSurfaceTest, HalvingACheckerGivesItsAverage) {
  std::vector<std::uint32_t> checker;
  for (unsigned y = 0; y < 8; ++y) {
    for (unsigned x = 0; x < 8; ++x) {
      checker.push_back((x + y) % 2 ? 0x40204060u : 0xC06080A0u);
    }
  }
  const RECT rect = Whole(8, 8);
  for (DWORD filter :
       {D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER, DWORD{D3DX_FILTER_BOX}}) {
    SCOPED_TRACE(filter);
    const ComPtr<IDirect3DSurface8> surface = Surface(4, 4);
    ASSERT_EQ(Load(surface.get(), checker, 8, &rect, filter), D3D_OK);
    EXPECT_EQ(Contents(surface.get()),
              std::vector<std::uint32_t>(16, 0x80406080u));
  }
}

// At exactly half size (on one side or both) the box filter and the linear
// one weigh the same pixels equally, each pair or square rounded halves up;
// the box filter's integer path must give the very bytes of the weighted
// sums, colour key and alpha included.
TEST_F(LoadSurfaceTest, BoxHalvingIsTheLinearFiltersAverage) {
  // The fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::minstd_rand random(7);
  // Both sides halved, then height alone, then width alone, followed by the smallest pair in
  // either direction and a single row of three squares.
  const struct {
    UINT fromWidth, fromHeight, toWidth, toHeight;
  } sizes[] = {{64, 48, 32, 24}, {64, 48, 64, 24}, {64, 48, 32, 48},
               {2, 1, 1, 1},     {1, 2, 1, 1},     {6, 2, 3, 1}};
  for (const auto& size : sizes) {
    std::vector<std::uint32_t> source(size.fromWidth * size.fromHeight);
    // The mask leaves the two highest and two lowest bits of a channel. The low bits make many
    // sums odd, which is where rounding shows: a pair 0xC3 and 0x00 averages 97.5 and must become
    // 98 under both filters.
    for (std::uint32_t& pixel : source) pixel = random() & 0xC3C3C3C3u;
    const RECT rect = Whole(size.fromWidth, size.fromHeight);
    for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
      // Key 0 runs without keying; source[0] as key is certain to match at least the first pixel.
      for (const D3DCOLOR key : {D3DCOLOR{0}, source[0]}) {
        SCOPED_TRACE(testing::Message()
                     << size.fromWidth << "x" << size.fromHeight << " to "
                     << size.toWidth << "x" << size.toHeight << " format "
                     << format << " key 0x" << std::hex << key);
        std::vector<std::uint32_t> results[2];
        for (const DWORD filter : {D3DX_FILTER_BOX, D3DX_FILTER_LINEAR}) {
          const ComPtr<IDirect3DSurface8> surface =
              Surface(size.toWidth, size.toHeight, format);
          ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface.get(), nullptr, nullptr,
                                              source.data(), D3DFMT_A8R8G8B8,
                                              size.fromWidth * 4, nullptr,
                                              &rect, filter, key),
                    D3D_OK);
          // The comparison serves as the index: the box result goes to slot 0 and the linear one
          // to slot 1.
          results[filter == D3DX_FILTER_LINEAR] = Contents(surface.get());
        }
        EXPECT_EQ(results[0], results[1]);
      }
    }
  }
}

TEST_F(LoadSurfaceTest, ScalingFollowsTheFilter) {
  // One row 0, 255 stretched to four pixels.
  const std::vector<std::uint32_t> ramp = {0xFF000000, 0xFF0000FF};
  const RECT rect = Whole(2, 1);
  // Linear at 0.25 lies a quarter of the way from the left edge's wrapped neighbour: 0.75 x 0 +
  // 0.25 x 255 = 63.75, stored as 0x40. At 1.25 it is 191.25, stored as 0xBF. With mirroring the
  // edge pixel is its own neighbour, so the ends stay 0x00 and 0xFF. Point takes source pixel 0,
  // 0, 1, 1, and no filter copies two pixels unscaled and clears the rest.
  const struct {
    DWORD filter;
    std::vector<std::uint32_t> blues;
  } cases[] = {
      {D3DX_FILTER_NONE, {0x00, 0xFF, 0x00, 0x00}},
      {D3DX_FILTER_POINT, {0x00, 0x00, 0xFF, 0xFF}},
      // Samples at 0.25, 0.75, 1.25, 1.75 between the centres 0.5 and 1.5,
      // wrapping round at the edges.
      {D3DX_FILTER_LINEAR, {0x40, 0x40, 0xBF, 0xBF}},
      {D3DX_FILTER_LINEAR | D3DX_FILTER_MIRROR_U, {0x00, 0x40, 0xBF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const ComPtr<IDirect3DSurface8> surface = Surface(4, 1);
    ASSERT_EQ(Load(surface.get(), ramp, 2, &rect, c.filter), D3D_OK);
    std::vector<std::uint32_t> blues;
    for (std::uint32_t pixel : Contents(surface.get())) {
      blues.push_back(pixel & 0xFF);
    }
    EXPECT_EQ(blues, c.blues);
  }
}

// At equal size the sample points fall on the source pixel centres, so neighbours must get no
// weight and the bytes come back unchanged. The picture mixes opaque, half and fully transparent
// pixels to show colour is not altered by alpha.
TEST_F(LoadSurfaceTest, EveryFilterKeepsAPictureOfTheSameSize) {
  const std::vector<std::uint32_t> picture = {
      0xFF102030, 0x80FF0000, 0x00000000, 0xFF0000FF, 0x7F7F7F7F, 0xFFFFFFFF};
  const RECT rect = Whole(3, 2);
  for (const DWORD filter :
       {DWORD{D3DX_FILTER_NONE}, DWORD{D3DX_FILTER_POINT},
        DWORD{D3DX_FILTER_LINEAR}, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER,
        DWORD{D3DX_FILTER_BOX},
        D3DX_FILTER_LINEAR | D3DX_FILTER_MIRROR_U | D3DX_FILTER_MIRROR_V}) {
    SCOPED_TRACE(filter);
    const ComPtr<IDirect3DSurface8> surface = Surface(3, 2);
    ASSERT_EQ(Load(surface.get(), picture, 3, &rect, filter), D3D_OK);
    EXPECT_EQ(Contents(surface.get()), picture);
  }
}

TEST_F(LoadSurfaceTest, CopiesBetweenRectanglesAndLeavesTheRest) {
  std::vector<std::uint32_t> numbered;
  for (std::uint32_t i = 0; i < 8 * 4; ++i) numbered.push_back(0xFF000000 | i);
  const ComPtr<IDirect3DSurface8> surface = Surface(6, 4);
  Fill(surface.get(), 0x11111111);
  // Right and bottom are exclusive, so both rectangles are 3 x 2 and nothing is scaled.
  const RECT from{2, 1, 5, 3};
  const RECT to{1, 1, 4, 3};
  ASSERT_EQ(Load(surface.get(), numbered, 8, &from, D3DX_FILTER_NONE, &to),
            D3D_OK);
  const std::vector<std::uint32_t> pixels = Contents(surface.get());
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      // The source column is one more than the destination column and the rows agree. Destination
      // (1, 1) therefore takes source (2, 1), number 1 * 8 + 2 = 10, which is y * 8 + x + 1.
      const std::uint32_t expected =
          inside ? 0xFF000000 | (y * 8 + x + 1) : 0x11111111;
      EXPECT_EQ(pixels[y * 6 + x], expected) << x << "," << y;
    }
  }
}

// The source alpha byte is 0 in both loads. First the source format says to ignore it, then the
// destination format has no place for it; either way 0xFF must be stored.
TEST_F(LoadSurfaceTest, FormatsWithoutAlphaReadAndStoreOpaque) {
  const std::vector<std::uint32_t> source = {0x00123456};
  const RECT rect = Whole(1, 1);
  const ComPtr<IDirect3DSurface8> fromX8 = Surface(1, 1);
  ASSERT_EQ(Load(fromX8.get(), source, 1, &rect, D3DX_FILTER_NONE, nullptr,
                 D3DFMT_X8R8G8B8),
            D3D_OK);
  EXPECT_EQ(Contents(fromX8.get())[0], 0xFF123456u);
  const ComPtr<IDirect3DSurface8> intoX8 = Surface(1, 1, D3DFMT_X8R8G8B8);
  ASSERT_EQ(Load(intoX8.get(), source, 1, &rect, D3DX_FILTER_NONE), D3D_OK);
  EXPECT_EQ(Contents(intoX8.get())[0], 0xFF123456u);
}

TEST_F(LoadSurfaceTest, RefusesWhatDoesNotFitAndWritesNothing) {
  const std::vector<std::uint32_t> source(4 * 2, 0xFFFFFFFF);
  const struct {
    const char* name;
    // An empty optional becomes a null pointer below. For the source that is itself the error
    // being tested; for the destination it is valid and means the whole surface, leaving the other
    // argument as the cause of the refusal.
    std::optional<RECT> from;
    std::optional<RECT> to;
    DWORD filter;
    D3DFORMAT format;
  } cases[] = {
      {"source wider than its pitch", RECT{0, 0, 5, 2}, {}, 1, D3DFMT_A8R8G8B8},
      {"source left of zero", RECT{-1, 0, 2, 2}, {}, 1, D3DFMT_A8R8G8B8},
      {"source above zero", RECT{0, -1, 2, 2}, {}, 1, D3DFMT_A8R8G8B8},
      {"empty source", RECT{1, 0, 1, 2}, {}, 1, D3DFMT_A8R8G8B8},
      {"inverted source", RECT{3, 0, 1, 2}, {}, 1, D3DFMT_A8R8G8B8},
      {"no source rectangle", {}, {}, 1, D3DFMT_A8R8G8B8},
      {"destination past the right", RECT{0, 0, 4, 2}, RECT{0, 0, 9, 4}, 1,
       D3DFMT_A8R8G8B8},
      {"destination past the bottom", RECT{0, 0, 4, 2}, RECT{2, 2, 4, 5}, 1,
       D3DFMT_A8R8G8B8},
      {"destination left of zero", RECT{0, 0, 4, 2}, RECT{-2, 0, 4, 4}, 1,
       D3DFMT_A8R8G8B8},
      {"filter 0", RECT{0, 0, 4, 2}, {}, 0, D3DFMT_A8R8G8B8},
      {"filter 6", RECT{0, 0, 4, 2}, {}, 6, D3DFMT_A8R8G8B8},
      {"16-bit source", RECT{0, 0, 4, 2}, {}, 1, D3DFMT_R5G6B5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ComPtr<IDirect3DSurface8> surface = Surface(8, 4);
    Fill(surface.get(), 0x11111111);
    // The source is 4 x 2 and the target 8 x 4. Right edge 5 exceeds the 16-byte pitch, which
    // holds 4 pixels; the loader is told no source height, so there is no case for a bottom edge
    // that is too low.
    EXPECT_EQ(Load(surface.get(), source, 4, c.from ? &*c.from : nullptr,
                   c.filter, c.to ? &*c.to : nullptr, c.format),
              D3DERR_INVALIDCALL);
    // The marker must survive in all 32 pixels, so arguments have to be checked before the first
    // write.
    EXPECT_EQ(Contents(surface.get()),
              std::vector<std::uint32_t>(32, 0x11111111));
  }
}

}  // namespace
