// Public sample models that no one here made, from Debian's
// assimp-testmodels package (scripts/setup.sh installs it with the tests):
// the glTF 2.0 ones with animation, skinning, cameras or several materials.
// Each is imported, read back through scene-info at several times and
// compared with the model's own animation, counted, and drawn by
// scene-view; and an imported scene plays in the show in place of one of
// its scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ColorDistance.h"
#include "ImportTesting.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "SourceModel.h"
#include "e2e/DemoRun.h"

namespace scene_import_test {
namespace {

using test_support::ProgramRun;
using test_support::TestPicture;

// Where the package puts its glTF 2.0 models.
const fs::path kModels = "/usr/share/assimp/models/glTF2";

constexpr std::uint32_t kClearBlue = 0x0000FF;  // scene-view's clear colour

struct TestModel {
  const char* file;                // under kModels
  float scale;                     // scene units a model unit
  std::vector<float> times;        // scene times compared
  float frameAt;                   // scene time drawn
  std::vector<std::string> lines;  // what the import reports
};

const TestModel kTestModels[] = {
    {"simple_skin/simple_skin.gltf",
     100,
     {0, 37, 100, 250, 333.3f, 550, 600},
     250,
     {"camera 'Camera' is added"}},
    {"cameras/Cameras.gltf",
     100,
     {0},
     0,
     {"camera 'nodes[2]' is orthographic"}},
    {"BoxTextured-glTF-Binary/BoxTextured.glb",
     100,
     {0},
     0,
     {"camera 'Camera' is added"}},
    // Measured in millimetres, as far as its camera goes: at 100 units a
    // model unit its camera would stand beyond the show's far plane.
    {"2CylinderEngine-glTF-Binary/2CylinderEngine.glb", 1, {0}, 0, {}},
    {"glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf",
     100,
     {0, 50},
     50,
     {"mesh 'AnimatedMorphCube' has 2 morph targets",
      "camera 'Camera' is added"}},
};

// The pixel of 800 x 600 where a scene-space point lands, through the
// active camera's view and projection (row vectors, row by row).
std::pair<int, int> Pixel(const std::vector<double>& point,
                          const JsonValue& scene) {
  const std::vector<double> view = scene["view"].numbers();
  const std::vector<double> projection = scene["projection"].numbers();
  std::vector<double> eye(4, 0.0), clip(4, 0.0);
  for (int c = 0; c < 4; ++c) {
    eye[c] = view[12 + c];
    for (int r = 0; r < 3; ++r) eye[c] += point[r] * view[r * 4 + c];
  }
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) clip[c] += eye[r] * projection[r * 4 + c];
  }
  return {static_cast<int>((clip[0] / clip[3] + 1) * 400),
          static_cast<int>((1 - clip[1] / clip[3]) * 300)};
}

// The share of the pixels around (x, y) that are not the clear colour.
double Covered(const TestPicture& frame, int x, int y) {
  constexpr int kReach = 20;
  int covered = 0, all = 0;
  for (int v = y - kReach; v <= y + kReach; ++v) {
    for (int u = x - kReach; u <= x + kReach; ++u) {
      if (u < 0 || v < 0 || u >= 800 || v >= 600) continue;
      ++all;
      covered += (frame.at(u, v) & 0xFFFFFF) != kClearBlue;
    }
  }
  return all > 0 ? static_cast<double>(covered) / all : 0.0;
}

class TestModels : public testing::Test {
 protected:
  TestModels() { CopyFlarePicture(scratch_.path()); }

  test_support::ScratchFolder scratch_{"scene-import-models"};
};

TEST_F(TestModels, ImportedScenesMoveCountAndShowAsTheModels) {
  for (const TestModel& model : kTestModels) {
    SCOPED_TRACE(model.file);
    const fs::path file = kModels / model.file;
    ASSERT_TRUE(fs::exists(file))
        << "the package assimp-testmodels (scripts/setup.sh) is missing";
    const fs::path scene = scratch_ / (file.stem().string() + ".3d");
    std::ostringstream scale;
    scale << model.scale;
    const ProgramRun run =
        RunImport({"--scale", scale.str(), file.string(), scene.string()},
                  scratch_.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), model.lines.size()) << run.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind(file.string() + ": " + model.lines[i], 0), 0u)
          << lines[i];
    }

    const SourceModel source(file);
    for (const float time : model.times) {
      const JsonValue document = SceneInfo(scene, time);
      const auto expected = source.SceneWorlds(time / 100.0, model.scale);
      for (const auto& [name, world] : expected) {
        EXPECT_TRUE(SamePlace(NodeWorld(document, name), world))
            << name << " at " << time;
      }
    }

    // One scene mesh for each node with meshes, one material group for each
    // of its meshes.
    const JsonValue document = SceneInfo(scene, model.frameAt);
    std::vector<const JsonValue*> meshes = ObjectsOf(document, "Mesh");
    for (const JsonValue* skinned : ObjectsOf(document, "SkinnedMesh")) {
      meshes.push_back(skinned);
    }
    std::size_t groups = 0;
    for (const JsonValue* mesh : meshes)
      groups += (*mesh)["groups"].items().size();
    EXPECT_EQ(meshes.size(), source.NodesWithMeshes());
    EXPECT_EQ(groups, source.MeshesOnNodes());

    // The frame shows the model where its middle falls.
    const fs::path frame = scratch_ / (file.stem().string() + ".png");
    const ProgramRun view = test_support::RunProgram(
        ToolProgram("scene-view"),
        {"--at", std::to_string(static_cast<int>(model.frameAt)), "--out",
         frame.string(), scene.string()},
        scratch_.path());
    ASSERT_EQ(view.exitCode, 0) << view.err;
    EXPECT_EQ(view.err, "");
    const auto [x, y] = Pixel(source.SceneMiddle(model.scale), document);
    EXPECT_GT(Covered(test_support::LoadPng(frame), x, y), 0.5)
        << "around (" << x << ", " << y << ")";
  }
}

// A data folder like the show's, but with an imported model (its pictures
// beside it) as the mosque's scene, the first of the show's 3D steps: the
// show plays it without a complaint, its frame is the frame scene-view
// draws of the scene at the step's time, and it shows the model where the
// scene's camera sees it. (The show's frame samples the textures with the
// linear filtering the metaballs step before it leaves set, scene-view's
// with the device's default, so texture edges differ a little.)
TEST_F(TestModels, AnImportedSceneStandsInForAShowScene) {
  const fs::path data = scratch_ / "data";
  fs::create_directory(data);
  for (const auto& entry : fs::directory_iterator(DataDirectory())) {
    if (entry.path().filename() != "meczet.3d") {
      fs::create_symlink(entry.path(), data / entry.path().filename());
    }
  }
  const fs::path model = kModels / "BoxTextured-glTF-Binary/BoxTextured.glb";
  const fs::path scene = data / "meczet.3d";
  const ProgramRun run =
      RunImport({model.string(), scene.string()}, scratch_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The mosque's step shows its scene at (show clock - 6500) * 1.8, cleared
  // to blue, without a backdrop; at 7000 its fade from white is over.
  constexpr unsigned kClock = 7000;
  constexpr int kSceneTime = 900;
  const std::string clock = std::to_string(kClock);
  const std::string out = (scratch_ / "frames").string();
  const ProgramRun show = RunDemo(
      {"--data", data.string(), "--fps", "100", "--start", StartSeconds(kClock),
       "--frames", clock, "--out", out, "--until", clock},
      scratch_.path());
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_EQ(show.out, kShowOutput);
  EXPECT_EQ(show.err, "");
  const TestPicture frame = test_support::LoadPng(FramePath(out, kClock));

  const fs::path viewed = scratch_ / "viewed.png";
  const ProgramRun view =
      test_support::RunProgram(ToolProgram("scene-view"),
                               {"--at", std::to_string(kSceneTime), "--out",
                                viewed.string(), scene.string()},
                               scratch_.path());
  ASSERT_EQ(view.exitCode, 0) << view.err;
  const TestPicture alone = test_support::LoadPng(viewed);
  ASSERT_EQ(frame.argb.size(), alone.argb.size());
  std::size_t total = 0, far = 0;
  for (std::size_t i = 0; i < frame.argb.size(); ++i) {
    const int distance =
        test_support::ColorDistance(frame.argb[i], alone.argb[i]);
    total += distance;
    far += distance > 16;
  }
  EXPECT_LE(total, 2 * frame.argb.size());      // a mean of 2 levels at most
  EXPECT_LE(far, frame.argb.size() * 2 / 100);  // 2 % of the pixels at most

  const auto [x, y] = Pixel(SourceModel(model).SceneMiddle(100),
                            SceneInfo(scene, static_cast<float>(kSceneTime)));
  EXPECT_GT(Covered(frame, x, y), 0.5) << "around (" << x << ", " << y << ")";
}

}  // namespace
}  // namespace scene_import_test
