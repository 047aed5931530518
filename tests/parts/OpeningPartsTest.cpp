// The opening and the zoom echo, drawn through a null device: which pictures
// each frame draws, where, how large and how faint.
#include <gtest/gtest.h>

#include <cmath>

#include "ShowFixture.h"
#include "parts/IntroPart.h"
#include "parts/ZoomEchoPart.h"

using test_support::NullDevice;
using test_support::ScratchData;
using test_support::SpriteDraw;
using test_support::SpriteDraws;

namespace {

// Each picture is one colour, so a draw tells which picture it was.
constexpr std::uint32_t kBase = 0xFF101010, kBlack = 0xFF000000,
                        kNext = 0xFF202020, kWhite = 0xFFFFFFFF,
                        kLogo1 = 0xFF0000A1, kLogo2 = 0xFF0000A2,
                        kLogo3 = 0xFF0000A3, kLogo4 = 0xFF0000A4;

// Gives each test a fresh device and a fresh set of scratch pictures. The parts' Load gets only
// the device, so the pictures have to exist under these names before a test body loads a part.
class OpeningPartsTest : public testing::Test {
 protected:
  OpeningPartsTest() : data_("opening") {
    data_.AddPicture("loadscreen.jpg", 80, 60, kBase);
    data_.AddPicture("black.jpg", 80, 60, kBlack);
    data_.AddPicture("back002.jpg", 80, 60, kNext);
    data_.AddPicture("white.jpg", 80, 60, kWhite);
    data_.AddPicture("prenk.tga", 16, 16, kLogo1);
    data_.AddPicture("dosvel.tga", 16, 16, kLogo2);
    data_.AddPicture("murt.tga", 16, 16, kLogo3);
    data_.AddPicture("kalvo.tga", 16, 16, kLogo4);
  }

  // Draws one frame at the given clock and returns only that frame's sprites, in drawing order.
  // The part keeps its own state from one call to the next, so the order of the clocks passed in
  // matters.
  template <class Part>
  std::vector<SpriteDraw> Frame(Part& part, int clock) {
    device_->BeginScene();
    part.Render(clock);
    device_->EndScene();
    return SpriteDraws(*device_);
  }

  ScratchData data_;
  NullDevice device_;
};

unsigned Alpha(const SpriteDraw& draw) { return draw.color >> 24; }

// First draw of the picture, or null when the frame left it out. The pointer goes into `draws`, so
// with a temporary vector it must be used within the same full expression.
const SpriteDraw* Find(const std::vector<SpriteDraw>& draws,
                       std::uint32_t picture) {
  for (const auto& draw : draws) {
    if (draw.picture == picture) return &draw;
  }
  return nullptr;
}

}  // namespace

TEST_F(OpeningPartsTest, IntroLogoSequences) {
  IntroPart intro;
  intro.Load(device_.get());
  ASSERT_TRUE(intro.IsLoaded());
  struct Case {
    int t;
    std::uint32_t logo;  // 0: no logo drawn
    float scale;
    float x, y;
    unsigned alpha;
  };
  // The first run shrinks: n = 878 - t gives scale n/32 and alpha 2n, so 751 gives 127/32 and 254.
  // The later runs grow from 1050, 1250 and 1350: n = t - start gives scale n/32 and alpha 256 -
  // 2n, so 1100 gives 50/32 and 156. The left edge is 400 - 128 * scale, here 400 - 200 = 200.
  const Case cases[] = {
      {750, 0, 0, 0, 0, 0},
      {751, kLogo1, 127 / 32.0f, -108, -208, 254},
      {877, kLogo1, 1 / 32.0f, 396, 296, 2},
      {878, 0, 0, 0, 0, 0},
      {1100, kLogo2, 50 / 32.0f, 200, 100, 156},
      {1300, kLogo4, 50 / 32.0f, 200, 100, 156},
      {1477, kLogo1, 127 / 32.0f, -108, -208, 2},
  };
  for (const Case& c : cases) {
    const auto draws = Frame(intro, c.t);
    ASSERT_GE(draws.size(), 3u) << c.t;
    EXPECT_EQ(draws[0].picture, kBase);
    EXPECT_EQ(draws[1].picture, kBlack);
    EXPECT_EQ(draws[2].picture, kNext);
    if (c.logo == 0) {
      EXPECT_EQ(draws.size(), 3u) << c.t;
      continue;
    }
    ASSERT_EQ(draws.size(), 4u) << c.t;
    const SpriteDraw& logo = draws[3];
    EXPECT_EQ(logo.picture, c.logo) << c.t;
    EXPECT_FLOAT_EQ(logo.scaleX, c.scale) << c.t;
    EXPECT_FLOAT_EQ(logo.scaleY, c.scale) << c.t;
    EXPECT_FLOAT_EQ(logo.left, c.x) << c.t;
    EXPECT_FLOAT_EQ(logo.top, c.y) << c.t;
    EXPECT_EQ(Alpha(logo), c.alpha) << c.t;
    // The logo's centre stays on the screen centre.
    EXPECT_NEAR(logo.left + 128 * c.scale, 400, 1e-3) << c.t;
  }
}

// At 1160 the second logo is 110 units into its run and the third, starting at 1150, is 10 units
// in: alphas 256 - 220 = 36 and 256 - 20 = 236.
TEST_F(OpeningPartsTest, IntroOverlappingLogosDrawLaterOverEarlier) {
  IntroPart intro;
  intro.Load(device_.get());
  const auto draws = Frame(intro, 1160);
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[3].picture, kLogo2);
  EXPECT_FLOAT_EQ(draws[3].scaleX, 110 / 32.0f);
  EXPECT_EQ(Alpha(draws[3]), 36u);
  EXPECT_EQ(draws[4].picture, kLogo3);
  EXPECT_FLOAT_EQ(draws[4].scaleX, 10 / 32.0f);
  EXPECT_EQ(Alpha(draws[4]), 236u);
}

TEST_F(OpeningPartsTest, IntroFadesFlashAndVeil) {
  IntroPart intro;
  intro.Load(device_.get());
  auto draws = Frame(intro, 0);
  EXPECT_EQ(Alpha(*Find(draws, kBlack)), 255u);
  EXPECT_EQ(Alpha(*Find(draws, kNext)), 0u);
  EXPECT_EQ(Alpha(*Find(Frame(intro, 128), kBlack)), 127u);
  // The last frame before 255 leaves its alpha as a veil for the rest.
  Frame(intro, 250);
  // The 5 is 255 - 250, held over from the frame drawn just before. Without that frame the veil
  // would keep the 127 of clock 128.
  EXPECT_EQ(Alpha(*Find(Frame(intro, 300), kBlack)), 5u);
  EXPECT_EQ(Alpha(*Find(Frame(intro, 1999), kBlack)), 5u);

  draws = Frame(intro, 1501);
  ASSERT_NE(Find(draws, kWhite), nullptr);
  EXPECT_EQ(Alpha(*Find(draws, kWhite)), 127u);
  // Both ends are exclusive: nothing white is drawn at 1500 itself, nor at 1628, which is 127
  // units after the alpha of 127.
  EXPECT_EQ(Find(Frame(intro, 1500), kWhite), nullptr);
  EXPECT_EQ(Find(Frame(intro, 1628), kWhite), nullptr);

  EXPECT_EQ(Alpha(*Find(Frame(intro, 2005), kNext)), 5u);
  // The alpha counts up from 2000 and wraps at 256: 300 - 256 = 44.
  EXPECT_EQ(Alpha(*Find(Frame(intro, 2300), kNext)), 44u);
}

TEST_F(OpeningPartsTest, ZoomEchoLayersPulseAroundTheCentre) {
  ZoomEchoPart echo;
  echo.Load(device_.get());
  const auto draws = Frame(echo, 2001);
  ASSERT_EQ(draws.size(), 18u);
  EXPECT_EQ(draws.front().picture, kBlack);
  EXPECT_EQ(draws.back().picture, kBase) << "the opening picture on top";
  EXPECT_EQ(Alpha(draws.back()), 255u);

  // Layers from phases 0 and 0: s = sin(0.7 b + 0.3 a) * 0.7 + 2.
  float a = 0, b = 0;
  // Layers are drawn from faint-growing alphas 64 down to 4, each one step further in phase. Layer
  // 1 has a = 0.03 and b = 0.05, so s = sin(0.044) * 0.7 + 2, about 2.0308.
  for (int layer = 0; layer < 16; ++layer) {
    const SpriteDraw& draw = draws[1 + layer];
    const double s = std::sin(0.7 * b + 0.3 * a) * 0.7 + 2.0;
    EXPECT_EQ(draw.picture, kNext);
    EXPECT_EQ(Alpha(draw), static_cast<unsigned>(64 - 4 * layer));
    EXPECT_NEAR(draw.scaleX, s, 1e-5) << layer;
    EXPECT_NEAR(draw.left, (800 - 800 * s) / 2, 1e-3) << layer;
    EXPECT_NEAR(draw.top, (600 - 600 * s) / 2, 1e-3) << layer;
    // Rounded to float after every step, so the expected phases accumulate in single precision
    // instead of being computed as layer * 0.03.
    a = static_cast<float>(a + 0.03);
    b = static_cast<float>(b + 0.05);
  }
  EXPECT_FLOAT_EQ(draws[1].scaleX, 2.0f);
  EXPECT_NEAR(draws[2].scaleX, 2.0308, 1e-4);
  // The first frame advances the phases by the whole clock.
  EXPECT_NEAR(echo.phaseA(), 4.002, 1e-4);
  // The rates are 0.002 and 0.004 per clock unit, times 2001. The layers above still matched phase
  // 0, so the advance comes after they are drawn.
  EXPECT_NEAR(echo.phaseB(), 8.004, 1e-4);
}

TEST_F(OpeningPartsTest, ZoomEchoFadesTheOpeningPictureOut) {
  ZoomEchoPart echo;
  echo.Load(device_.get());
  Frame(echo, 2300);
  const float a = echo.phaseA(), b = echo.phaseB();
  // One alpha step per two clock units from 2000: 255 - 300 / 2 = 105. At 2510 this reaches 0 and
  // the picture is still drawn; from 2511 it is skipped.
  EXPECT_EQ(Alpha(*Find(Frame(echo, 2300), kBase)), 105u);
  EXPECT_EQ(echo.phaseA(), a) << "the same clock twice advances nothing";
  EXPECT_EQ(echo.phaseB(), b);
  EXPECT_EQ(Alpha(*Find(Frame(echo, 2510), kBase)), 0u);
  EXPECT_EQ(Find(Frame(echo, 2511), kBase), nullptr);
}

// Covers both ways a part can end: the intro's destructor runs after Release has already let the
// pictures go, the echo's while it still holds them.
TEST_F(OpeningPartsTest, ReleaseThenDeleteFreesEachPictureOnce) {
  auto intro = std::make_unique<IntroPart>();
  intro->Load(device_.get());
  intro->Release();
  EXPECT_TRUE(intro->IsLoaded()) << "release keeps the flag";
  intro.reset();
  auto echo = std::make_unique<ZoomEchoPart>();
  echo->Load(device_.get());
  echo.reset();  // deleted without a release, as at exit
}
