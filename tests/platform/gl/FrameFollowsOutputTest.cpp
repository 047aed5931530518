// A frame drawn at the output's own size follows the output when it changes
// (a window resized, or switched to full screen), keeping its picture; a
// frame being read back keeps its size. Its picture is exactly 4:3 and
// shown pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlDeviceFixture.h"
#include "platform/d3d/Device.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlBackend.h"
#include "platform/win/GraphicsOutput.h"

namespace {

// What a window showed at a swap: its pixels as 0xFFRRGGBB, rows from the
// bottom as GL counts them.
struct Shown {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// The test window's surface, seen, with whatever drawable size the test
// gives it; it keeps what the window shows at each swap (as much of it as the
// real window has).
class SizedSurface final : public platform::GlSurface {
 public:
  explicit SizedSurface(std::unique_ptr<platform::GlSurface> real)
      : real_(std::move(real)) {}
  void MakeCurrent() override { real_->MakeCurrent(); }
  void Swap() override {
    int realWidth = 0, realHeight = 0;
    real_->DrawableSize(realWidth, realHeight);
    shown_.width = std::min(width_, realWidth);
    shown_.height = std::min(height_, realHeight);
    shown_.pixels.resize(static_cast<std::size_t>(shown_.width) *
                         shown_.height);
    // Present leaves the window's framebuffer bound.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, shown_.width, shown_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 shown_.pixels.data());
    for (std::uint32_t& pixel : shown_.pixels) {
      pixel = SwapRedAndBlue(pixel) | 0xFF000000u;
    }
    real_->Swap();
  }
  void DrawableSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  bool Visible() const override { return true; }

  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  const Shown& shown() const { return shown_; }

 private:
  std::unique_ptr<platform::GlSurface> real_;
  Shown shown_;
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
  GlBackend::FrameOptions options;
  options.samples = samples;
  options.followsOutput = true;
  device.reset(new IDirect3DDevice8(std::make_unique<GlBackend>(
      context, std::move(frame), std::move(programs), std::move(options))));
}

TEST(FrameFollowsOutput, NewSizeAfterThePresentWithThePictureKept) {
  for (int samples : {0, 4}) {
    SCOPED_TRACE(samples);
    SizedSurface* output = nullptr;
    ComPtr<IDirect3DDevice8> device;
    ASSERT_NO_FATAL_FAILURE(MakeFollowingDevice(samples, output, device));
    platform::Presentation& presentation = platform::PresentationOf(*device);
    PresentCleared(*device, 0xFFFF0000);
    EXPECT_EQ(presentation.frameSize(), (platform::FrameSize{800, 600}));

    // Full screen on a 16:9 display: the 4:3 picture in its middle.
    output->Resize(1920, 1080);
    PresentCleared(*device, 0xFF00FF00);
    EXPECT_EQ(presentation.frameSize(), (platform::FrameSize{1440, 1080}));
    const std::vector<std::uint32_t> kept = presentation.ReadFrame();
    ASSERT_EQ(kept.size(), std::size_t{1440} * 1080);
    EXPECT_EQ(kept[0], 0xFF00FF00u);
    EXPECT_EQ(kept.back(), 0xFF00FF00u);

    // Frames being read back keep their size.
    presentation.BeginReadFrame();
    output->Resize(1024, 768);
    PresentCleared(*device, 0xFF0000FF);
    EXPECT_EQ(presentation.frameSize(), (platform::FrameSize{1440, 1080}));
    EXPECT_TRUE(presentation.FinishReadFrame([](const FrameView& view) {
      EXPECT_EQ(view.width, 1440u);
      EXPECT_EQ(view.Row(0)[0] & 0xFFFFFFu, 0x00FF00u);
    }));
  }
}

// Blue, with red stripes 3 device pixels wide every 8 and green bands 3
// rows high every 8: edges every few pixels across and down, which any
// scaling on the way to the window would blend.
void PresentStripes(IDirect3DDevice8& device) {
  device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  for (DWORD at = 0; at + 3 <= kFrameWidth; at += 8) {
    const D3DVIEWPORT8 column{at, 0, 3, kFrameHeight, 0.0f, 1.0f};
    device.SetViewport(&column);
    device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    if (at + 3 > kFrameHeight) continue;
    const D3DVIEWPORT8 row{0, at, kFrameWidth, 3, 0.0f, 1.0f};
    device.SetViewport(&row);
    device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  }
  const D3DVIEWPORT8 whole{0, 0, kFrameWidth, kFrameHeight, 0.0f, 1.0f};
  device.SetViewport(&whole);
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

// The window shows the frame's exact 4:3 picture unscaled in its middle and
// black around it: a 1001 x 751 window a 1000 x 750 picture, not one
// stretched to 1001 pixels across. (The part of the window the real test
// window has is checked.)
TEST(FrameFollowsOutput, ThePictureIsExactlyFourToThreeAndShownPixelForPixel) {
  const struct {
    int width, height;
    GlRect picture;  // in the window, from the bottom left
  } cases[] = {
      {1001, 751, {0, 0, 1000, 750}},
      {1003, 754, {1, 2, 1000, 750}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {641, 800, {0, 160, 640, 480}},
  };
  for (int samples : {0, 4}) {
    SizedSurface* output = nullptr;
    ComPtr<IDirect3DDevice8> device;
    ASSERT_NO_FATAL_FAILURE(MakeFollowingDevice(samples, output, device));
    platform::Presentation& presentation = platform::PresentationOf(*device);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", "
                                      << samples << " samples");
      output->Resize(c.width, c.height);
      PresentCleared(*device, 0xFF000000);  // the frame follows
      ASSERT_EQ(presentation.frameSize(),
                (platform::FrameSize{static_cast<unsigned>(c.picture.width),
                                     static_cast<unsigned>(c.picture.height)}));
      PresentStripes(*device);
      const std::vector<std::uint32_t> frame = presentation.ReadFrame();
      const Shown& shown = output->shown();
      ASSERT_GT(shown.width, c.picture.x);
      int wrong = 0;
      for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
          const int frameX = x - c.picture.x;
          const int frameRow = c.picture.height - 1 - (y - c.picture.y);
          const bool inside = frameX >= 0 && frameX < c.picture.width &&
                              frameRow >= 0 && frameRow < c.picture.height;
          const std::uint32_t expected =
              inside
                  ? frame[static_cast<std::size_t>(frameRow) * c.picture.width +
                          frameX]
                  : 0xFF000000u;
          wrong += shown.at(x, y) != expected ? 1 : 0;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
