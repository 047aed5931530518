// The flare: which frame draws, where its sprites go, and the turn that
// keeps adding up.
#include "engine/scene/LightFlare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShowFixture.h"

namespace {

// Renders flares on a null device and reads back both the recorded draws and the state left in the
// flare's sprite. One sprite serves all elements of a flare, so after a render it shows the place
// and scale of the last element drawn and the turn summed over all of them. The fixture writes the
// picture before a test builds its flare.
class LightFlareTest : public testing::Test {
 protected:
  LightFlareTest() { data_.AddPicture("flarka.tga", 8, 8, 0xFFFFFFFF); }

  // Sprites drawn by one render of the frame.
  std::size_t Draws(LightFlare& flare, std::uint32_t frame) {
    // Each scene is counted by itself, so repeated calls give the draws of one render, not a
    // running total.
    device_->BeginScene();
    flare.Render(frame);
    device_->EndScene();
    return test_support::SpriteDraws(*device_).size();
  }

  test_support::ScratchData data_{"light-flare"};
  test_support::NullDevice device_;
};

FlareFrame Elements(std::size_t count) {
  FlareFrame frame;
  frame.elements.assign(count, {.x = 400, .y = 300, .size = 50});
  return frame;
}

TEST_F(LightFlareTest, OnlyElementsInsideTheOpenScreenAreDrawn) {
  // The edges themselves are outside: x must lie between 0 and 800 and y between 0 and 600, both
  // exclusive.
  const struct {
    std::int32_t x, y;
    bool drawn;
  } cases[] = {{0, 300, false},   {800, 300, false}, {400, 0, false},
               {400, 600, false}, {-7, 300, false},  {1, 1, true},
               {799, 599, true}};
  for (const auto& c : cases) {
    LightFlare flare({{{{.x = c.x, .y = c.y, .size = 50}}}}, device_.get());
    EXPECT_EQ(Draws(flare, 0), c.drawn ? 1u : 0u) << c.x << ", " << c.y;
    // A skipped element does not turn the sprite either.
    EXPECT_EQ(flare.sprite().sprite().GetRotation(), c.drawn ? 0.1f : 0.0f);
  }
}

TEST_F(LightFlareTest, ElementsAreCentredAndScaledBySize) {
  // Half the picture at scale s is 127.5 s pixels; the corner moves by its
  // whole pixels.
  const struct {
    // Size 50 is scale 1, so 75 gives 1.5, and 127.5 * 1.5 = 191.25 moves the corner by 191. Size
    // 0 still counts as a draw.
    float size, scale, x, y;
  } cases[] = {{50, 1, 400 - 127, 300 - 127},
               {75, 1.5f, 400 - 191, 300 - 191},
               {0, 0, 400, 300}};
  for (const auto& c : cases) {
    LightFlare flare({{{{.x = 400, .y = 300, .size = c.size}}}}, device_.get());
    ASSERT_EQ(Draws(flare, 0), 1u) << c.size;
    const Sprite2D& sprite = flare.sprite().sprite();
    EXPECT_FLOAT_EQ(sprite.GetScaleX(), c.scale);
    EXPECT_FLOAT_EQ(sprite.GetScaleY(), c.scale);
    EXPECT_EQ(sprite.GetX(), c.x);
    EXPECT_EQ(sprite.GetY(), c.y);
  }
}

TEST_F(LightFlareTest, TheTurnGrowsWithEveryElementDrawn) {
  // The middle element lies on the edge and is skipped, so two renders turn the sprite 2 * 2 = 4
  // times.
  LightFlare flare({{{{.x = 100, .y = 100, .size = 0},
                      {.x = 0, .y = 100, .size = 50},
                      {.x = 200, .y = 100, .size = 50}}}},
                   device_.get());
  Draws(flare, 0);
  Draws(flare, 0);
  float expected = 0.0f;
  // Added step by step, because the exact comparison needs the same rounding as the flare's own
  // sum.
  for (int i = 0; i < 4; ++i) expected += 0.1f;
  EXPECT_EQ(flare.sprite().sprite().GetRotation(), expected);
}

TEST_F(LightFlareTest, FramesFollowTheIndexAndTheLastOneHolds) {
  LightFlare flare({Elements(1), Elements(2), Elements(3)}, device_.get());
  EXPECT_EQ(Draws(flare, 0), 1u);
  EXPECT_EQ(Draws(flare, 1), 2u);
  EXPECT_EQ(Draws(flare, 2), 3u);
  EXPECT_EQ(Draws(flare, 3), 3u);
  EXPECT_EQ(Draws(flare, 0xFFFFFFFF), 3u);

  // With no frames there is no last one to hold, so no index may draw.
  LightFlare empty({}, device_.get());
  EXPECT_EQ(Draws(empty, 0), 0u);
  EXPECT_EQ(Draws(empty, 5), 0u);
}

}  // namespace
