// Shared set-up of the GL device tests.
#include "GlDeviceFixture.h"

#include <cstring>

#include "platform/gl/HiddenDevice.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

// Gives the GL device tests a hidden window, a new device for each test, and helpers to fill
// textures, draw rectangles and read frames. TestWindow changes the settings before asking for the
// window, and SetUp calls it before making the device. Tests then set state, draw and pass the
// frame from presentAndRead to PixelAt.
HWND TestWindow() {
  platform::CurrentSettings().headless = true;
  platform::CurrentSettings().vsync = false;
  return HiddenDeviceWindow();
}

void GlDeviceTest::SetUp() {
  ASSERT_NE(TestWindow(), nullptr);
  d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
  ASSERT_TRUE(d3d);
  device.reset(CreateHiddenWindowDevice());
  ASSERT_TRUE(device);
}

ComPtr<IDirect3DTexture8> GlDeviceTest::makeTexture(
    UINT width, UINT height, const std::vector<DWORD>& pixels,
    D3DFORMAT format) {
  ComPtr<IDirect3DTexture8> texture;
  EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED,
                                  texture.out()),
            D3D_OK);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (UINT row = 0; row < height; ++row) {
    // Rows in the texture lie Pitch bytes apart, which may exceed width * 4. Only formats of four
    // bytes a pixel fit this copy.
    std::memcpy(static_cast<BYTE*>(locked.pBits) + row * locked.Pitch,
                pixels.data() + row * width, width * 4);
  }
  texture->UnlockRect(0);
  return texture;
}

void GlDeviceTest::drawScreenRect(float x, float y, float width, float height,
                                  D3DCOLOR color, float z) {
  // Direct3D 8 puts pixel centres at whole coordinates: x = 10 with width 4 spans 9.5 to 13.5 and
  // covers pixels 10 to 13.
  const float left = x - 0.5f, top = y - 0.5f;
  const float right = left + width, bottom = top + height;
  const ScreenVertex quad[4] = {{left, top, z, 1.0f, color, 0.0f, 0.0f},
                                {right, top, z, 1.0f, color, 1.0f, 0.0f},
                                {left, bottom, z, 1.0f, color, 0.0f, 1.0f},
                                {right, bottom, z, 1.0f, color, 1.0f, 1.0f}};
  device->SetVertexShader(kScreenVertexFormat);
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad,
                                    sizeof(ScreenVertex)),
            D3D_OK);
}

std::vector<std::uint32_t> GlDeviceTest::presentAndRead() {
  device->Present(nullptr, nullptr, nullptr, nullptr);
  return platform::PresentationOf(*device).ReadFrame();
}

std::uint32_t PixelAt(const std::vector<std::uint32_t>& frame, int x, int y) {
  return frame.at(static_cast<std::size_t>(y) * kFrameWidth + x);
}
