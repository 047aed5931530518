// Small glTF files written by the tests, imported and read back through
// scene-info: the node tree, each kind of key, a skin, cameras, materials,
// and every feature the format cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "ColorDistance.h"
#include "GltfFile.h"
#include "ImportTesting.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "SourceModel.h"
#include "platform/d3dx/Picture.h"

namespace scene_import_test {
namespace {

using test_support::ProgramRun;

// The importer's default: a metre of glTF is 100 scene units.
constexpr float kScale = 100.0f;
constexpr char kAddedCamera[] =
    "camera 'Camera' is added: the model has no camera the scene can use; it "
    "looks at the whole model";

// An animation sampler and its channel target, as JSON pieces.
struct Channel {
  int node;
  std::string path;
  std::vector<float> times;   // seconds
  std::vector<float> values;  // VEC3 or VEC4 (x, y, z, w) by path
};

std::string Animation(GltfFile& gltf, const std::string& name,
                      const std::vector<Channel>& channels) {
  std::string samplers, targets;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const Channel& c = channels[i];
    const int input = gltf.Floats(c.times, "SCALAR");
    const int output =
        gltf.Floats(c.values, c.path == "rotation" ? "VEC4" : "VEC3");
    const std::string n = std::to_string(i);
    samplers += (i ? "," : "") + std::string(R"({"input":)") +
                std::to_string(input) + R"(,"output":)" +
                std::to_string(output) + R"(,"interpolation":"LINEAR"})";
    targets += (i ? "," : "") + std::string(R"({"sampler":)") + n +
               R"(,"target":{"node":)" + std::to_string(c.node) +
               R"(,"path":")" + c.path + R"("}})";
  }
  return R"({"name":")" + name + R"(","samplers":[)" + samplers +
         R"(],"channels":[)" + targets + "]}";
}

// The point times the matrix (row vectors, sixteen values row by row).
std::vector<double> Transform(const std::vector<double>& point,
                              const std::vector<double>& matrix) {
  std::vector<double> out(3, 0.0);
  for (int c = 0; c < 3; ++c) {
    out[c] = matrix[12 + c];
    for (int r = 0; r < 3; ++r) out[c] += point[r] * matrix[r * 4 + c];
  }
  return out;
}

// A rotation of `degrees` about the unit axis, as glTF's (x, y, z, w).
std::vector<float> Turn(std::vector<float> axis, float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  return {axis[0] * std::sin(half), axis[1] * std::sin(half),
          axis[2] * std::sin(half), std::cos(half)};
}

class ImportedGltf : public testing::Test {
 protected:
  ImportedGltf() { CopyFlarePicture(scratch_.path()); }

  // Writes the model as NAME.gltf and imports it into NAME.3d.
  ProgramRun Import(const GltfFile& gltf, const std::string& name,
                    const std::vector<int>& roots = {0}) {
    gltf.Save(scratch_ / (name + ".gltf"), roots);
    return RunImport({name + ".gltf", name + ".3d"}, scratch_.path());
  }
  fs::path Scene(const std::string& name) const {
    return scratch_ / (name + ".3d");
  }
  test_support::ScratchFolder scratch_{"scene-import-gltf"};
};

TEST_F(ImportedGltf, NodeTreeKeepsItsNamesAndPlacements) {
  GltfFile gltf;
  TriangleMesh(gltf, "Tri");
  gltf.Add("nodes", R"({"name":"Base","translation":[1,2,3],"children":[1]})");
  gltf.Add("nodes", R"({"name":"Arm","rotation":)" +
                        JsonList(Turn({0, 1, 0}, 90)) +
                        R"(,"scale":[2,2,2],"children":[2]})");
  gltf.Add("nodes", R"({"name":"Tip","translation":[0,0,1],"mesh":0})");
  gltf.Add("nodes", R"({"name":"tip","mesh":0})");
  const ProgramRun run = Import(gltf, "tree", {0, 3});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Lines(run.err), std::vector<std::string>{
                                "tree.gltf: " + std::string(kAddedCamera)});

  const JsonValue scene = SceneInfo(Scene("tree"), 0.0f, true);
  // The library gathers the model's two roots under a root of its own; the
  // added camera and its target stand beside it.
  const JsonValue& roots = scene["nodes"];
  ASSERT_EQ(roots.items().size(), 3u);
  const JsonValue& top = roots.items()[0]["children"];
  ASSERT_EQ(top.items().size(), 2u);
  EXPECT_EQ(top.items()[0]["name"].text(), "Base");
  EXPECT_EQ(top.items()[0]["children"].items()[0]["name"].text(), "Arm");
  const JsonValue& tip =
      top.items()[0]["children"].items()[0]["children"].items()[0];
  EXPECT_EQ(tip["name"].text(), "Tip");
  EXPECT_EQ(tip["object"].text(), "Tip");
  // Names that differ only in letter case are one name to the scene.
  EXPECT_EQ(top.items()[1]["name"].text(), "tip-2");
  EXPECT_EQ(scene["activeCamera"].text(), "Camera");

  // Base (1, 2, 3), turned a quarter about y, scaled 2, then (0, 0, 1):
  // the tip stands at (3, 2, 3) in the model, (300, 200, -300) in the scene.
  const std::vector<double> world = NodeWorld(scene, "Tip");
  EXPECT_TRUE(Near({world.begin() + 12, world.end()}, {300, 200, -300, 1},
                   kPositionTolerance));
  const SourceModel model(scratch_ / "tree.gltf");
  const auto expected = model.SceneWorlds(0.0, kScale);
  for (const char* node : {"Base", "Arm", "Tip"}) {
    EXPECT_TRUE(SamePlace(NodeWorld(scene, node), expected.at(node))) << node;
  }
  // The mesh's vertices mirrored and scaled, its normals mirrored (the
  // triangle faces the model's +z), its texture coordinates as the model
  // gives them; the mesh moves with its node.
  const JsonValue* mesh = FindObject(scene, "Tip");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ((*mesh)["world"].numbers(), world);
  const auto& vertices = (*mesh)["vertexData"].items();
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_TRUE(Near(vertices[1].numbers(), {100, 0, 0, 0, 0, -1, 1, 0}, 1e-4));
  EXPECT_TRUE(Near(vertices[2].numbers(), {0, 100, 0, 0, 0, -1, 0, 1}, 1e-4));
}

// Positions, rotations and scales, each with keys unevenly spaced; a
// rotation key more than half a turn from the one before (the model turns
// the shorter way); a child that follows. The scene matches the model at key
// times, between them, before the first and after the last.
TEST_F(ImportedGltf, EveryKindOfKeyPlaysAsTheModelMoves) {
  GltfFile gltf;
  TriangleMesh(gltf, "Tri");
  gltf.Add("nodes", R"({"name":"Mover","mesh":0,"children":[1]})");
  gltf.Add("nodes", R"({"name":"Rider","translation":[0,1,0]})");
  std::vector<float> turns = Turn({0, 0, 0}, 0);
  for (const auto& turn : {Turn({0.6f, 0.8f, 0}, 120), Turn({0, 0, 1}, 200),
                           Turn({1, 0, 0}, -30)}) {
    turns.insert(turns.end(), turn.begin(), turn.end());
  }
  gltf.Add(
      "animations",
      Animation(gltf, "Move",
                {{0, "translation", {0, 0.5f, 2}, {0, 0, 0, 1, 2, -1, 3, 0, 0}},
                 {0, "rotation", {0, 1, 1.2f, 2}, turns},
                 {0, "scale", {0.25f, 1.75f}, {1, 1, 1, 2, 0.5f, 1}}}));
  const ProgramRun run = Import(gltf, "moves");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const SourceModel model(scratch_ / "moves.gltf");
  for (const float time : {0.0f, 10.0f, 25.0f, 40.0f, 50.0f, 75.0f, 100.0f,
                           110.0f, 120.0f, 160.0f, 199.5f, 200.0f, 260.0f}) {
    const JsonValue scene = SceneInfo(Scene("moves"), time);
    const auto expected = model.SceneWorlds(time / 100.0, kScale);
    for (const char* node : {"Mover", "Rider"}) {
      EXPECT_TRUE(SamePlace(NodeWorld(scene, node), expected.at(node)))
          << node << " at " << time;
    }
  }
  EXPECT_EQ(SceneInfo(Scene("moves"))["lastFrame"].number(), 200);
}

// Two bones: the hip at the origin, the knee one metre up, turning a
// quarter about z over a second. Vertex 2 hangs on both.
TEST_F(ImportedGltf, SkinnedMeshMovesWithItsBones) {
  GltfFile gltf;
  const int positions =
      gltf.Floats({0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 2, 0}, "VEC3");
  const int joints =
      gltf.Joints({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0});
  const int weights = gltf.Floats(
      {1, 0, 0, 0, 1, 0, 0, 0, 0.25f, 0.75f, 0, 0, 1, 0, 0, 0}, "VEC4");
  const int indices = gltf.Indices({0, 1, 2, 1, 3, 2});
  gltf.Add("meshes", R"({"primitives":[{"attributes":{"POSITION":)" +
                         std::to_string(positions) + R"(,"JOINTS_0":)" +
                         std::to_string(joints) + R"(,"WEIGHTS_0":)" +
                         std::to_string(weights) + R"(},"indices":)" +
                         std::to_string(indices) + "}]}");
  const int inverseBinds = gltf.Floats(
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,   // the hip
       1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},  // the knee
      "MAT4");
  gltf.Add("skins", R"({"joints":[1,2],"inverseBindMatrices":)" +
                        std::to_string(inverseBinds) + "}");
  gltf.Add("nodes", R"({"name":"Strip","mesh":0,"skin":0})");
  gltf.Add("nodes", R"({"name":"Hip","children":[2]})");
  gltf.Add("nodes", R"({"name":"Knee","translation":[0,1,0]})");
  std::vector<float> turns = Turn({0, 0, 1}, 0);
  const std::vector<float> quarter = Turn({0, 0, 1}, 90);
  turns.insert(turns.end(), quarter.begin(), quarter.end());
  gltf.Add("animations",
           Animation(gltf, "Bend", {{2, "rotation", {0, 1}, turns}}));
  const ProgramRun run = Import(gltf, "skin", {0, 1});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const JsonValue scene = SceneInfo(Scene("skin"), 100.0f, true);
  const JsonValue* strip = FindObject(scene, "Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ((*strip)["class"].text(), "SkinnedMesh");
  EXPECT_EQ((*strip)["boneCount"].number(), 2);
  const auto& bones = (*strip)["bones"].items();
  ASSERT_EQ(bones.size(), 2u);
  EXPECT_EQ(bones[0]["node"].text(), "Strip:Hip");
  EXPECT_EQ(bones[1]["node"].text(), "Strip:Knee");
  EXPECT_TRUE(Near(bones[1]["offset"].numbers(),
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -100, 0, 1}, 1e-4));
  // Vertex 2: its stronger bone first; bone numbers 2 and 1 as one number,
  // lowest byte first.
  const std::vector<double> shared =
      (*strip)["vertexData"].items()[2].numbers();
  EXPECT_TRUE(Near({shared.begin() + 3, shared.begin() + 7},
                   {0.75, 0.25, 0, 2 + (1 << 8)}, 1e-6));

  // The bone nodes sit on the model's joints; vertex 3, on the knee alone,
  // goes where the model's knee takes it: (1, 2, 0) is (1, 1, 0) from the
  // knee, turned a quarter: (-1, 1, 0) from (0, 1, 0).
  const SourceModel model(scratch_ / "skin.gltf");
  const auto expected = model.SceneWorlds(1.0, kScale);
  EXPECT_TRUE(SamePlace(NodeWorld(scene, "Strip:Knee"), expected.at("Knee")));
  const std::vector<double> inKnee =
      Transform({100, 200, 0}, bones[1]["offset"].numbers());
  EXPECT_TRUE(Near(Transform(inKnee, NodeWorld(scene, "Strip:Knee")),
                   {-100, 200, 0}, kPositionTolerance));
}

TEST_F(ImportedGltf, CamerasSeeAsTheModelsCamerasSee) {
  GltfFile gltf;
  TriangleMesh(gltf, "Tri");
  gltf.Add("cameras", R"({"type":"perspective","perspective":)"
                      R"({"yfov":0.6,"aspectRatio":1.5,"znear":0.1}})");
  gltf.Add("cameras", R"({"type":"perspective","perspective":)"
                      R"({"yfov":1.0,"znear":0.1}})");
  gltf.Add("nodes", R"({"name":"Model","mesh":0,"children":[1,2]})");
  gltf.Add("nodes", R"({"name":"Eye","camera":0,"translation":[0,1,5]})");
  gltf.Add("nodes", R"({"name":"Side","camera":1,"translation":[5,0,0],)"
                    R"("rotation":)" +
                        JsonList(Turn({0, 1, 0}, 90)) + "}");
  const ProgramRun run = Import(gltf, "cameras");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const JsonValue scene = SceneInfo(Scene("cameras"), 0.0f);
  EXPECT_EQ(scene["activeCamera"].text(), "Eye");
  const JsonValue* eye = FindObject(scene, "Eye");
  const JsonValue* side = FindObject(scene, "Side");
  ASSERT_TRUE(eye != nullptr && side != nullptr);
  EXPECT_EQ((*eye)["class"].text(), "FreeCamera");
  // Vertical angles in degrees, whatever the model's aspect ratio.
  EXPECT_NEAR((*eye)["fov"].number(), 0.6 * 180 / std::numbers::pi, 1e-4);
  EXPECT_NEAR((*side)["fov"].number(), 1.0 * 180 / std::numbers::pi, 1e-4);
  EXPECT_TRUE(
      Near((*eye)["position"].numbers(), {0, 100, -500}, kPositionTolerance));
  // Each camera sees the model's origin straight ahead, as the model's
  // cameras look along their -z: (0, -100, 500) ahead of the eye, (0, 0, 500)
  // ahead of the side camera.
  for (const auto& [camera, ahead] :
       {std::pair{eye, std::vector<double>{0, -100, 500}},
        std::pair{side, std::vector<double>{0, 0, 500}}}) {
    const std::vector<double> view = (*camera)["view"].numbers();
    EXPECT_TRUE(Near({view[12], view[13], view[14]}, ahead, kPositionTolerance))
        << (*camera)["name"].text();
  }
}

// A camera with a node named after it and ".Target" (as the library names a
// camera's target, and as some modelling programs name theirs) becomes a
// target camera that keeps the moving target in the middle of the picture.
TEST_F(ImportedGltf, ACameraWithATargetNodeFollowsIt) {
  GltfFile gltf;
  TriangleMesh(gltf, "Tri");
  gltf.Add("cameras", R"({"type":"perspective","perspective":)"
                      R"({"yfov":0.8,"znear":0.1}})");
  gltf.Add("nodes", R"({"name":"Model","mesh":0,"children":[1,2]})");
  gltf.Add("nodes", R"({"name":"Cam","camera":0,"translation":[0,1,6]})");
  gltf.Add("nodes", R"({"name":"Cam.Target"})");
  gltf.Add("animations",
           Animation(gltf, "Look",
                     {{2, "translation", {0, 1}, {-1, 0, 0, 2, 1, -1}}}));
  const ProgramRun run = Import(gltf, "target");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const float time : {0.0f, 50.0f, 100.0f}) {
    const JsonValue scene = SceneInfo(Scene("target"), time);
    const JsonValue* camera = FindObject(scene, "Cam");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ((*camera)["class"].text(), "TargetCamera");
    EXPECT_EQ((*camera)["target"].text(), "Cam.Target");
    // The target, where the model puts it, lies straight ahead.
    const std::vector<double> target = NodeWorld(scene, "Cam.Target");
    const std::vector<double> ahead = Transform(
        {target[12], target[13], target[14]}, scene["view"].numbers());
    EXPECT_TRUE(Near({ahead[0], ahead[1]}, {0, 0}, kPositionTolerance))
        << "at " << time;
    EXPECT_GT(ahead[2], 0) << "at " << time;
  }
}

// The picture file's pixels; empty when it cannot be read.
test_support::TestPicture Decoded(const fs::path& file) {
  const test_support::Bytes bytes = test_support::ReadBytes(file);
  d3dx::DecodedPicture decoded =
      d3dx::DecodePicture(bytes.data(), bytes.size());
  EXPECT_TRUE(decoded.ok()) << file << ": " << decoded.error;
  return {decoded.picture.width, decoded.picture.height,
          std::move(decoded.picture.pixels)};
}

// Six materials, one on each of six triangles: white and untextured; a
// colour alone (glTF's colours are linear, the pictures' values sRGB); a
// picture file with alpha, cut out, tinted; a colour half see-through; the
// same picture, opaque; a picture file that is missing.
TEST_F(ImportedGltf, MaterialsBecomePicturesTheShowDraws) {
  GltfFile gltf;
  // Left half green and fully see-through, right half white and opaque.
  test_support::WriteBytes(scratch_ / "leaf.png",
                           test_support::EncodePng(test_support::Painted(
                               4, 4, [](unsigned x, unsigned) {
                                 return x < 2 ? 0x0000FF00u : 0xFFFFFFFFu;
                               })));
  gltf.Add("images", R"({"uri":"leaf.png"})");
  gltf.Add("images", R"({"uri":"missing.png"})");
  gltf.Add("textures", R"({"source":0})");
  gltf.Add("textures", R"({"source":1})");
  const std::pair<const char*, std::string> materials[] = {
      {"Plain", R"("baseColorFactor":[1,1,1,1]})"},
      {"Red", R"("baseColorFactor":[0.5,0,0,1]})"},
      {"Leaf",
       R"("baseColorTexture":{"index":0},"baseColorFactor":[1,0.5,1,1]},)"
       R"("alphaMode":"MASK","alphaCutoff":0.5)"},
      {"Glass", R"("baseColorFactor":[0.2,0.4,1,0.5]},"alphaMode":"BLEND")"},
      {"Stamp", R"("baseColorTexture":{"index":0}})"},
      {"Lost",
       R"("baseColorTexture":{"index":1},"baseColorFactor":[0,0,1,1]})"},
  };
  std::string children;
  for (int i = 0; i < 6; ++i) {
    const std::string name = materials[i].first;
    gltf.Add("materials", R"({"name":")" + name +
                              R"(","pbrMetallicRoughness":{)" +
                              materials[i].second + "}");
    TriangleMesh(gltf, name, std::to_string(i));
    children += (i ? "," : "") + std::to_string(i);
    gltf.Add("nodes",
             R"({"name":")" + name + R"(","mesh":)" + std::to_string(i) + "}");
  }
  gltf.Add("nodes", R"({"name":"Group","children":[)" + children + "]}");
  const ProgramRun run = Import(gltf, "paint", {6});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.err),
            (std::vector<std::string>{
                "paint.gltf: material 'Lost' cannot use its texture "
                "'missing.png' (no such picture file); it draws in its colour",
                "paint.gltf: " + std::string(kAddedCamera)}));

  // Pictures are named after the scene and the material's number; a
  // picture with a mask file is blended by the scene (flags 0x14).
  const JsonValue scene = SceneInfo(Scene("paint"));
  struct Expected {
    const char* picture;  // null: untextured
    std::uint32_t flags;
  };
  const Expected expected[] = {{nullptr, 0x40},       {"paint-2.jpg", 0},
                               {"paint-3.jpg", 0x14}, {"paint-4.jpg", 0x14},
                               {"paint-5.jpg", 0},    {"paint-6.jpg", 0}};
  const auto& list = scene["materials"].items();
  ASSERT_EQ(list.size(), 7u);  // the scene's default material first
  for (int i = 0; i < 6; ++i) {
    const JsonValue& material = list[i + 1];
    EXPECT_EQ(material["name"].text(), materials[i].first);
    EXPECT_EQ(material["flags"].number(), expected[i].flags)
        << materials[i].first;
    if (expected[i].picture == nullptr) {
      EXPECT_TRUE(material["textureName"].isNull());
    } else {
      EXPECT_EQ(material["textureName"].text(), expected[i].picture);
    }
  }
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(scratch_.path())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files,
            (std::set<std::string>{"flarka.tga", "leaf.png", "paint.gltf",
                                   "paint.bin", "paint.3d", "paint-2.jpg",
                                   "paint-3.jpg", "paint-3.a", "paint-4.jpg",
                                   "paint-4.a", "paint-5.jpg", "paint-6.jpg"}));

  // Colours within what JPEG's rounding leaves of them.
  constexpr int kJpegTolerance = 4;
  const auto colour = [&](const char* file, unsigned x, std::uint32_t rgb) {
    const test_support::TestPicture picture = Decoded(scratch_ / file);
    return test_support::ColorNear(picture.at(x, 1), 0xFF000000 | rgb,
                                   kJpegTolerance);
  };
  EXPECT_TRUE(colour("paint-2.jpg", 1, 0xBC0000));  // 0.5 linear: 188 stored
  EXPECT_TRUE(colour("paint-3.jpg", 3, 0xFFBCFF));  // white tinted
  EXPECT_TRUE(colour("paint-4.jpg", 1, 0x7CAAFF));
  EXPECT_TRUE(colour("paint-6.jpg", 1, 0x0000FF));
  // Mask bytes are the alpha itself: cut out at 0.5, or as it is.
  const test_support::TestPicture cut = Decoded(scratch_ / "paint-3.a");
  EXPECT_EQ(cut.at(0, 0) & 0xFF, 0u);
  EXPECT_EQ(cut.at(3, 0) & 0xFF, 255u);
  EXPECT_EQ(Decoded(scratch_ / "paint-4.a").at(1, 1) & 0xFF, 128u);
}

struct Refusal {
  const char* name;
  // Adds the feature; the roots of the nodes it adds.
  std::function<std::vector<int>(GltfFile&)> build;
  std::string line;
  const char* keeps;  // an object of the feature's node the scene keeps
};

// Each model holds a triangle the scene keeps ("Kept", node 0) and a camera
// (node 1), then the feature; the import still succeeds, reports the
// feature in one line, and the scene reads cleanly.
TEST_F(ImportedGltf, WhatTheFormatCannotHoldIsReportedAndLeftOut) {
  const auto node = [](GltfFile& gltf, const std::string& json) {
    return std::vector<int>{gltf.Add("nodes", json)};
  };
  // A triangle's positions as a mesh, with more attributes and primitive
  // members (JSON that follows a comma).
  const auto mesh = [](GltfFile& gltf, const std::string& attributes,
                       const std::string& primitive) {
    const int positions = gltf.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    gltf.Add("meshes", R"({"primitives":[{"attributes":{"POSITION":)" +
                           std::to_string(positions) + attributes + "}" +
                           primitive + "}]}");
  };
  const Refusal refusals[] = {
      {"orthographic",
       [&](GltfFile& gltf) {
         gltf.Add("cameras", R"({"type":"orthographic","orthographic":)"
                             R"({"xmag":1,"ymag":1,"znear":0.1,"zfar":10}})");
         return node(gltf, R"({"name":"Flat","camera":1})");
       },
       "camera 'Flat' is orthographic; the format holds perspective cameras "
       "only: it is left out",
       nullptr},
      {"spot",
       [&](GltfFile& gltf) {
         gltf.Set("extensionsUsed", R"(["KHR_lights_punctual"])");
         gltf.Set("extensions",
                  R"({"KHR_lights_punctual":{"lights":[)"
                  R"({"type":"point"},{"type":"spot","spot":{}}]}})");
         const std::vector<int> bulb =
             node(gltf, R"({"name":"Bulb","extensions":)"
                        R"({"KHR_lights_punctual":{"light":0}}})");
         const std::vector<int> spot =
             node(gltf, R"({"name":"Spot","extensions":)"
                        R"({"KHR_lights_punctual":{"light":1}}})");
         return std::vector<int>{bulb[0], spot[0]};
       },
       "light 'Spot' is a spot light; the format holds point lights only: it "
       "is left out",
       "Bulb"},
      {"sun",
       [&](GltfFile& gltf) {
         gltf.Set("extensionsUsed", R"(["KHR_lights_punctual"])");
         gltf.Set("extensions", R"({"KHR_lights_punctual":{"lights":[)"
                                R"({"type":"directional"}]}})");
         return node(gltf, R"({"name":"Sun","extensions":)"
                           R"({"KHR_lights_punctual":{"light":0}}})");
       },
       "light 'Sun' is a directional light; the format holds point lights "
       "only: it is left out",
       nullptr},
      {"morph",
       [&](GltfFile& gltf) {
         const int moved = gltf.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
         mesh(gltf, "",
              R"(,"targets":[{"POSITION":)" + std::to_string(moved) + "}]");
         return node(gltf, R"({"name":"Blob","mesh":1})");
       },
       "mesh 'Blob' has 1 morph target; the format holds none: it keeps its "
       "base shape",
       "Blob"},
      {"textures",
       [&](GltfFile& gltf) {
         const auto png = test_support::EncodePng(test_support::Painted(
             2, 2, [](unsigned, unsigned) { return 0xFF336699u; }));
         gltf.Image(png, "image/png");
         gltf.Image(png, "image/png");
         gltf.Add("textures", R"({"source":0})");
         gltf.Add("textures", R"({"source":1})");
         gltf.Add("materials", R"({"name":"Painted","pbrMetallicRoughness":)"
                               R"({"baseColorTexture":{"index":0}},)"
                               R"("normalTexture":{"index":1}})");
         TriangleMesh(gltf, "Painted", "0");
         return node(gltf, R"({"name":"Painted","mesh":1})");
       },
       "material 'Painted' has 2 textures; the format draws one: only the "
       "base colour texture is kept",
       "Painted"},
      {"vertices",
       [&](GltfFile& gltf) {
         // Every vertex in a triangle and apart from the others, so that
         // none is dropped or joined on the way in.
         std::vector<float> positions;
         std::vector<std::uint32_t> corners;
         for (std::uint32_t i = 0; i < 65537; ++i) {
           positions.insert(positions.end(), {static_cast<float>(i),
                                              static_cast<float>(i % 2), 0});
           corners.push_back(i);
         }
         corners.insert(corners.end(), {0, 1});
         const int big = gltf.Floats(positions, "VEC3");
         const int indices = gltf.Indices(corners);
         gltf.Add("meshes", R"({"primitives":[{"attributes":{"POSITION":)" +
                                std::to_string(big) + R"(},"indices":)" +
                                std::to_string(indices) + "}]}");
         return node(gltf, R"({"name":"Big","mesh":1})");
       },
       "mesh 'Big' has 65537 vertices in one part; 16-bit indices reach "
       "65536: the part is left out",
       nullptr},
      {"bones",
       [&](GltfFile& gltf) {
         // 256 joints, each moving one vertex of its own.
         std::vector<float> positions, weights, binds;
         std::vector<std::uint16_t> joints;
         std::vector<std::uint32_t> indices;
         std::string jointList;
         for (int i = 0; i < 256; ++i) {
           positions.insert(positions.end(), {static_cast<float>(i), 0, 0});
           joints.insert(joints.end(),
                         {static_cast<std::uint16_t>(i), 0, 0, 0});
           weights.insert(weights.end(), {1, 0, 0, 0});
           for (int k = 0; k < 16; ++k) binds.push_back(k % 5 == 0 ? 1 : 0);
           indices.push_back(static_cast<std::uint32_t>(i));
           jointList += (i ? "," : "") + std::to_string(3 + i);
         }
         indices.insert(indices.end(), {0, 1});
         const int p = gltf.Floats(positions, "VEC3");
         const int j = gltf.Joints(joints);
         const int w = gltf.Floats(weights, "VEC4");
         const int x = gltf.Indices(indices);
         gltf.Add("meshes", R"({"primitives":[{"attributes":{"POSITION":)" +
                                std::to_string(p) + R"(,"JOINTS_0":)" +
                                std::to_string(j) + R"(,"WEIGHTS_0":)" +
                                std::to_string(w) + R"(},"indices":)" +
                                std::to_string(x) + "}]}");
         gltf.Add("skins",
                  R"({"joints":[)" + jointList + R"(],"inverseBindMatrices":)" +
                      std::to_string(gltf.Floats(binds, "MAT4")) + "}");
         std::string children;
         for (int i = 0; i < 256; ++i) {
           children += (i ? "," : "") + std::to_string(3 + i);
         }
         const std::vector<int> crowd =
             node(gltf, R"({"name":"Crowd","mesh":1,"skin":0,"children":[)" +
                            children + "]}");
         for (int i = 0; i < 256; ++i) {
           node(gltf, R"({"name":"Joint)" + std::to_string(i) + "\"}");
         }
         return crowd;
       },
       "skinned mesh 'Crowd' is moved by 256 bones; its vertices reach 255: "
       "it is left out",
       nullptr},
      {"sides",
       [&](GltfFile& gltf) {
         gltf.Add("materials", R"({"name":"Leaf","doubleSided":true})");
         TriangleMesh(gltf, "Leaf", "0");
         return node(gltf, R"({"name":"Leaf","mesh":1})");
       },
       "material 'Leaf' is double-sided; the scene draws the front of its "
       "faces only",
       "Leaf"},
      {"colours",
       [&](GltfFile& gltf) {
         const int colours =
             gltf.Floats({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}, "VEC4");
         mesh(gltf, R"(,"COLOR_0":)" + std::to_string(colours), "");
         return node(gltf, R"({"name":"Tinted","mesh":1})");
       },
       "mesh 'Tinted' has vertex colours; the format holds none: they are "
       "left out",
       "Tinted"},
      {"animations",
       [&](GltfFile& gltf) {
         for (const char* name : {"First", "Second"}) {
           gltf.Add(
               "animations",
               Animation(gltf, name,
                         {{0, "translation", {0, 1}, {0, 0, 0, 1, 0, 0}}}));
         }
         return std::vector<int>{};
       },
       "animation 'Second' (number 2) is not carried: a scene plays one "
       "animation; --animation 2 plays it instead",
       nullptr},
      {"lines",
       [&](GltfFile& gltf) {
         mesh(gltf, "", R"(,"mode":1)");
         return node(gltf, R"({"name":"Wire","mesh":1})");
       },
       "mesh 'Wire' has 1 point, line or face that are not triangles of its "
       "vertices; the format draws triangles: they are left out",
       nullptr},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    GltfFile gltf;
    TriangleMesh(gltf, "Kept");
    gltf.Add("cameras", R"({"type":"perspective","perspective":)"
                        R"({"yfov":0.8,"znear":0.1}})");
    gltf.Add("nodes", R"({"name":"Kept","mesh":0})");
    gltf.Add("nodes", R"({"name":"View","camera":0,"translation":[0,0,4]})");
    std::vector<int> roots{0, 1};
    for (const int root : refusal.build(gltf)) roots.push_back(root);
    const ProgramRun run = Import(gltf, refusal.name, roots);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.err),
              std::vector<std::string>{std::string(refusal.name) +
                                       ".gltf: " + refusal.line});
    const JsonValue scene = SceneInfo(Scene(refusal.name));
    EXPECT_NE(FindObject(scene, "Kept"), nullptr);
    if (refusal.keeps) {
      EXPECT_NE(FindObject(scene, refusal.keeps), nullptr);
    }
    EXPECT_EQ(scene["activeCamera"].text(), "View");
  }
}

}  // namespace
}  // namespace scene_import_test
