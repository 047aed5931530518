// The scene container: its default material, loading without a device, the
// camera it picks, one frame's walk, camera and flare, and its lights.
#include "engine/scene/Scene3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SceneFileTestSupport.h"
#include "engine/scene/NRT_CException.h"

namespace scene_test {
namespace {

class Scene3DTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no device state carries over between tests.
  // Loads and frames within one test share this one device.
  SceneFiles files_{"scene3d"};
};

TEST(Scene3DDefaults, ANewSceneHoldsOnlyTheDefaultMaterial) {
  const Scene3D scene;
  EXPECT_EQ(Names(scene.materials()),
            std::vector<std::string>{"$EMPTYMATERIAL"});
  // Lookup ignores case: both spellings must return the same object, not two equal ones.
  const Material* material = scene.FindMaterial("$emptymaterial");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material, scene.FindMaterial("$EMPTYMATERIAL"));
  EXPECT_EQ(material->flags, Material::kUntextured);
  EXPECT_EQ(material->opacity, 0.0f);
  // One sum covers all three channels; white, at 1 each, gives 3.
  EXPECT_EQ(material->red + material->green + material->blue, 3.0f);
  EXPECT_FALSE(material->textureName || material->secondTextureName);
  EXPECT_EQ(scene.nearPlane, 1.0f);
  EXPECT_EQ(scene.farPlane, 1000.0f);
  EXPECT_EQ(scene.aspect, 0.75f);
  EXPECT_EQ(scene.Device(), nullptr);
}

TEST_F(Scene3DTest, LoadWithoutADeviceThrowsCodeFour) {
  Scene3D scene;
  // Load gets a real device below and still throws, so the device that counts is the one given to
  // Init. The missing file plays no part: with a device set, it makes Load return false instead of
  // throwing.
  scene.Init(nullptr);
  try {
    scene.Load(files_.device(), "no-such-file.3d");
    FAIL() << "no exception";
  } catch (const NRT_CException& failure) {
    EXPECT_EQ(failure.code, 4u);
  }
}

TEST_F(Scene3DTest, AFileThatCannotBeOpenedLeavesTheSceneEmpty) {
  Scene3D scene;
  scene.Init(files_.device());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(scene.Load(files_.device(), "no-such-file.3d"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-file.3d"),
            std::string::npos);
  // The default material is still there after the failed load, so lookups by its name keep
  // working.
  EXPECT_EQ(scene.materials().Size(), 1u);
  scene.Render(5);  // nothing to walk, apply or draw
}

TEST_F(Scene3DTest, TheActiveCameraIsTheFirstListedCamera) {
  const struct {
    const char* name;
    std::vector<ObjectRecord> objects;
    // Null where no listed object is a camera. In "a listed name wins", c differs from the light C
    // only by case; the light came first and keeps the name, so T becomes the active camera.
    const char* camera;
  } cases[] = {
      {"free first", {FreeCameraRecord{"F"}, TargetCameraRecord{"T"}}, "F"},
      {"after a light and a mesh",
       {PointLightRecord{"L"}, Triangle("M"), FreeCameraRecord{"F"},
        TargetCameraRecord{"T"}},
       "F"},
      {"target first", {TargetCameraRecord{"T"}, FreeCameraRecord{"F"}}, "T"},
      {"a listed name wins",
       {PointLightRecord{"C"}, FreeCameraRecord{"c"}, TargetCameraRecord{"T"}},
       "T"},
      {"none", {PointLightRecord{"L"}, Triangle("M")}, nullptr},
  };
  for (const auto& c : cases) {
    SceneRecord record = MinimalScene();
    record.objects = c.objects;
    const LoadedScene loaded = files_.Load(record);
    const SceneObject* expected =
        c.camera ? loaded.scene->FindObject(c.camera) : nullptr;
    EXPECT_EQ(loaded.scene->activeCamera, expected) << c.name;
  }
}

TEST_F(Scene3DTest, RenderWalksTheTreeAndAppliesTheCamera) {
  SceneRecord record = MinimalScene();
  record.objects = {FreeCameraRecord{"Cam", {}, 90}, PointLightRecord{"A"},
                    PointLightRecord{"B"}, PointLightRecord{"C"}};
  record.nodes = {{.name = "Root",
                   .positionKeys = {{.value = {0, 0, 0}, .time = 0},
                                    {.value = {0, 0, -20}, .time = 100}},
                   .children = {NodeFor("Cam"), NodeFor("A", {1, 2, 3}),
                                NodeFor("B"), NodeFor("C")}}};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  Scene3D& scene = *loaded.scene;
  // Set after loading and before Render: the projection is built from the scene's planes at the
  // time of the frame.
  scene.nearPlane = 5;
  scene.farPlane = 50000;
  // Time 50 is halfway between the root's keys at 0 and 100, so the root stands at z = -20 / 2 =
  // -10.
  scene.Render(50);

  // A reference to the live device state, so the checks after DisableLights see its effect without
  // fetching it again.
  const DeviceState& state = files_.device()->state();
  // The camera sits at (0, 0, -10) under the moving root.
  const Matrix4 view = Matrix4::Translation(0, 0, 10);
  const Matrix4 projection = Matrix4::Perspective(90, 0.75f, 5, 50000);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(state.view.m[i / 4][i % 4], view.m[i / 4][i % 4], 1e-5);
    EXPECT_EQ(state.projection.m[i / 4][i % 4], projection.m[i / 4][i % 4]);
  }
  ASSERT_EQ(state.lights.size(), 3u);
  EXPECT_TRUE(state.lights[0].enabled && state.lights[1].enabled &&
              state.lights[2].enabled);
  // Light A is 3 along z from the root, which gives -7 in the world: lights follow their parent
  // nodes as the camera does.
  EXPECT_EQ(state.lights[0].light.Position.z, -10.0f + 3.0f);

  scene.DisableLights();
  // Disabling switches the lights off but leaves their three slots on the device.
  EXPECT_EQ(state.lights.size(), 3u);
  EXPECT_FALSE(state.lights[0].enabled || state.lights[1].enabled ||
               state.lights[2].enabled);
}

TEST_F(Scene3DTest, RenderDrawsTheFlareFrameOfTheTime) {
  // Frame i has i + 1 elements, so the count of sprites tells the frame.
  SceneRecord record = MinimalScene();
  record.flareFrames.clear();
  for (int i = 0; i < 20; ++i) {
    record.flareFrames.push_back(
        FlareFrameRecord(i + 1, {.x = 400, .y = 300, .size = 10}));
  }
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  // The time is cut toward zero to give the frame: 12.9 gives 12 and -0.5 gives 0. Times past the
  // end hold the last frame, 19, and so does -1, while NaN gives frame 0.
  const struct {
    float time;
    std::size_t frame;
  } cases[] = {{12.9f, 12}, {-0.5f, 0},
               {0, 0},      {19, 19},
               {1000, 19},  {-1, 19},
               {1e30f, 19}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    files_.device()->BeginScene();
    loaded.scene->Render(c.time);
    files_.device()->EndScene();
    EXPECT_EQ(test_support::SpriteDraws(*files_.device()).size(), c.frame + 1)
        << c.time;
  }
}

TEST_F(Scene3DTest, ASceneGivesBackItsDeviceAndDeclarationWhenDestroyed) {
  IDirect3DDevice8* device = files_.device();
  // Release returns the count that remains, so the AddRef and Release pair reads the device's
  // reference count and leaves it unchanged.
  const auto references = [device] {
    device->AddRef();
    return device->Release();
  };
  const DWORD before = references();
  // Declared outside the block so that the handle can still be tried once the scene is gone.
  DWORD declaration = 0;
  {
    SceneRecord record = MinimalScene();
    record.objects = {Triangle("M")};
    LoadedScene loaded = files_.Load(record);
    declaration = loaded.scene->tweenShader;
    ASSERT_NE(declaration, 0u);
    EXPECT_EQ(device->SetVertexShader(declaration), D3D_OK);
    EXPECT_GT(references(), before);
  }
  EXPECT_EQ(references(), before);
  // The same handle was accepted while the scene lived; its refusal now shows that the scene
  // deleted the declaration.
  EXPECT_NE(device->SetVertexShader(declaration), D3D_OK);
}

}  // namespace
}  // namespace scene_test
