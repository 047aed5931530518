// Reading frames back while later ones are drawn, on a GL device.
#include <gtest/gtest.h>

#include "platform/d3d/Device.h"
#include "support/GlTestDevice.h"

namespace {

// Clears the top `rows` of the frame to one colour and the rest to another,
// and presents it.
void PresentSplitFrame(IDirect3DDevice8& device, DWORD rows, D3DCOLOR top,
                       D3DCOLOR bottom) {
  D3DVIEWPORT8 whole{0, 0, 800, 600, 0.0f, 1.0f};
  D3DVIEWPORT8 upper{0, 0, 800, rows, 0.0f, 1.0f};
  device.BeginScene();
  device.SetViewport(&whole);
  device.Clear(0, nullptr, D3DCLEAR_TARGET, bottom, 1.0f, 0);
  device.SetViewport(&upper);
  device.Clear(0, nullptr, D3DCLEAR_TARGET, top, 1.0f, 0);
  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

std::uint32_t Opaque(std::uint32_t pixel) { return pixel | 0xFF000000u; }

}  // namespace

TEST(FrameReadback, FramesComeOutInOrderTopRowFirstAsReadFrameSeesThem) {
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  const D3DCOLOR colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
  std::vector<std::uint32_t> lastPlainRead;
  for (int frame = 0; frame < 4; ++frame) {
    PresentSplitFrame(*device, 100 + frame, colors[frame], 0xFF000000);
    device->BeginReadFrame();
    if (frame == 3) lastPlainRead = device->ReadFrame();
  }
  for (int frame = 0; frame < 4; ++frame) {
    std::vector<std::uint32_t> picture;
    ASSERT_TRUE(device->FinishReadFrame([&](const FrameView& view) {
      for (unsigned y = 0; y < kFrameHeight; ++y) {
        for (unsigned x = 0; x < kFrameWidth; ++x) {
          picture.push_back(Opaque(view.Row(y)[x]));
        }
      }
    }));
    const unsigned rows = 100 + frame;
    EXPECT_EQ(picture[(rows - 1) * kFrameWidth + 5], colors[frame]) << frame;
    EXPECT_EQ(picture[rows * kFrameWidth + 5], 0xFF000000u) << frame;
    if (frame == 3) {
      EXPECT_EQ(picture, lastPlainRead);
    }
  }
  EXPECT_FALSE(device->FinishReadFrame([](const FrameView&) {}));
}

TEST(FrameReadback, DeviceWithoutPixelsLendsBlackFrames) {
  ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  device->BeginReadFrame();
  bool black = false;
  EXPECT_TRUE(device->FinishReadFrame([&](const FrameView& view) {
    black = view.Row(0)[0] == 0 && view.Row(599)[799] == 0;
  }));
  EXPECT_TRUE(black);
  EXPECT_FALSE(device->FinishReadFrame([](const FrameView&) {}));
}
