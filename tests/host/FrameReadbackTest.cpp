// Reading frames back while later ones are drawn, on a GL device.
#include <gtest/gtest.h>

#include <optional>

#include "platform/d3d/Device.h"
#include "support/GlTestDevice.h"

namespace {

// Clears the top `rows` of the frame to one colour and the rest to another,
// and presents it.
void PresentSplitFrame(IDirect3DDevice8& device, DWORD rows, D3DCOLOR top,
                       D3DCOLOR bottom) {
  // Viewports are in the device's 800 x 600 coordinates, whatever the size of the frame behind
  // them.
  D3DVIEWPORT8 whole{0, 0, 800, 600, 0.0f, 1.0f};
  D3DVIEWPORT8 upper{0, 0, 800, rows, 0.0f, 1.0f};
  device.BeginScene();
  device.SetViewport(&whole);
  device.Clear(0, nullptr, D3DCLEAR_TARGET, bottom, 1.0f, 0);
  // Clear without rectangles fills the viewport, so the order matters: the whole frame takes the
  // bottom colour first and the upper rows are painted over it. The other way round, the split
  // would vanish.
  device.SetViewport(&upper);
  device.Clear(0, nullptr, D3DCLEAR_TARGET, top, 1.0f, 0);
  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

// Sets the alpha byte, so that comparing with a D3DCOLOR does not depend on the alpha read back.
std::uint32_t Opaque(std::uint32_t pixel) { return pixel | 0xFF000000u; }

}  // namespace

// In the show's frame, and in a wide multisampled one whose picture lies
// between black bars, 1.8 pixels a device pixel.
TEST(FrameReadback, FramesComeOutInOrderTopRowFirstAsReadFrameSeesThem) {
  const struct {
    const char* name;
    std::optional<platform::FrameSize> size;
    unsigned samples;
    // Width of each black bar: a 4:3 picture 1080 high is 1440 wide, which leaves (1920 - 1440) /
    // 2 = 240 on either side.
    unsigned barWidth;
  } cases[] = {
      {"800 x 600", std::nullopt, 0, 0},
      {"1920 x 1080, 4 samples", platform::FrameSize{1920, 1080}, 4, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IDirect3DDevice8> device;
    ASSERT_NO_FATAL_FAILURE(
        test_support::CreateGlTestDevice(device, c.size, c.samples));
    platform::Presentation& presentation = platform::PresentationOf(*device);
    const platform::FrameSize size = presentation.frameSize();
    EXPECT_EQ(size, c.size.value_or(platform::FrameSize{800, 600}));
    const D3DCOLOR colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
    const D3DCOLOR bottom = 0xFFFFFFFF;
    std::vector<std::uint32_t> lastPlainRead;
    // Four reads are begun before the first is finished. Each frame has its own colour and its own
    // split row, 100 to 103, so a lost, repeated or swapped frame shows.
    for (int frame = 0; frame < 4; ++frame) {
      PresentSplitFrame(*device, 100 + frame, colors[frame], bottom);
      presentation.BeginReadFrame();
      // Taken while the last frame is still the current one, to compare with what its queued read
      // delivers.
      if (frame == 3) lastPlainRead = presentation.ReadFrame();
    }
    for (int frame = 0; frame < 4; ++frame) {
      std::vector<std::uint32_t> picture;
      // The pixels are copied inside the callback, row by row from row 0, so `picture` is packed
      // with the top row first.
      ASSERT_TRUE(presentation.FinishReadFrame([&](const FrameView& view) {
        ASSERT_EQ(view.width, size.width);
        ASSERT_EQ(view.height, size.height);
        for (unsigned y = 0; y < view.height; ++y) {
          for (unsigned x = 0; x < view.width; ++x) {
            picture.push_back(Opaque(view.Row(y)[x]));
          }
        }
      }));
      // The first frame row of the bottom colour.
      const unsigned edge = ((100 + frame) * size.height + 300) / 600;
      auto at = [&](unsigned x, unsigned y) {
        return picture[std::size_t{y} * size.width + x];
      };
      const unsigned middle = size.width / 2;
      // The split is scaled to frame rows and rounded to the nearest. For frame 1 at 1080 rows,
      // 101 * 1.8 = 181.8 gives an edge of 182: row 181 has the top colour and row 182 the bottom
      // one.
      EXPECT_EQ(at(middle, edge - 1), colors[frame]) << frame;
      EXPECT_EQ(at(middle, edge), bottom) << frame;
      if (c.barWidth) {
        // The columns on both sides of the border are tested: 239 and 1680 are the inner edges of
        // the bars, 240 is the first of the picture. The clears must not spill into the bars.
        EXPECT_EQ(at(c.barWidth - 1, edge - 1), 0xFF000000u) << frame;
        EXPECT_EQ(at(size.width - c.barWidth, edge), 0xFF000000u) << frame;
        EXPECT_EQ(at(c.barWidth, edge), bottom) << frame;
      }
      if (frame == 3) {
        // Alpha was forced in `picture` but not in the plain read, so ReadFrame has to give opaque
        // pixels as well.
        EXPECT_EQ(picture, lastPlainRead);
      }
    }
    // Each begun read can be finished once; with all four used up, the call reports that there is
    // nothing left.
    EXPECT_FALSE(presentation.FinishReadFrame([](const FrameView&) {}));
  }
}

TEST(FrameReadback, DeviceWithoutPixelsLendsBlackFrames) {
  ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  platform::Presentation& presentation = platform::PresentationOf(*device);
  presentation.BeginReadFrame();
  // Starts false, so the test passes only if the callback really ran.
  bool black = false;
  EXPECT_TRUE(presentation.FinishReadFrame([&](const FrameView& view) {
    black = view.Row(0)[0] == 0 && view.Row(599)[799] == 0;
  }));
  EXPECT_TRUE(black);
  EXPECT_FALSE(presentation.FinishReadFrame([](const FrameView&) {}));
}
