// The 3D-scene part around its scene: clear, backdrop, overlays, planes and
// release, on a null device.
#include "parts/ScenePart.h"

#include <gtest/gtest.h>

#include <functional>

#include "ShowFixture.h"

using test_support::Recorder;
using test_support::RecordingDevice;
using test_support::ScratchData;
using test_support::SpriteDraw;
using test_support::SpriteDraws;

namespace {

// One colour for each picture file, so a recorded draw can be traced to its file through the
// colour that SpriteDraw reports as its picture.
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF,
                        kBackdrop = 0xFF123456;

// GoogleTest builds this fixture anew for each test, so neither pictures nor recorded draws carry
// over from one test to the next.
class ScenePartTest : public testing::Test {
 protected:
  // A test passes backdrop.jpg to the part by path. The tests never name black.jpg or white.jpg:
  // the fade loads find those themselves, so renaming either here breaks the fade cases.
  ScenePartTest() : data_("scenepart") {
    data_.AddPicture("black.jpg", 8, 6, kBlack);
    data_.AddPicture("white.jpg", 8, 6, kWhite);
    data_.AddPicture("backdrop.jpg", 8, 6, kBackdrop);
  }

  // The sprite draws of one frame drawn by `render`.
  template <class Render>
  std::vector<SpriteDraw> Frame(Render render) {
    // The recorder drops its earlier draws when a scene begins, so the result holds this frame
    // alone, even when a test calls Frame several times.
    device_->BeginScene();
    render();
    device_->EndScene();
    return SpriteDraws(*device_);
  }

  // Members are destroyed in reverse order, so the device goes before the data it may have loaded
  // from. Keep data_ declared first.
  ScratchData data_;
  RecordingDevice device_;
};

// Reduces each draw to what the fade tests compare. The alpha is the top byte of an ARGB colour,
// so 0x80FFFFFF gives 128.
std::vector<std::pair<std::uint32_t, unsigned>> PicturesAndAlphas(
    const std::vector<SpriteDraw>& draws) {
  std::vector<std::pair<std::uint32_t, unsigned>> result;
  for (const auto& draw : draws)
    result.emplace_back(draw.picture, draw.color >> 24);
  return result;
}

using Drawn = std::vector<std::pair<std::uint32_t, unsigned>>;

}  // namespace

TEST_F(ScenePartTest, ClearsToBlueAndDrawsTheBackdropFirst) {
  ScenePart part(device_.get(), "data\\backdrop.jpg");
  EXPECT_FALSE(part.IsLoaded());
  EXPECT_FALSE(part.GetFlag());
  // The scene file does not exist. Capturing keeps anything the load reports out of the test
  // output, and the text is dropped unread.
  testing::internal::CaptureStderr();
  part.Load(device_.get(), "data\\no-such-scene.3d");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(part.IsLoaded()) << "loaded is set before the scene is read";
  ASSERT_NE(part.scene(), nullptr);
  EXPECT_EQ(part.scene()->nearPlane, 5.0f);
  EXPECT_EQ(part.scene()->farPlane, 50000.0f);

  const auto draws = Frame([&] { part.Render(device_.get(), 100); });
  const auto& clears = Recorder(*device_).clears();
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].color, 0xFF0000FFu);
  EXPECT_EQ(clears[0].flags, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  EXPECT_EQ(clears[0].z, 1.0f);
  EXPECT_EQ(PicturesAndAlphas(draws), (Drawn{{kBackdrop, 255}}));

  // Same part, next frame: drawing the scene alone leaves out both the backdrop and the clear. The
  // empty clear list below proves the second, because the record started afresh with this frame.
  EXPECT_TRUE(Frame([&] { part.RenderSceneOnly(device_.get(), 100); }).empty());
  EXPECT_TRUE(Recorder(*device_).clears().empty());
}

TEST_F(ScenePartTest, FadeVariantsDrawTheirOverlaysInOrder) {
  testing::internal::CaptureStderr();
  ScenePart black(device_.get());
  black.LoadFadeBlack(device_.get(), "data\\none.3d");
  ScenePart white(device_.get());
  white.LoadFadeOutWhite(device_.get(), "data\\none.3d");
  ScenePart both(device_.get());
  both.LoadFadeWhiteBlack(device_.get(), "data\\none.3d");
  testing::internal::GetCapturedStderr();
  // The lambdas below capture by value. Copying these pointers leaves the parts themselves
  // uncopied, and the parts outlive the cases.
  ScenePart* blackPart = &black;
  ScenePart* whitePart = &white;
  ScenePart* bothPart = &both;
  IDirect3DDevice8* device = device_.get();

  struct Case {
    const char* name;
    std::function<void()> render;
    Drawn expected;
  };
  // A falling overlay has alpha 255 - time and is skipped once that reaches 0; a rising one has
  // time - start and is skipped before its start, yet drawn at alpha 0. At time 150 with start 100
  // that gives 105, then 50. At time 400 the falling white is gone and the rising black is 300,
  // which wraps in its byte to 300 - 256 = 44.
  const std::vector<Case> cases = {
      {"fade in black at 0",
       [=] { blackPart->RenderFadeInBlack(device, 0); },
       {{kBlack, 255}}},
      {"fade in black at 255",
       [=] { blackPart->RenderFadeInBlack(device, 255); },
       {}},
      {"fade out white at its start",
       [=] { whitePart->RenderFadeOutWhite(device, 4000, 4000); },
       {{kWhite, 0}}},
      {"fade out white half way",
       [=] { whitePart->RenderFadeOutWhite(device, 4128, 4000); },
       {{kWhite, 128}}},
      {"fade out white before its start",
       [=] { whitePart->RenderFadeOutWhite(device, 3999, 4000); },
       {}},
      {"both ways with one picture",
       [=] { blackPart->RenderFadeBlack(device, 150, 100); },
       {{kBlack, 105}, {kBlack, 50}}},
      {"falling white, then rising black",
       [=] { bothPart->RenderFadeWhiteBlack(device, 150, 100); },
       {{kWhite, 105}, {kBlack, 50}}},
      {"rising alpha wraps",
       [=] { bothPart->RenderFadeWhiteBlack(device, 400, 100); },
       {{kBlack, 44}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PicturesAndAlphas(Frame(c.render)), c.expected) << c.name;
  }
}

TEST_F(ScenePartTest, ReleaseDeletesEverythingOnce) {
  testing::internal::CaptureStderr();
  // Held by pointer so that the destructor runs at a chosen point. Here it follows Release and
  // must find nothing left to delete; the second part below is destroyed with everything still
  // loaded.
  auto part = std::make_unique<ScenePart>(device_.get(), "data\\backdrop.jpg");
  part->LoadFadeBlackWhite(device_.get(), "data\\none.3d");
  testing::internal::GetCapturedStderr();
  part->Release();
  EXPECT_TRUE(part->IsLoaded()) << "release keeps the flag";
  EXPECT_EQ(part->scene(), nullptr);
  part.reset();

  auto unreleased = std::make_unique<ScenePart>(device_.get());
  testing::internal::CaptureStderr();
  unreleased->Load(device_.get(), "data\\none.3d");
  testing::internal::GetCapturedStderr();
  unreleased.reset();  // as at exit: no release first
}

TEST_F(ScenePartTest, PlainPropertiesKeepWhatIsStored) {
  ScenePart part(device_.get());
  part.SetFlag(true);
  part.SetValue1(1.5f);
  part.SetValue2(-2.25f);
  part.SetNumber(42);
  EXPECT_TRUE(part.GetFlag());
  // 1.5 and -2.25 are exact in binary, so plain equality is enough.
  EXPECT_EQ(part.GetValue1(), 1.5f);
  EXPECT_EQ(part.GetValue2(), -2.25f);
  EXPECT_EQ(part.GetNumber(), 42);
}
