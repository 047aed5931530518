// What the player's overlay says, when it shows, and how it looks.
#include "host/PlayerOverlay.h"

#include <gtest/gtest.h>

#include "host/OverlayFade.h"
#include "host/PlayerOverlayPicture.h"

// Follows the overlay from its text to the screen: a position or a seek becomes lines and
// progress, the time since a key gives the opacity, and lines and progress become pixels. Times
// are passed in and compared with literal results, so no test here waits.
TEST(PlayerOverlay, SaysTheTimeTheStepAndTheVolume) {
  const struct Case {
    // Clocks count hundredths of a second and steps count from 0: 6512 is 65.12 s, shown as 1:05,
    // and step 3 reads STEP 4. Past the end, 38001 with kQuitStep still reads as the end picture.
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
            (PlayerOverlay{{"SEEKING 5:00"}, 1.0f, 0.25f}));
  EXPECT_EQ(SeekOverlay(30000, 1.5f).progress, 1.0f);
  EXPECT_EQ(SeekOverlay(30000, -1.0f).progress, 0.0f);
}

TEST(PlayerOverlay, ShowsForASecondAfterAKeyThenFades) {
  using std::chrono::milliseconds;
  const OverlayFade::TimePoint key{std::chrono::seconds(100)};
  OverlayFade fade;
  EXPECT_EQ(fade.Opacity(key), 0.0f) << "nothing before a key";
  fade.KeyPressed(key);
  // The fade takes the 500 ms after the first second: at 1250 ms half of it is gone, which leaves
  // 0.5.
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
  // Pressed mid-fade, the key starts the full second over.
  fade.KeyPressed(key + milliseconds(1400));
  EXPECT_EQ(fade.Opacity(key + milliseconds(1500)), 1.0f) << "a new key";
}

namespace {

// The picture's pixel at (x, y) as 0xRRGGBBAA.
std::uint32_t PixelAt(const platform::RgbaPicture& picture, int x, int y) {
  const std::uint8_t* p =
      &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  // The first byte is widened before its shift, as 24 places could overflow a signed int.
  return std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

TEST(PlayerOverlay, PictureIsTextOnABoxWithTheBarUnderIt) {
  constexpr std::uint32_t kBox = 0x000000AA, kInk = 0xFFFFFFFF;
  // "1" is 5 x 7 dots of 2 x 2 pixels, its top row lit in the middle only.
  const platform::RgbaPicture one =
      DrawOverlayPicture({"1", "?"}, std::nullopt);
  EXPECT_EQ(one.width, 8 + 10 + 8);
  // Lines are 20 pixels apart, 14 of glyph and 6 of gap; the last has no gap, which makes 50 in
  // all.
  EXPECT_EQ(one.height, 8 + 2 * 20 - 6 + 8);
  EXPECT_EQ(PixelAt(one, 0, 0), kBox);
  EXPECT_EQ(PixelAt(one, 8 + 4, 8), kInk);
  EXPECT_EQ(PixelAt(one, 8 + 5, 9), kInk);
  EXPECT_EQ(PixelAt(one, 8 + 2, 8), kBox);
  for (int x = 8; x < 18; ++x) {
    EXPECT_EQ(PixelAt(one, x, 8 + 20), kBox) << "no glyph, a blank: " << x;
  }

  // The bar is at least 200 pixels long, filled as far as the progress.
  const platform::RgbaPicture bar = DrawOverlayPicture({}, 0.5f);
  EXPECT_EQ(bar.width, 8 + 200 + 8);
  const int barTop = bar.height - 8 - 6;
  // Half of 200 pixels is filled: offsets 0 to 99 have the higher alpha, 100 the lower.
  EXPECT_EQ(PixelAt(bar, 8, barTop), 0xFFFFFFE6u);
  EXPECT_EQ(PixelAt(bar, 8 + 99, barTop + 5), 0xFFFFFFE6u);
  EXPECT_EQ(PixelAt(bar, 8 + 100, barTop), 0xFFFFFF46u);
  EXPECT_EQ(PixelAt(bar, 8 + 100, barTop - 1), kBox);
}

TEST(PlayerOverlay, ShownAtTheTopLeftAtItsOpacity) {
  const PlayerOverlay overlay{{"SEEKING 1:00"}, 0.25f, 0.5f};
  const platform::ScreenOverlay screen = ScreenOverlayOf(overlay);
  EXPECT_EQ(screen.picture, DrawOverlayPicture(overlay.lines, 0.5f));
  EXPECT_EQ(screen.opacity, 0.25f);
  // On a 1920 x 1080 screen the 10 x 10 picture is doubled in size and set 32 pixels in.
  EXPECT_EQ(platform::OverlayArea(screen.place, 10, 10, 1920, 1080),
            (platform::PixelArea{32, 32, 20, 20}));
}

}  // namespace
