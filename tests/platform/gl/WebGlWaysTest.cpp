// The ways the backend takes where WebGL2 lacks a call (copies instead of
// mapped buffers, RGBA pixels put in order by hand, opaque texels instead
// of a swizzle, textures read through a framebuffer), taken here on OpenGL:
// they must draw and read back what the usual ways do.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GlDeviceFixture.h"
#include "platform/d3d/Presentation.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/HiddenDevice.h"

namespace {

struct Drawn {
  std::vector<std::uint32_t> frame;      // read at once
  std::vector<std::uint32_t> readLater;  // read asynchronously
  std::vector<DWORD> texture;            // the texture's level read back
};

// Over red, a texture without alpha (its stored alpha 0, which must not
// count) blended by alpha and a coloured quad, from caller memory.
Drawn DrawWith(const GlCapabilities& offered) {
  ScopedGlOffers ways(offered);
  Drawn drawn;
  ComPtr<IDirect3DDevice8> device(CreateHiddenWindowDevice());
  EXPECT_TRUE(device);
  if (!device) return drawn;
  ComPtr<IDirect3DTexture8> texture;
  EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED,
                                  texture.out()),
            D3D_OK);
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  const DWORD texels[] = {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0};
  std::memcpy(locked.pBits, texels, sizeof texels);
  texture->UnlockRect(0);

  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetVertexShader(kScreenVertexFormat);
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  const auto quad = [&](float x, float y, float side, D3DCOLOR color) {
    const ScreenVertex corners[] = {
        {x, y, 0, 1, color, 0, 0},
        {x + side, y, 0, 1, color, 1, 0},
        {x, y + side, 0, 1, color, 0, 1},
        {x + side, y + side, 0, 1, color, 1, 1},
    };
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners,
                            sizeof(ScreenVertex));
  };
  device->SetTexture(0, texture.get());
  quad(100, 100, 200, 0xFFFFFFFF);
  device->SetTexture(0, nullptr);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  quad(400, 300, 100, 0x8000FF00);
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);

  platform::Presentation& presentation = platform::PresentationOf(*device);
  drawn.frame = presentation.ReadFrame();
  presentation.BeginReadFrame();
  EXPECT_TRUE(presentation.FinishReadFrame([&](const FrameView& view) {
    for (unsigned y = 0; y < view.height; ++y) {
      const std::uint32_t* row = view.Row(y);
      drawn.readLater.insert(drawn.readLater.end(), row, row + view.width);
    }
  }));
  // Locking a level GL holds reads it back; the colours come back as stored.
  texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  const auto* read = static_cast<const DWORD*>(locked.pBits);
  for (int i = 0; i < 4; ++i) drawn.texture.push_back(read[i] & 0xFFFFFF);
  texture->UnlockRect(0);
  return drawn;
}

TEST(WebGlWays, DrawAndReadBackAsTheUsualWaysDo) {
  ASSERT_NE(TestWindow(), nullptr);
  const Drawn usual = DrawWith(GlCapabilities{});
  const Drawn web =
      DrawWith(GlCapabilities{false, false, false, false, false, false, false});
  ASSERT_EQ(usual.frame.size(), std::size_t{800} * 600);
  EXPECT_EQ(PixelAt(usual.frame, 101, 101), 0xFF102030u) << "opaque texel";
  EXPECT_EQ(PixelAt(usual.frame, 10, 10), 0xFFFF0000u);
  EXPECT_TRUE(web.frame == usual.frame);
  for (const Drawn* drawn : {&usual, &web}) {
    ASSERT_EQ(drawn->readLater.size(), drawn->frame.size());
    for (std::size_t i = 0; i < drawn->frame.size(); ++i) {
      ASSERT_EQ(drawn->readLater[i] | 0xFF000000u, drawn->frame[i]) << i;
    }
  }
  EXPECT_EQ(usual.texture,
            (std::vector<DWORD>{0x102030, 0x405060, 0x708090, 0xA0B0C0}));
  EXPECT_EQ(web.texture, usual.texture);
}

}  // namespace
