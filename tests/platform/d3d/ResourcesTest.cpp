// Textures and buffers: level chains, locking and revisions.
#include <gtest/gtest.h>

#include "platform/d3d/Resources.h"

namespace {

TEST(TextureTest, LevelChainHalvesDownToOnePixel) {
  // A level count of 0 asks for the full chain. Each side halves but stops at 1, and the chain
  // ends when both are 1: 8, 4, 2, 1 makes four levels, while the height goes 2, 1, 1, 1.
  ComPtr<IDirect3DTexture8> texture(
      new IDirect3DTexture8(8, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
  ASSERT_EQ(texture->GetLevelCount(), 4u);
  const UINT expected[][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
  for (UINT level = 0; level < 4; ++level) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, expected[level][0]) << level;
    EXPECT_EQ(desc.Height, expected[level][1]) << level;
  }
  D3DSURFACE_DESC desc{};
  EXPECT_EQ(texture->GetLevelDesc(4, &desc), D3DERR_INVALIDCALL);

  // An explicit count is taken as it stands, so an 8x8 texture can have a single level.
  ComPtr<IDirect3DTexture8> one(
      new IDirect3DTexture8(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED));
  EXPECT_EQ(one->GetLevelCount(), 1u);
}

TEST(TextureTest, LockedRectWritesThePixelsAndUnlockBumpsTheRevision) {
  ComPtr<IDirect3DTexture8> texture(
      new IDirect3DTexture8(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
  const unsigned before = texture->revision();
  // Left 1, top 2, right 3, bottom 4: the right and bottom edges are exclusive, so this is a 2x2
  // area.
  const RECT rect{1, 2, 3, 4};
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
  // The pitch is that of a full row, 4 pixels of 4 bytes, not of the locked area. pBits points at
  // the area's corner, so its first pixel is number 2 * 4 + 1 = 9 of the level.
  EXPECT_EQ(locked.Pitch, 16);
  static_cast<DWORD*>(locked.pBits)[0] = 0xFF112233;
  // A second lock of the same level is refused until the first is undone.
  D3DLOCKED_RECT again{};
  EXPECT_EQ(texture->LockRect(0, &again, nullptr, 0), D3DERR_INVALIDCALL);
  // The revision moves on unlock and not on lock, so whoever watches it sees a change only once
  // the writing is finished.
  EXPECT_EQ(texture->revision(), before);
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_GT(texture->revision(), before);
  EXPECT_EQ(texture->Pixels(0)[2 * 4 + 1], 0xFF112233u);
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
}

TEST(TextureTest, RectsOutsideTheLevelAreRefused) {
  ComPtr<IDirect3DTexture8> texture(
      new IDirect3DTexture8(4, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
  // In turn: the right edge is past 4, the left edge is negative, the width is zero, and a 3x3
  // area is asked of the 2x2 level. The last would fit level 0, so the check must use the size of
  // the level being locked.
  const RECT bad[] = {{0, 0, 5, 4}, {-1, 0, 2, 2}, {2, 2, 2, 3}, {0, 0, 3, 3}};
  const UINT levels[] = {0, 0, 0, 1};  // level 1 is 2 x 2
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(levels[i], &locked, &bad[i], 0),
              D3DERR_INVALIDCALL)
        << i;
  }
}

TEST(TextureTest, SurfaceKeepsItsTextureAlive) {
  auto* texture =
      new IDirect3DTexture8(2, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  IDirect3DSurface8* surface = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(1, &surface), D3D_OK);
  EXPECT_EQ(texture->Release(), 1u);  // the surface's reference is left
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(surface->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 1u);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(surface->UnlockRect(), D3D_OK);
  // Drops the last reference, and the texture goes with it, so neither pointer may be used from
  // here on.
  surface->Release();
}

TEST(BufferTest, LockChecksTheRangeAndUnlockBumpsTheRevision) {
  ComPtr<IDirect3DVertexBuffer8> buffer(
      new IDirect3DVertexBuffer8(64, 0, 0x112, D3DPOOL_DEFAULT));
  BYTE* data = nullptr;
  // The buffer has 64 bytes. A size of 0 reaches to the end, so an offset of 64 is still allowed
  // but 65 is not. 60 + 8 = 68 is too long, and 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which
  // a plain sum would accept.
  const struct {
    UINT offset, size;
    HRESULT result;
  } cases[] = {
      {0, 0, D3D_OK},
      {60, 4, D3D_OK},
      {64, 0, D3D_OK},
      {60, 8, D3DERR_INVALIDCALL},
      {65, 0, D3DERR_INVALIDCALL},
      {0xFFFFFFF0u, 0x20, D3DERR_INVALIDCALL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buffer->Lock(c.offset, c.size, &data, 0), c.result)
        << c.offset << "+" << c.size;
    // Only a successful lock is undone. Without the Unlock the next case would be refused for
    // being locked already, whatever its range.
    if (c.result == D3D_OK) {
      EXPECT_EQ(data, buffer->data() + c.offset);
      buffer->Unlock();
    }
  }
  // Read after the loop, whose unlocks have moved the revision on already.
  const unsigned before = buffer->revision();
  ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
  ASSERT_EQ(buffer->Unlock(), D3D_OK);
  EXPECT_GT(buffer->revision(), before);
  EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);
}

}  // namespace
