// What every backend shares beside its drawing: the frame-size decision,
// the back buffer's description, the overlay's place, and hidden frames as
// the device front end keeps them from the backend.
#include "platform/d3d/Presentation.h"

#include <gtest/gtest.h>

#include "platform/d3d/Device.h"
#include "support/RecordingBackend.h"

namespace {

using platform::FrameRequest;
using platform::FrameSize;
using platform::OutputFacts;

TEST(Presentation, FrameSizeIsAskedOrTheOutputsOnAGraphicsCard) {
  // A size that was asked for wins as it is, even when it is not 4:3. Otherwise the frame is 4k x
  // 3k with k the smaller of width / 4 and height / 3, rounded down: 1920x1080 gives min(480, 360)
  // = 360, so 1440x1080. An output of 3x2 gives k = 0 and falls back to 800x600, but still follows
  // the output. With the output's third field true, the size is 800x600 and does not follow.
  const struct {
    std::optional<FrameSize> asked;
    OutputFacts output;
    FrameSize expected;
    bool follows;
  } cases[] = {
      {std::nullopt, {1920, 1080, false}, {1440, 1080}, true},
      {std::nullopt, {800, 600, false}, {800, 600}, true},
      // Exactly 4:3, 4k x 3k, where the largest 4:3 area is not.
      {std::nullopt, {1001, 751, false}, {1000, 750}, true},
      {std::nullopt, {1366, 768, false}, {1024, 768}, true},
      {std::nullopt, {1280, 1024, false}, {1280, 960}, true},
      {std::nullopt, {1000, 1001, false}, {1000, 750}, true},
      {std::nullopt, {1920, 1080, true}, {800, 600}, false},
      {std::nullopt, {1001, 751, true}, {800, 600}, false},
      {std::nullopt, {0, 0, false}, {800, 600}, true},
      {std::nullopt, {3, 2, false}, {800, 600}, true},
      {FrameSize{1600, 1200}, {800, 600, true}, {1600, 1200}, false},
      {FrameSize{1920, 1080}, {1024, 768, false}, {1920, 1080}, false},
  };
  for (const auto& c : cases) {
    const FrameRequest request{c.asked, 4};
    EXPECT_EQ(platform::ChooseFrameSize(request, c.output), c.expected)
        << c.output.drawableWidth << "x" << c.output.drawableHeight;
    EXPECT_EQ(platform::FramesFollowOutput(request, c.output), c.follows)
        << c.output.drawableWidth << "x" << c.output.drawableHeight;
  }
}

TEST(Presentation, TheBackBufferCarriesTheRequest) {
  // The present parameters are the only carrier between the two calls, so a missing size and the
  // sample count must both survive the trip. The requests cover neither set, both set, and samples
  // alone.
  for (const FrameRequest& request :
       {FrameRequest{}, FrameRequest{FrameSize{1920, 1080}, 8},
        FrameRequest{std::nullopt, 4}}) {
    D3DPRESENT_PARAMETERS parameters{};
    platform::DescribeBackBuffer(request, parameters);
    const FrameRequest read = platform::RequestOf(parameters);
    EXPECT_EQ(read.size, request.size);
    EXPECT_EQ(read.samples, request.samples);
  }
  // The height stays 0 from the initialiser. A size counts as asked for only when both sides are
  // given.
  D3DPRESENT_PARAMETERS oneSide{};
  oneSide.BackBufferWidth = 800;
  EXPECT_FALSE(platform::RequestOf(oneSide).size) << "0 is the output's";
}

TEST(Presentation, OverlayKeepsItsCornerAndGrowsByWholePixels) {
  // The scale is the drawable height divided by 500, rounded down but at least 1, and applies to
  // margin and picture alike. 1080 / 500 gives 2, so the margin is 32 and the picture 432x140; 200
  // / 500 gives 0 and is raised to 1. An empty picture or drawable gives an empty area.
  const platform::OverlayPlace place{.margin = 16, .rowsPerPixel = 500};
  const struct {
    int pictureWidth, pictureHeight, drawableWidth, drawableHeight;
    platform::PixelArea expected;
  } cases[] = {
      {216, 70, 800, 600, {16, 16, 216, 70}},
      {216, 70, 1920, 1080, {32, 32, 432, 140}},
      {216, 70, 3840, 2160, {64, 64, 864, 280}},
      {216, 70, 320, 200, {16, 16, 216, 70}},
      {0, 0, 800, 600, {}},
      {216, 70, 0, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::OverlayArea(place, c.pictureWidth, c.pictureHeight,
                                    c.drawableWidth, c.drawableHeight),
              c.expected)
        << c.drawableWidth << "x" << c.drawableHeight;
  }
}

// Hidden frames reach the backend with nothing, yet the device keeps its
// state and still refuses a bad draw; shown again, everything reaches it.
TEST(Presentation, HiddenFramesDrawNothingButKeepCheckingDraws) {
  test_support::RecordingDevice device;
  test_support::RecordingBackend& recorder = test_support::Recorder(*device);
  platform::PresentationOf(*device).HideFrames(true);
  // Four vertices of four floats, which matches the 16-byte stride and the position-only format
  // selected next.
  const float quad[4][4] = {};
  device->SetVertexShader(D3DFVF_XYZRHW);
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  // Hiding does not change the result of a draw: a valid one still reports success and a bad one
  // still fails, so callers need not know that frames are hidden.
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 16), D3D_OK);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1),
            D3DERR_INVALIDCALL)
      << "no buffers bound";
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(recorder.clears().empty());
  EXPECT_TRUE(recorder.draws().empty());
  EXPECT_EQ(recorder.presents(), 0u);
  // Scenes are the one thing still passed on, which keeps begin and end paired when hiding is
  // switched.
  EXPECT_EQ(recorder.scenesBegun(), 1u) << "scenes still pair";
  DWORD zEnable = 0;
  device->GetRenderState(D3DRS_ZENABLE, &zEnable);
  EXPECT_EQ(zEnable, DWORD{D3DZB_FALSE});

  platform::PresentationOf(*device).HideFrames(false);
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  // The format selected while frames were hidden is still in force, so this draw works without
  // selecting it again.
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 16);
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(recorder.clears().size(), 1u);
  EXPECT_EQ(recorder.draws().size(), 1u);
  // Presents are not reset by a new scene, so a count of 1 also confirms that the hidden Present
  // never arrived.
  EXPECT_EQ(recorder.presents(), 1u);
}

}  // namespace
