// A frame drawn at the output's own size follows the output when it changes
// (a window resized, or switched to full screen), keeping its picture; a
// frame being read back keeps its size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlDeviceFixture.h"
#include "platform/d3d/Device.h"
#include "platform/gl/GlBackend.h"
#include "platform/win/GraphicsOutput.h"

namespace {

// The test window's surface, seen, with whatever drawable size the test
// gives it.
class SizedSurface final : public platform::GlSurface {
 public:
  explicit SizedSurface(std::unique_ptr<platform::GlSurface> real)
      : real_(std::move(real)) {}
  void MakeCurrent() override { real_->MakeCurrent(); }
  void Swap() override { real_->Swap(); }
  void DrawableSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  bool Visible() const override { return true; }

  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::unique_ptr<platform::GlSurface> real_;
  int width_ = 800;
  int height_ = 600;
};

void PresentCleared(IDirect3DDevice8& device, D3DCOLOR color) {
  device.Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

// A device on the test window whose output is `output`, drawing frames that
// follow it with `samples` per pixel.
void MakeFollowingDevice(int samples, SizedSurface*& output,
                         ComPtr<IDirect3DDevice8>& device) {
  std::string error;
  auto real = platform::CreateGlSurface(TestWindow(), false, error);
  ASSERT_TRUE(real) << error;
  auto surface = std::make_unique<SizedSurface>(std::move(real));
  output = surface.get();
  auto context = std::make_shared<GlContext>(std::move(surface));
  auto frame = std::make_unique<GlFrame>(
      *context, platform::FrameSize{800, 600}, samples);
  auto programs = PipelinePrograms::Create(error);
  ASSERT_TRUE(programs) << error;
  device.reset(new IDirect3DDevice8(std::make_unique<GlBackend>(
      context, std::move(frame), std::move(programs),
      GlBackend::FrameOptions{.samples = samples,
                              .followsOutput = true,
                              .verbose = false,
                              .renderer = {}})));
}

TEST(FrameFollowsOutput, NewSizeAfterThePresentWithThePictureKept) {
  for (int samples : {0, 4}) {
    SCOPED_TRACE(samples);
    SizedSurface* output = nullptr;
    ComPtr<IDirect3DDevice8> device;
    ASSERT_NO_FATAL_FAILURE(MakeFollowingDevice(samples, output, device));
    PresentCleared(*device, 0xFFFF0000);
    EXPECT_EQ(device->frameSize(), (platform::FrameSize{800, 600}));

    // Full screen on a 16:9 display: the 4:3 picture in its middle.
    output->Resize(1920, 1080);
    PresentCleared(*device, 0xFF00FF00);
    EXPECT_EQ(device->frameSize(), (platform::FrameSize{1440, 1080}));
    const std::vector<std::uint32_t> kept = device->ReadFrame();
    ASSERT_EQ(kept.size(), std::size_t{1440} * 1080);
    EXPECT_EQ(kept[0], 0xFF00FF00u);
    EXPECT_EQ(kept.back(), 0xFF00FF00u);

    // Frames being read back keep their size.
    device->BeginReadFrame();
    output->Resize(1024, 768);
    PresentCleared(*device, 0xFF0000FF);
    EXPECT_EQ(device->frameSize(), (platform::FrameSize{1440, 1080}));
    EXPECT_TRUE(device->FinishReadFrame([](const FrameView& view) {
      EXPECT_EQ(view.width, 1440u);
      EXPECT_EQ(view.Row(0)[0] & 0xFFFFFFu, 0x00FF00u);
    }));
  }
}

}  // namespace
