// A multisampled frame that GL cannot complete gives way to one with fewer
// samples, then to a plain one, instead of failing device creation; the
// frames have as many samples as the driver offers, and the device reports
// why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlDeviceFixture.h"
#include "GlTestDevice.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlFrame.h"
#include "platform/win/GraphicsOutput.h"

namespace {

// Frames are made by GL, but only with at most `completes` samples per pixel
// (-1: none at all); the counts asked for are kept in `tried`.
TEST(MultisampleFallback, FewerSamplesThenNone) {
  std::string error;
  auto surface = platform::CreateGlSurface(TestWindow(), false, error);
  ASSERT_TRUE(surface) << error;
  GlContext context(std::move(surface));
  const struct {
    int asked;
    int completes;
    std::vector<int> tried;
    int made;  // -1: no frame
  } cases[] = {
      {4, 4, {4}, 4},          {8, 4, {8, 4}, 4},      {8, 2, {8, 4, 2}, 2},
      {8, 0, {8, 4, 2, 0}, 0}, {6, 2, {6, 3, 0}, 0},   {0, 0, {0}, 0},
      {1, 0, {0}, 0},          {4, -1, {4, 2, 0}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked << " samples asked, at most "
                                    << c.completes << " completed");
    std::vector<int> tried;
    int samples = c.asked;
    auto frame = MakeFrameWithFewerSamples(samples, [&](int perPixel) {
      tried.push_back(perPixel);
      return perPixel <= c.completes
                 ? GlFrame::MakeComplete(context, {64, 48}, perPixel)
                 : nullptr;
    });
    EXPECT_EQ(tried, c.tried);
    if (c.made < 0) {
      EXPECT_FALSE(frame);
      continue;
    }
    ASSERT_TRUE(frame);
    EXPECT_EQ(samples, c.made);
    EXPECT_EQ(frame->Read().size(), std::size_t{64} * 48);
  }
}

// More samples than the driver offers: the device is made with the most it
// offers and says so in its report, printing nothing itself.
TEST(MultisampleFallback, MoreSamplesThanTheDriverOffersIsReported) {
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  const auto most = static_cast<unsigned>(GlInteger(GL_MAX_SAMPLES));
  testing::internal::CaptureStderr();
  ASSERT_NO_FATAL_FAILURE(
      test_support::CreateGlTestDevice(device, std::nullopt, most * 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const platform::FrameReport frame = platform::PresentationOf(*device).frame();
  EXPECT_EQ(frame.askedSamples, most * 2);
  EXPECT_EQ(frame.samples, most);
  EXPECT_EQ(frame.fewerSamples, "the driver offers at most " +
                                    std::to_string(most) +
                                    " samples per pixel");
}

}  // namespace
