// What the player's overlay says, and when it shows.
#include "host/PlayerOverlay.h"

#include <gtest/gtest.h>

#include "host/OverlayFade.h"

TEST(PlayerOverlay, SaysTheTimeTheStepAndTheVolume) {
  const struct Case {
    PlayerPosition position;
    std::vector<std::string> lines;
  } cases[] = {
      {{0, 0, false, 100, false},
       {"0:00 / 6:20", "STEP 1 / 21", "VOLUME 100%"}},
      {{6512, 3, true, 40, false},
       {"1:05 / 6:20  PAUSED", "STEP 4 / 21", "VOLUME 40%"}},
      {{38000, kEndPictureStep, false, 40, true},
       {"6:20 / 6:20", "STEP 21 / 21", "MUTED"}},
      {{38001, kQuitStep, false, 0, false},
       {"6:20 / 6:20", "STEP 21 / 21", "VOLUME 0%"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionLines(c.position), c.lines) << c.position.clock;
  }
}

TEST(PlayerOverlay, SeekProgressStaysBetweenNoneAndAll) {
  EXPECT_EQ(SeekOverlay(30000, 0.25f),
            (ScreenOverlay{{"SEEKING 5:00"}, 1.0f, 0.25f}));
  EXPECT_EQ(SeekOverlay(30000, 1.5f).progress, 1.0f);
  EXPECT_EQ(SeekOverlay(30000, -1.0f).progress, 0.0f);
}

TEST(PlayerOverlay, ShowsForASecondAfterAKeyThenFades) {
  using std::chrono::milliseconds;
  const OverlayFade::TimePoint key{std::chrono::seconds(100)};
  OverlayFade fade;
  EXPECT_EQ(fade.Opacity(key), 0.0f) << "nothing before a key";
  fade.KeyPressed(key);
  const struct {
    milliseconds after;
    float opacity;
  } cases[] = {
      {milliseconds(0), 1.0f},     {milliseconds(1000), 1.0f},
      {milliseconds(1250), 0.5f},  {milliseconds(1500), 0.0f},
      {milliseconds(60000), 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(fade.Opacity(key + c.after), c.opacity) << c.after.count();
  }
  fade.KeyPressed(key + milliseconds(1400));
  EXPECT_EQ(fade.Opacity(key + milliseconds(1500)), 1.0f) << "a new key";
}
