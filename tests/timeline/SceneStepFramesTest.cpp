// Frames of small scenes drawn as a 3D step of the show draws them (the step's
// device states, then the scene part), on the GL device. Each case proves one
// rule with a few probed pixels and is kept as a golden picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "ColorDistance.h"
#include "GlTestDevice.h"
#include "GoldenImage.h"
#include "ScratchFolder.h"
#include "ShowFixture.h"
#include "engine/resources/TextureCache.h"
#include "parts/ScenePart.h"
#include "platform/d3d/Device.h"
#include "scenefile/SceneFileWriter.h"
#include "timeline/StepStates.h"

namespace {

using namespace scenefile;
namespace format = scene_format;

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct Probe {
  int x, y;
  std::uint32_t color;  // 0xAARRGGBB; alpha ignored
  int tolerance = 12;
};

struct FrameCase {
  const char* name;
  SceneRecord scene;
  int step;  // whose states the frame is drawn with
  int time;  // scene time of the frame
  bool lit;  // lighting switched back on after the step's states
  std::vector<Probe> probes;
};

MeshVertex Facing(float x, float y, float z) {
  return {.position = {x, y, z}, .normal = {0, 0, -1}};
}

// A rectangle facing the camera, corners (x0, y0) and (x1, y1), at depth z.
MeshRecord Rectangle(const std::string& name, float x0, float y0, float x1,
                     float y1, float z, const std::string& material = "") {
  MeshRecord mesh;
  mesh.name = name;
  mesh.vertices = {Facing(x0, y0, z), Facing(x1, y0, z), Facing(x0, y1, z),
                   Facing(x1, y1, z)};
  mesh.indices = {0, 2, 1, 2, 3, 1};  // clockwise: the side facing -z
  mesh.groups = {{material, 0, 2}};
  return mesh;
}

NodeRecord Driving(const std::string& object, Vector3 position = {},
                   std::uint32_t kind = format::kObjectNode) {
  return {.kind = kind,
          .name = object + ".node",
          .objectName = object,
          .positionKeys = {{.value = position}}};
}

// A white untextured material, and a free camera at (0, 0, -10) looking
// along +z with a vertical field of 60 degrees.
SceneRecord Stage() {
  SceneRecord scene{.flareFrames = {{}}, .lastFrame = 100};
  scene.materials = {{.name = "White", .flags = 0x40, .opacity = 1.0f},
                     {.name = "Red",
                      .flags = 0x40,
                      .opacity = 1.0f,
                      .red = 1,
                      .green = 0,
                      .blue = 0}};
  scene.objects = {FreeCameraRecord{"Cam", {}, 60}};
  scene.nodes = {Driving("Cam", {0, 0, -10}, format::kCameraNode)};
  return scene;
}

SceneRecord Add(SceneRecord scene, const ObjectRecord& object,
                NodeRecord node) {
  scene.objects.push_back(object);
  scene.nodes.push_back(std::move(node));
  return scene;
}

// The stage with a target camera in place of the free one, at (0, 0, -10)
// looking at the origin, turned by `roll` degrees; an upright bar above the
// centre shows which way is up.
SceneRecord RolledStage(float roll) {
  SceneRecord scene = Stage();
  scene.objects = {TargetCameraRecord{"Cam", {}, 60, roll},
                   CameraTargetRecord{"Aim", "Cam", {}}};
  scene.nodes = {Driving("Cam", {0, 0, -10}, format::kTargetCameraNode),
                 Driving("Aim")};
  return Add(scene, Rectangle("Bar", -0.3f, 0, 0.3f, 3, 0, "White"),
             Driving("Bar"));
}

// A skinned triangle bound wholly to bone 1, whose offset moves it 2 to the
// left of its bone; the bone goes from the origin to x = 4 over 100 units.
SceneRecord SkinnedStage() {
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 1;
  for (const auto& [x, y] :
       {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {0.0f, 1.0f}}) {
    skin.vertices.push_back({.position = {x, y, 0},
                             .normal = {0, 0, -1},
                             .weights = {1, 0, 0},
                             .matrixIndices = {1, 0, 0, 0}});
  }
  skin.indices = {0, 2, 1};
  skin.groups = {{"White", 0, 1}};
  SceneRecord scene = Add(Stage(), skin, Driving("Skin"));
  scene.nodes.push_back(
      {.kind = format::kBoneNode,
       .name = "Bone",
       .objectName = "Skin",
       .positionKeys = {{.value = {0, 0, 0}, .time = 0},
                        {.value = {4, 0, 0}, .time = 100}},
       .boneIndex = 1,
       .offset = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, 0, 0, 1}});
  return scene;
}

// A near white square on the left and a far one on the right, 2500 units
// from the camera: halfway into the tornado step's fog.
SceneRecord FogStage() {
  SceneRecord scene = Add(Stage(), Rectangle("Near", -4, -1, -2, 1, 0, "White"),
                          Driving("Near"));
  return Add(scene, Rectangle("Far", 200, -500, 1000, 500, 2490, "White"),
             Driving("Far"));
}

// Half-way between white and the fog colour 0xB3A483.
constexpr std::uint32_t kHalfFogged = 0xFFD9D1C1;

// A point light 5 in front of a red lit 4 x 4 square. Lighting is worked out
// at the corners and shaded between them: at a corner the light is
// sqrt(33) away at an angle whose cosine is 5 / sqrt(33), so each corner
// (and the centre) is red 0.75 * 0.870 / (1 + 0.001 * 5.745) = 0.649.
SceneRecord LitStage() {
  SceneRecord scene = Add(Stage(), Rectangle("Square", -2, -2, 2, 2, 0, "Red"),
                          Driving("Square"));
  return Add(scene, PointLightRecord{"Lamp"},
             Driving("Lamp", {0, 0, -5}, format::kObjectNode));
}

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

std::vector<FrameCase> Cases() {
  const int centreX = 400, centreY = 300;
  return {
      {"free-camera",
       Add(Stage(), Rectangle("Square", -1, -1, 1, 1, 0, "White"),
           Driving("Square")),
       3,
       0,
       false,
       // The square is 2 of the 11.5 units the view spans vertically.
       {{centreX, centreY, kWhite},
        {centreX + 45, centreY - 45, kWhite},
        {centreX + 60, centreY, kBlue},
        {centreX, centreY + 60, kBlue}}},
      {"target-camera",
       RolledStage(0),
       3,
       0,
       false,
       {{centreX, centreY - 100, kWhite},
        {centreX + 100, centreY, kBlue},
        {centreX - 100, centreY, kBlue}}},
      // The roll turns the picture clockwise: up comes to the left.
      {"target-camera-roll-90",
       RolledStage(90),
       3,
       0,
       false,
       {{centreX, centreY - 100, kBlue},
        {centreX - 100, centreY, kWhite},
        {centreX + 100, centreY, kBlue}}},
      {"skinned-offset-pose",
       SkinnedStage(),
       3,
       0,
       false,
       {{centreX - 104, centreY, kWhite}, {centreX, centreY, kBlue}}},
      {"skinned-moved-bone",
       SkinnedStage(),
       3,
       100,
       false,
       {{centreX + 104, centreY, kWhite}, {centreX - 104, centreY, kBlue}}},
      {"point-light",
       LitStage(),
       3,
       0,
       true,
       {{centreX, centreY, 0xFFA50000, 4}, {centreX + 150, centreY, kBlue}}},
      {"fog",
       FogStage(),
       18,
       0,
       false,
       {{centreX - 156, centreY, kWhite, 4},
        {centreX + 100, centreY, kHalfFogged, 6}}},
  };
}

class SceneFrames : public testing::Test {
 protected:
  void SetUp() override {
    data_.AddPicture("flarka.tga", 8, 8, 0xFFFFFFFF);
    ASSERT_NO_FATAL_FAILURE(UseDevice(std::nullopt));
  }
  void TearDown() override { ShutdownTextureCache(); }

  // Draws from now on with a new device drawing frames of `size`.
  void UseDevice(std::optional<platform::FrameSize> size) {
    if (device_) ShutdownTextureCache();
    device_.reset();
    ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device_, size));
    InitTextureCache(device_.get(), D3DFMT_A8R8G8B8);
    SetTextureDirectory(data_.path().string().c_str());
  }

  std::vector<std::uint32_t> Draw(const FrameCase& c) {
    const std::filesystem::path file = data_.path() / "scene.3d";
    test_support::WriteBytes(file, SceneBytes(c.scene));
    ScenePart part(device_.get());
    part.Load(device_.get(), file.string().c_str());
    device_->BeginScene();
    SetStepStates(*device_, c.step);
    if (c.lit) device_->SetRenderState(D3DRS_LIGHTING, TRUE);
    part.Render(device_.get(), c.time);
    device_->EndScene();
    device_->Present(nullptr, nullptr, nullptr, nullptr);
    part.Release();
    return platform::PresentationOf(*device_).ReadFrame();
  }

  test_support::ScratchData data_{"scene-step-frames"};
  ComPtr<IDirect3DDevice8> device_;
};

class SceneStepFramesTest : public SceneFrames,
                            public testing::WithParamInterface<FrameCase> {};

std::uint32_t At(const std::vector<std::uint32_t>& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y) * kFrameWidth +
               static_cast<std::size_t>(x)];
}

TEST_P(SceneStepFramesTest, DrawsTheRuleAndMatchesItsGoldenPicture) {
  const FrameCase& c = GetParam();
  const std::vector<std::uint32_t> frame = Draw(c);
  ASSERT_EQ(frame.size(), std::size_t{kFrameWidth} * kFrameHeight);
  for (const Probe& probe : c.probes) {
    const std::uint32_t seen = At(frame, probe.x, probe.y);
    EXPECT_TRUE(test_support::ColorNear(seen, probe.color, probe.tolerance))
        << "at (" << probe.x << ", " << probe.y << ")";
  }
  EXPECT_TRUE(test_support::MatchesGolden(c.name, frame));
}

// Along `line` from `from` (a pixel of colour a) to `to` (one of colour b),
// the pixels from the last of colour a to the first of colour b.
int TransitionWidth(const std::vector<std::uint32_t>& line, std::size_t from,
                    std::size_t to, std::uint32_t a, std::uint32_t b) {
  std::size_t lastA = from;
  for (std::size_t i = from; i < to && !test_support::ColorNear(line[i], b, 8);
       ++i) {
    if (test_support::ColorNear(line[i], a, 8)) lastA = i;
  }
  std::size_t firstB = lastA;
  while (firstB < to && !test_support::ColorNear(line[firstB], b, 8)) ++firstB;
  return static_cast<int>(firstB - lastA);
}

// Row y of a frame `width` pixels wide, twice as wide, filtered linearly as
// a window shows a frame scaled up.
std::vector<std::uint32_t> RowScaledUp(const std::vector<std::uint32_t>& frame,
                                       unsigned width, unsigned y) {
  std::vector<std::uint32_t> row(2 * width);
  for (unsigned x = 0; x < 2 * width; ++x) {
    // Pixel centres: x + 0.5 of the wide row is (x + 0.5) / 2 of the narrow.
    const float at = std::max((x + 0.5f) / 2 - 0.5f, 0.0f);
    const unsigned left = static_cast<unsigned>(at);
    const unsigned right = std::min(left + 1, width - 1);
    const float share = at - static_cast<float>(left);
    std::uint32_t pixel = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
      const float a = frame[std::size_t{y} * width + left] >> shift & 0xFFu;
      const float b = frame[std::size_t{y} * width + right] >> shift & 0xFFu;
      pixel |= static_cast<std::uint32_t>(a + (b - a) * share + 0.5f) << shift;
    }
    row[x] = pixel;
  }
  return row;
}

// The edges of a 3D shape are sharper in a larger frame: across the free
// camera's white square, blue turns white within at most half the pixels of
// the 800 x 600 frame shown at 1600 x 1200.
TEST_F(SceneFrames, EdgesOfLargerFramesAreAtMostHalfAsWide) {
  const FrameCase square = Cases()[0];
  const std::vector<std::uint32_t> small = Draw(square);
  ASSERT_NO_FATAL_FAILURE(UseDevice(platform::FrameSize{1600, 1200}));
  const std::vector<std::uint32_t> large = Draw(square);
  ASSERT_EQ(large.size(), std::size_t{1600} * 1200);
  const std::vector<std::uint32_t> scaledUp = RowScaledUp(small, 800, 300);
  const std::vector<std::uint32_t> sharp(large.begin() + 600 * 1600,
                                         large.begin() + 601 * 1600);
  // The square's left edge, then its right edge read from the right.
  for (const bool leftEdge : {true, false}) {
    SCOPED_TRACE(leftEdge ? "left edge" : "right edge");
    auto width = [&](std::vector<std::uint32_t> row) {
      if (!leftEdge) std::reverse(row.begin(), row.end());
      return TransitionWidth(row, 600, 800, kBlue, kWhite);
    };
    const int scaledUpWidth = width(scaledUp);
    EXPECT_GE(scaledUpWidth, 2);
    EXPECT_LE(2 * width(sharp), scaledUpWidth);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneStepFramesTest,
                         testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
