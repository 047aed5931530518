// A picture loaded with the show's arguments and drawn by the sprite on a GL
// device: texels land on the pixels they should, and the colour's alpha
// blends the picture over the frame.
#include <gtest/gtest.h>

#include "ColorDistance.h"
#include "GlTestDevice.h"
#include "PictureBytes.h"
#include "platform/d3dx/D3DX.h"

namespace {

using test_support::Bytes;
using test_support::ColorNear;
using test_support::EncodeTga;
using test_support::TestPicture;

// Encodes a 4 x 4 picture as a TGA file in memory, loads it into a texture and draws it twice in
// one sprite pass on a GL device. The presented frame is then read back and compared with the
// source colours. The first draw, in opaque white, checks placement; the second, with alpha 0x80,
// checks blending over the black clear.
TEST(GlSpriteTest, PicturePixelsLandWhereTheSpritePutsThem) {
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  TestPicture picture{4, 4, {}};
  // Red rises and blue falls with i while green alternates, so the sixteen texels all differ and a
  // flipped or shifted picture fails: texel 0 is 0xFF0040F0, texel 15 is 0xFFE1FF0F.
  for (std::uint32_t i = 0; i < 16; ++i) {
    picture.argb.push_back(0xFF000000u | (i * 0x0F0000u) | (0xF0u - i * 0x0Fu) |
                           (i % 2 ? 0xFF00u : 0x4000u));
  }
  const Bytes file = EncodeTga(picture, 24, false);
  ComPtr<IDirect3DTexture8> texture;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(
                device.get(), file.data(), static_cast<UINT>(file.size()), 0, 0,
                0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_FILTER_NONE,
                D3DX_DEFAULT, 0, nullptr, nullptr, texture.out()),
            D3D_OK);
  ComPtr<ID3DXSprite> sprite;
  ASSERT_EQ(D3DXCreateSprite(device.get(), sprite.out()), D3D_OK);

  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->BeginScene();
  const D3DXVECTOR2 at{10, 20};
  const D3DXVECTOR2 halfway{100, 50};
  sprite->Begin();
  sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF);
  sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, &halfway,
               0x80FFFFFF);
  sprite->End();
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
  const std::vector<std::uint32_t> frame =
      platform::PresentationOf(*device).ReadFrame();
  // The lookup below indexes the frame unchecked, so a frame of another size has to stop the test
  // here.
  ASSERT_EQ(frame.size(), 800u * 600u);

  const auto pixel = [&](int x, int y) { return frame[y * 800 + x]; };
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 4; ++x) {
      const std::uint32_t texel = picture.argb[y * 4 + x];
      EXPECT_TRUE(ColorNear(pixel(10 + x, 20 + y), texel)) << x << "," << y;
      // Half the picture over black.
      const std::uint32_t half = (texel >> 1) & 0x7F7F7F;
      EXPECT_TRUE(ColorNear(pixel(100 + x, 50 + y), half)) << x << "," << y;
    }
  }
  // Nothing beyond the picture's edges.
  for (int x : {9, 14}) EXPECT_TRUE(ColorNear(pixel(x, 21), 0)) << x;
  // The picture covers rows 20 to 23, so 19 and 24 are its nearest neighbours; column 11 lies
  // inside it.
  for (int y : {19, 24}) EXPECT_TRUE(ColorNear(pixel(11, y), 0)) << y;
}

}  // namespace
