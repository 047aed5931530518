// The director on a null device with a virtual clock: when steps end, what
// the overlays draw and in which order, the states it leaves behind.
#include "timeline/Director.h"

#include <gtest/gtest.h>

#include <bit>

#include "ShowFixture.h"
#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

using test_support::RecordingDevice;
using test_support::ScratchData;
using test_support::SpriteDraw;
using test_support::SpriteDraws;

namespace {

// Drives the director through chosen show clocks and checks the sprites, render states and
// messages that come out. The fixture writes solid-colour pictures to a scratch data folder, so
// the first texel of a recorded draw tells which picture was used. Time is virtual, and a test can
// start in a later step by setting showState before its first frame. Within a test the clocks have
// to rise, because finishing a frame moves time on.
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000,
                        kStrip = 0xFF00FF00, kEnd = 0xFF0000FF,
                        kBackdrop = 0xFF222222;

// Owns the data folder, recording device, shared resources and director of one test, and steps the
// virtual clock for it.
class DirectorTest : public testing::Test {
 protected:
  DirectorTest() : data_("director") {
    for (const char* name :
         {"loadscreen.jpg", "back002.jpg", "prenk.tga", "dosvel.tga",
          "murt.tga", "kalvo.tga", "niebo.jpg"}) {
      data_.AddPicture(name, 16, 12, 0xFF808080);
    }
    data_.AddPicture("white.jpg", 80, 60, kWhite);
    data_.AddPicture("black.jpg", 80, 60, kBlack);
    data_.AddPicture("blobl.tga", 8, 512, kStrip);
    data_.AddPicture("the_end.jpg", 80, 60, kEnd);
    data_.AddPicture("metaback.jpg", 80, 60, kBackdrop);
    // At 100 frames a second a virtual frame lasts 10 ms, which is one unit of the show clock.
    platform::CurrentSettings().virtualFps = 100;
    show_.device = device_.get();
    show_.whiteOverlay = MakeShowPicture("data\\white.jpg", device_.get());
    show_.blackOverlay = MakeShowPicture("data\\black.jpg", device_.get());
    show_.stripSprite = MakeShowPicture("data\\blobl.tga", device_.get());
    show_.endPicture = MakeShowPicture("data\\the_end.jpg", device_.get());
    MSG message;
    // Empties the message queue, so that a quit message posted by an earlier test is not taken for
    // this one's.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  ~DirectorTest() override {
    // Done here while device_ is still alive, as the members are destroyed only after this body.
    show_.DeleteAll();
    platform::CurrentSettings().virtualFps.reset();
  }

  // Runs the frame whose show clock is `clock` (frames of skipped clocks are
  // not drawn).
  void FrameAt(ShowClock clock) {
    if (!started_) {
      start_ = timeGetTime();  // the director takes the same at its first call
      started_ = true;
      // The director needs a first call at clock 0 to take its start time; without it, its clock
      // would begin at the first clock asked for.
      if (clock > 0) {
        director_.Frame();
        platform::FinishVirtualFrame();
      }
    }
    while (ClockNow() < clock) platform::FinishVirtualFrame();
    // Time moves on after the frame, so the next call must ask for a later clock; an earlier or
    // equal one fails the check below.
    director_.Frame();
    platform::FinishVirtualFrame();
    ASSERT_EQ(director_.showClock(), clock);
  }
  // Milliseconds since the start, in hundredths of a second: 20010 ms is clock 2001.
  ShowClock ClockNow() const { return (timeGetTime() - start_) / 10; }

  // Declaration order matters: destruction runs from the bottom up, so director_ goes before the
  // show_ it was given, and device_ outlives both.
  ScratchData data_;
  RecordingDevice device_;
  SharedResources show_;
  Director director_{show_};
  bool started_ = false;
  DWORD start_ = 0;
};

// The top byte of the colour: 0x9BFFFFFF gives 155.
unsigned Alpha(const SpriteDraw& draw) { return draw.color >> 24; }

}  // namespace

// An end value belongs to its step: 2000 is still step 0, and 2001 is the first clock past it.
// That frame draws, then frees the part and moves showState on; the next part is there after the
// following frame.
TEST_F(DirectorTest, AStepEndsInTheFrameThatPassesItsEndValue) {
  FrameAt(0);
  EXPECT_EQ(show_.showState, 0);
  ASSERT_NE(show_.intro, nullptr) << "made and loaded in the first frame";
  FrameAt(2000);
  EXPECT_EQ(show_.showState, 0);
  FrameAt(2001);
  // Its pictures are gone by now; the record still counts their draws.
  EXPECT_FALSE(test_support::Recorder(*device_).draws().empty())
      << "the step's last frame draws";
  EXPECT_EQ(show_.showState, 1);
  EXPECT_EQ(show_.intro, nullptr);
  FrameAt(2002);
  EXPECT_NE(show_.zoomEcho, nullptr);
  EXPECT_EQ(test_support::Recorder(*device_).presents() > 0, true);
}

TEST_F(DirectorTest, StripAndFadesFollowThePartInOrder) {
  show_.showState = 2;
  struct Case {
    ShowClock clock;
    std::vector<float> stripTops;
    std::vector<std::pair<std::uint32_t, unsigned>> fades;  // picture, alpha
  };
  // The strip tops fit one pixel a clock, wrapping at the picture's height of 512: from 4400 to
  // 6250 is 1850, or 314 after three wraps, and -324 + 314 = -10. The last fade gains one alpha a
  // clock, from 0 at 6250 to 150 at 6400. A fade at alpha 0 is still drawn.
  const Case cases[] = {
      {3800, {-412, 100, 612}, {{kWhite, 155}}},
      {4400, {-324, 188, 700}, {}},
      {6250, {-10, 502, 1014}, {{kWhite, 0}}},
      {6400, {-372, 140, 652}, {{kWhite, 150}}},
  };
  for (const Case& c : cases) {
    FrameAt(c.clock);
    const auto draws = SpriteDraws(*device_);
    // At least one sprite from the part, three strip copies and the fades; the part may draw more.
    ASSERT_GE(draws.size(), 4 + c.fades.size()) << c.clock;
    EXPECT_EQ(draws.front().picture, kBackdrop) << "the part first";
    // Overlays are counted from the end, since the part's own number of sprites is not fixed: with
    // one fade the strips start four from the end.
    const std::size_t firstOverlay = draws.size() - 3 - c.fades.size();
    for (std::size_t s = 0; s < 3; ++s) {
      const SpriteDraw& strip = draws[firstOverlay + s];
      EXPECT_EQ(strip.picture, kStrip) << c.clock;
      EXPECT_FLOAT_EQ(strip.left, 64) << c.clock;
      EXPECT_FLOAT_EQ(strip.top, c.stripTops[s]) << c.clock;
      EXPECT_EQ(Alpha(strip), 255u);
    }
    for (std::size_t f = 0; f < c.fades.size(); ++f) {
      const SpriteDraw& fade = draws[firstOverlay + 3 + f];
      EXPECT_EQ(fade.picture, c.fades[f].first) << c.clock;
      EXPECT_EQ(Alpha(fade), c.fades[f].second) << c.clock;
    }
  }
}

// Lighting is still on at 6500, the step's last clock within its end value, and goes off in the
// 6501 frame that also frees the part.
TEST_F(DirectorTest, MetaballsStepSwitchesLightingOffAsItEnds) {
  testing::internal::CaptureStderr();  // the next step's scene is not there
  show_.showState = 2;
  FrameAt(6500);
  DWORD lighting = 0;
  device_->GetRenderState(D3DRS_LIGHTING, &lighting);
  EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
  FrameAt(6501);
  device_->GetRenderState(D3DRS_LIGHTING, &lighting);
  EXPECT_EQ(lighting, static_cast<DWORD>(FALSE));
  EXPECT_EQ(show_.metaballs, nullptr);
  EXPECT_EQ(show_.showState, 3);
  // Ends the capture and drops the text; a capture left open would make the next CaptureStderr
  // fail.
  testing::internal::GetCapturedStderr();
}

// The fade is drawn over the end picture and is gone by 37300. The step outlasts it to 38000, the
// 38001 frame frees the picture, and the quit message comes one frame later.
TEST_F(DirectorTest, EndPictureFadesInFromWhiteThenTheShowQuits) {
  show_.showState = kEndPictureStep;
  FrameAt(37000);
  auto draws = SpriteDraws(*device_);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].picture, kEnd);
  EXPECT_EQ(draws[1].picture, kWhite);
  EXPECT_EQ(Alpha(draws[1]), 155u);
  FrameAt(37300);
  EXPECT_EQ(SpriteDraws(*device_).size(), 1u) << "no fade from 255 on";
  FrameAt(38000);
  EXPECT_EQ(show_.showState, kEndPictureStep);
  FrameAt(38001);
  EXPECT_EQ(show_.showState, kQuitStep);
  EXPECT_EQ(show_.endPicture, nullptr);
  MSG message{};
  // Reaching the quit step must not post the message yet; that takes a frame run in that step.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  FrameAt(38002);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  // The quitting frame draws no sprites, and BeginScene is what clears the earlier ones from the
  // record.
  EXPECT_TRUE(SpriteDraws(*device_).empty());
}

TEST_F(DirectorTest, SceneStepsSetTheirStatesEveryFrame) {
  testing::internal::CaptureStderr();  // the scene files are not there
  const auto state = [this](D3DRENDERSTATETYPE type) {
    DWORD value = 0;
    device_->GetRenderState(type, &value);
    return value;
  };
  // Set to the opposite of what is expected, so the checks pass only if the step changes them.
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  device_->SetRenderState(D3DRS_LIGHTING, TRUE);
  show_.showState = 15;
  FrameAt(26500);
  EXPECT_EQ(state(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_NONE));
  EXPECT_EQ(state(D3DRS_LIGHTING), static_cast<DWORD>(FALSE));
  EXPECT_EQ(state(D3DRS_FOGENABLE), static_cast<DWORD>(FALSE));

  // Changing the step by hand between frames skips the steps in between; the clock still has to
  // rise.
  show_.showState = 18;
  FrameAt(31000);
  const float start = 5.0f, end = 5000.0f;
  EXPECT_EQ(state(D3DRS_FOGENABLE), static_cast<DWORD>(TRUE));
  EXPECT_EQ(state(D3DRS_FOGCOLOR), 0x00B3A483u);
  EXPECT_EQ(state(D3DRS_FOGVERTEXMODE), static_cast<DWORD>(D3DFOG_LINEAR));
  // Fog distances are floats handed over in DWORD states, so the bit patterns are compared, not
  // converted values.
  EXPECT_EQ(state(D3DRS_FOGSTART), std::bit_cast<DWORD>(start));
  EXPECT_EQ(state(D3DRS_FOGEND), std::bit_cast<DWORD>(end));

  show_.showState = 19;
  FrameAt(35500);
  EXPECT_EQ(state(D3DRS_FOGENABLE), static_cast<DWORD>(FALSE));
  // The array starts at the first scene step, hence the subtraction.
  EXPECT_NE(show_.scenes[19 - kFirstSceneStep], nullptr)
      << "made by the director in its first frame";
  testing::internal::GetCapturedStderr();
}
