// Textures on the GL device once drawn: GL holds the only copy of their
// levels, and locking or reading them brings the levels back unchanged.
#include <utility>

#include "GlDeviceFixture.h"

namespace {

constexpr UINT kSide = 4;  // levels 4 x 4, 2 x 2, 1 x 1

// A texel that tells level and place apart; `alpha` as stored.
DWORD Texel(UINT level, UINT x, UINT y, DWORD alpha) {
  return alpha << 24 | (level + 1) << 16 | y << 8 | x;
}

class GlTextureReadBackTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  }

  // A full chain, every level filled with Texel().
  ComPtr<IDirect3DTexture8> makeChain(D3DFORMAT format, DWORD alpha) {
    ComPtr<IDirect3DTexture8> texture;
    EXPECT_EQ(device->CreateTexture(kSide, kSide, 0, 0, format, D3DPOOL_MANAGED,
                                    texture.out()),
              D3D_OK);
    for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
      D3DLOCKED_RECT locked{};
      EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
      auto* pixels = static_cast<DWORD*>(locked.pBits);
      const UINT side = texture->width(level);
      for (UINT y = 0; y < side; ++y) {
        for (UINT x = 0; x < side; ++x) {
          pixels[y * side + x] = Texel(level, x, y, alpha);
        }
      }
      texture->UnlockRect(level);
    }
    return texture;
  }

  // Draws level 0 texel for pixel from (10, 20) on; returns the frame.
  std::vector<std::uint32_t> drawAndRead(IDirect3DTexture8* texture) {
    device->SetTexture(0, texture);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    drawScreenRect(10, 20, kSide, kSide, 0xFFFFFFFF);
    return presentAndRead();
  }
};

// The texels of `rect` in a locked level, compared with `expected(x, y)`.
template <typename Expected>
void ExpectLocked(const D3DLOCKED_RECT& locked, const RECT& rect,
                  Expected expected) {
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    const auto* row = reinterpret_cast<const DWORD*>(
        static_cast<const BYTE*>(locked.pBits) + (y - rect.top) * locked.Pitch);
    for (LONG x = rect.left; x < rect.right; ++x) {
      EXPECT_EQ(row[x - rect.left], expected(x, y)) << x << "," << y;
    }
  }
}

TEST_F(GlTextureReadBackTest, DrawReleasesTheLevelsButNotALockedOne) {
  auto texture = makeChain(D3DFMT_A8R8G8B8, 0xFF);
  ASSERT_EQ(texture->GetLevelCount(), 3u);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3D_OK);
  drawAndRead(texture.get());
  EXPECT_FALSE(texture->resident(0));
  EXPECT_TRUE(texture->resident(1));  // the caller still writes through it
  EXPECT_FALSE(texture->resident(2));
  static_cast<DWORD*>(locked.pBits)[3] = 0xFF0000FF;
  ASSERT_EQ(texture->UnlockRect(1), D3D_OK);
  drawAndRead(texture.get());
  for (UINT level = 0; level < 3; ++level) {
    EXPECT_FALSE(texture->resident(level)) << level;
  }
  // Reading brings a level back; the next draw lets it go again.
  EXPECT_EQ(texture->Pixels(1)[3], 0xFF0000FFu);
  EXPECT_EQ(texture->Pixels(2)[0], Texel(2, 0, 0, 0xFF));
  EXPECT_TRUE(texture->resident(1));
  drawAndRead(texture.get());
  EXPECT_FALSE(texture->resident(1));
}

TEST_F(GlTextureReadBackTest, LockAfterDrawReadsBackWhatWasWritten) {
  const struct {
    const char* what;
    D3DFORMAT format;
    DWORD alpha;  // an X8R8G8B8 texture keeps whatever was stored there
    UINT level;
    RECT rect;
  } cases[] = {
      {"whole level 0", D3DFMT_A8R8G8B8, 0x80, 0, {0, 0, 4, 4}},
      {"part of level 0", D3DFMT_A8R8G8B8, 0x80, 0, {1, 2, 3, 4}},
      {"whole level 1", D3DFMT_A8R8G8B8, 0x80, 1, {0, 0, 2, 2}},
      {"part of level 1", D3DFMT_A8R8G8B8, 0x80, 1, {1, 0, 2, 2}},
      {"no alpha channel, level 0", D3DFMT_X8R8G8B8, 0x12, 0, {0, 0, 4, 4}},
      {"no alpha channel, level 2", D3DFMT_X8R8G8B8, 0x00, 2, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto texture = makeChain(c.format, c.alpha);
    drawAndRead(texture.get());
    ASSERT_FALSE(texture->resident(c.level));
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(c.level, &locked, &c.rect, 0), D3D_OK);
    ExpectLocked(locked, c.rect,
                 [&](LONG x, LONG y) { return Texel(c.level, x, y, c.alpha); });
    EXPECT_EQ(texture->UnlockRect(c.level), D3D_OK);
  }
}

TEST_F(GlTextureReadBackTest, ChangeAfterDrawShowsInTheNextFrame) {
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
    SCOPED_TRACE(format);
    auto texture = makeChain(format, 0xFF);
    auto frame = drawAndRead(texture.get());
    EXPECT_EQ(PixelAt(frame, 11, 22), Texel(0, 1, 2, 0xFF));
    const RECT changed{1, 1, 3, 2};
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, &changed, 0), D3D_OK);
    static_cast<DWORD*>(locked.pBits)[0] = 0xFF00FF00;
    static_cast<DWORD*>(locked.pBits)[1] = 0xFFFF00FF;
    texture->UnlockRect(0);
    frame = drawAndRead(texture.get());
    for (UINT y = 0; y < kSide; ++y) {
      for (UINT x = 0; x < kSide; ++x) {
        DWORD expected = Texel(0, x, y, 0xFF);
        if (y == 1 && x == 1) expected = 0xFF00FF00;
        if (y == 1 && x == 2) expected = 0xFFFF00FF;
        EXPECT_EQ(PixelAt(frame, 10 + x, 20 + y), expected) << x << "," << y;
      }
    }
    // Levels that stayed in GL only were not disturbed by the new load.
    EXPECT_EQ(texture->Pixels(1)[3], Texel(1, 1, 1, 0xFF));
  }
}

TEST_F(GlTextureReadBackTest, LevelsOutliveTheDeviceThatHeldThem) {
  auto texture = makeChain(D3DFMT_A8R8G8B8, 0xFF);
  drawAndRead(texture.get());
  ASSERT_FALSE(texture->resident(0));
  // A second device takes the texture over while the first one lives...
  ComPtr<IDirect3DDevice8> first = std::move(device);
  SetUp();
  EXPECT_EQ(PixelAt(drawAndRead(texture.get()), 13, 23), Texel(0, 3, 3, 0xFF));
  first.reset();
  // ...and when the last device goes, the texture has its levels again.
  device.reset();
  for (UINT level = 0; level < 3; ++level) {
    ASSERT_TRUE(texture->resident(level)) << level;
    const UINT side = texture->width(level);
    EXPECT_EQ(texture->Pixels(level)[side * side - 1],
              Texel(level, side - 1, side - 1, 0xFF))
        << level;
  }
}

}  // namespace
