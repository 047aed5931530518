// Screen pictures: their colour, transform setters and drawing rules.
#include "engine/resources/Sprite2D.h"

#include <gtest/gtest.h>

#include "ShowFixture.h"

using test_support::NullDevice;
using test_support::ScratchData;
using test_support::SpriteDraws;

// Checks a sprite first as plain numbers, through its setters and getters, and then as something
// drawn on a null device. The drawing test writes a picture into a scratch folder, loads it, draws
// between scene calls and reads the recorded draws back. Draw's result and the recorded draws are
// checked separately, because a draw can succeed without drawing anything.
TEST(Sprite2D, ColourAndTransformSetters) {
  Sprite2D sprite(255, 255, 255, 255);
  EXPECT_EQ(sprite.color(), 0xFFFFFFFFu);
  sprite.SetColor(128, 255, 0, 0);
  EXPECT_EQ(sprite.color(), 0x80FF0000u);
  // 261 keeps 0x05, while -1 and 0x1FF both keep 0xFF.
  sprite.SetColor(256 + 5, -1, 0x1FF, 0);  // only the low 8 bits count
  EXPECT_EQ(sprite.color(), 0x05FFFF00u);

  for (int i = 0; i < 3; ++i) sprite.Rotate(0.1f);
  EXPECT_NEAR(sprite.GetRotation(), 0.3f, 1e-6f);
  sprite.SetPosition(10, 10);
  sprite.Move(5, -2);
  EXPECT_EQ(sprite.GetX(), 15.0f);
  EXPECT_EQ(sprite.GetY(), 8.0f);
  sprite.SetScale(1.5f, 3.0f);
  sprite.SetScaleX(2.0f);
  EXPECT_EQ(sprite.GetScaleX(), 2.0f);
  EXPECT_EQ(sprite.GetScaleY(), 3.0f);
  // AddScale adds to each factor: 2 + 0.5 and 3 - 1.
  sprite.AddScale(0.5f, -1.0f);
  EXPECT_EQ(sprite.GetScaleX(), 2.5f);
  EXPECT_EQ(sprite.GetScaleY(), 2.0f);
  EXPECT_NEAR(sprite.RadiansToDegrees(3.14159265f), 180.0f, 1e-4f);
  EXPECT_NEAR(sprite.DegreesToRadians(180.0f), 3.14159265f, 1e-6f);
}

TEST(Sprite2D, DrawsOnlyWhenLoadedVisibleAndPresent) {
  ScratchData data("sprite2d");
  data.AddPicture("picture.tga", 4, 2, 0xFF102030);
  NullDevice device;
  Sprite2D unloaded(255, 255, 255, 255);
  // A sprite made from a colour alone has loaded nothing, and Draw reports that as an error.
  EXPECT_EQ(unloaded.Draw(), E_FAIL);

  auto picture = MakeShowPicture("data\\picture.tga", device.get());
  ASSERT_TRUE(picture->IsLoaded());
  picture->SetPosition(3, 4);
  picture->SetScale(2, 2);
  device->BeginScene();
  EXPECT_EQ(picture->Draw(), 0);
  picture->SetVisible(false);
  EXPECT_EQ(picture->Draw(), 0);
  // Both draws happened in one scene, so a single entry means the second added none.
  const auto draws = SpriteDraws(*device);
  ASSERT_EQ(draws.size(), 1u) << "the invisible draw draws nothing";
  EXPECT_EQ(draws[0].picture, 0xFF102030u);
  EXPECT_EQ(draws[0].left, 3.0f);
  EXPECT_EQ(draws[0].top, 4.0f);
  EXPECT_EQ(draws[0].scaleX, 2.0f);

  testing::internal::CaptureStderr();
  auto missing = MakeShowPicture("data\\missing.jpg", device.get());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("missing.jpg"), std::string::npos) << said;
  EXPECT_TRUE(missing->IsLoaded()) << "loaded even without its picture";
  // A missing file is reported at load time; drawing then succeeds, unlike the unloaded sprite
  // above.
  EXPECT_EQ(missing->Draw(), 0);
}
