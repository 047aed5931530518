// Mesh drawing as the device sees it: which draws a frame issues, with which
// ranges, materials and matrices, and what is left bound afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "SceneFileTestSupport.h"
#include "engine/scene/MeshObject.h"

namespace {

using namespace scene_test;

constexpr std::uint32_t kUntextured = 0x40;

MaterialRecord Plain(const std::string& name, float r, float g, float b) {
  return {.name = name,
          .flags = kUntextured,
          .opacity = 1.0f,
          .red = r,
          .green = g,
          .blue = b};
}

// A free camera at (0, 0, -10) looking along +z, and nothing else.
SceneRecord CameraScene() {
  SceneRecord record = MinimalScene();
  record.materials = {Plain("Red", 1, 0, 0), Plain("Green", 0, 1, 0)};
  record.objects = {FreeCameraRecord{"Cam", {}, 60}};
  record.nodes = {NodeFor("Cam", {0, 0, -10}, format::kCameraNode)};
  return record;
}

// A square of two triangles at depth z, corners (x0, y0) and (x1, y1).
MeshRecord Square(const std::string& name, float x0, float y0, float x1,
                  float y1, float z, const std::string& material = "Red") {
  MeshRecord mesh;
  mesh.name = name;
  mesh.vertices = {At(x0, y0, z), At(x1, y0, z), At(x0, y1, z), At(x1, y1, z)};
  mesh.indices = {0, 1, 2, 2, 1, 3};
  mesh.groups = {{material, 0, 2}};
  return mesh;
}

class MeshRenderTest : public testing::Test {
 protected:
  // Loads the scene and renders one frame at `time`; the draws the device
  // recorded.
  const std::deque<test_support::RecordingBackend::DrawRecord>& RenderAt(
      const SceneRecord& record, float time) {
    loaded_ = files_.Load(record);
    EXPECT_TRUE(loaded_.complete) << loaded_.errors;
    return RenderLoadedAt(time);
  }
  const std::deque<test_support::RecordingBackend::DrawRecord>& RenderLoadedAt(
      float time) {
    files_.device()->BeginScene();
    loaded_.scene->Render(time);
    files_.device()->EndScene();
    return test_support::Recorder(*files_.device()).draws();
  }
  // The draws of a frame of the camera scene with a square in front of the
  // camera, drawn in the given groups.
  const std::deque<test_support::RecordingBackend::DrawRecord>& RenderSquare(
      std::vector<MaterialGroupRecord> groups) {
    SceneRecord record = CameraScene();
    MeshRecord mesh = Square("M", -1, -1, 1, 1, 0);
    mesh.groups = std::move(groups);
    record.objects.push_back(mesh);
    record.nodes.push_back(NodeFor("M"));
    return RenderAt(record, 0);
  }
  const DeviceState& state() const { return files_.device()->state(); }

  SceneFiles files_{"mesh-render"};
  LoadedScene loaded_;
};

TEST_F(MeshRenderTest, BoxesWhollyOutsideOneClipPlaneAreNotDrawn) {
  struct Case {
    const char* what;
    MeshRecord mesh;
    bool drawn;
  };
  const Case cases[] = {
      {"in front, centred", Square("M", -1, -1, 1, 1, 0), true},
      {"behind the camera", Square("M", -1, -1, 1, 1, -20), false},
      {"beyond the far plane", Square("M", -1, -1, 1, 1, 5000), false},
      {"far to the left", Square("M", -900, -1, -800, 1, 0), false},
      {"far above", Square("M", -1, 800, 1, 900, 0), false},
      // No corner inside the view volume, but not all outside one plane.
      {"straddling it", Square("M", -5000, -5000, 5000, 5000, 0), true},
  };
  for (const Case& c : cases) {
    SceneRecord record = CameraScene();
    record.objects.push_back(c.mesh);
    record.nodes.push_back(NodeFor("M"));
    EXPECT_EQ(RenderAt(record, 0).size(), c.drawn ? 1u : 0u) << c.what;
  }
}

TEST_F(MeshRenderTest, AnIncompleteSceneDrawsWhatItHas) {
  struct Case {
    const char* what;
    std::function<void(SceneRecord&)> strip;
    std::size_t draws;
  };
  const Case cases[] = {
      // The device's view and projection are still identity matrices.
      {"no camera", [](SceneRecord& r) { r.objects.erase(r.objects.begin()); },
       1},
      {"no flare frames", [](SceneRecord& r) { r.flareFrames.clear(); }, 1},
      // Nothing places the mesh: its world stays the zero matrix, which
      // puts every corner on the w = 0 edge of every plane.
      {"no nodes", [](SceneRecord& r) { r.nodes.clear(); }, 1},
  };
  for (const Case& c : cases) {
    SceneRecord record = CameraScene();
    record.objects.push_back(Square("M", -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    record.nodes.push_back(NodeFor("M"));
    c.strip(record);
    loaded_ = files_.Load(record);
    EXPECT_EQ(RenderLoadedAt(10).size(), c.draws) << c.what;
  }
}

TEST_F(MeshRenderTest, GroupsDrawTheirOwnRangesWithTheirOwnMaterials) {
  const auto& draws =
      RenderSquare({{"Red", 0, 1}, {"Green", 3, 1}, {"Unknown", 0, 2}});
  // The group without a material is left out.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].call.startIndex, 0u);
  EXPECT_EQ(draws[0].call.primitiveCount, 1u);
  EXPECT_EQ(draws[0].state.material.Diffuse.r, 1.0f);
  EXPECT_EQ(draws[1].call.startIndex, 3u);
  EXPECT_EQ(draws[1].call.primitiveCount, 1u);
  EXPECT_EQ(draws[1].state.material.Diffuse.g, 1.0f);
  EXPECT_EQ(draws[1].state.material.Diffuse.r, 0.0f);
  EXPECT_EQ(draws[1].call.numVertices, 4u);
  EXPECT_EQ(draws[1].state.vertexShader, 0x112u);
  EXPECT_EQ(draws[1].state.streams[0].stride, 32u);
  // Nothing stays bound.
  EXPECT_EQ(state().streams[0].buffer, nullptr);
  EXPECT_EQ(state().streams[1].buffer, nullptr);
  EXPECT_EQ(state().indices, nullptr);
}

TEST_F(MeshRenderTest, ASingleGroupDrawsTheWholeMeshWithTheMeshMaterial) {
  const auto& draws = RenderSquare({{"Green", 3, 1}});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].call.startIndex, 0u);
  EXPECT_EQ(draws[0].call.primitiveCount, 2u);
  EXPECT_EQ(draws[0].state.material.Diffuse.g, 1.0f);
}

TEST_F(MeshRenderTest, VisibilityTrackHidesAfterAKeyTime) {
  SceneRecord record = CameraScene();
  record.objects.push_back(Square("M", -1, -1, 1, 1, 0));
  NodeRecord node = NodeFor("M", {}, format::kMeshNode);
  node.flags = format::kVisibilityTrack;
  node.visibilityKeys = {{.value = 0, .time = 0},
                         {.value = 1, .time = 10},
                         {.value = 0, .time = 20}};
  record.nodes.push_back(node);
  loaded_ = files_.Load(record);
  ASSERT_TRUE(loaded_.complete) << loaded_.errors;
  // At a key's own time the key before it still holds.
  const std::pair<float, bool> frames[] = {
      {5, true}, {10, true}, {15, false}, {20, false}, {25, true}};
  for (const auto& [time, drawn] : frames) {
    EXPECT_EQ(RenderLoadedAt(time).size(), drawn ? 1u : 0u) << time;
  }
}

TEST_F(MeshRenderTest, MorphableMeshDrawsItsOwnVerticesFromStreamZero) {
  SceneRecord record = CameraScene();
  MeshRecord mesh = Square("M", -1, -1, 1, 1, 0);
  mesh.morphable = 1;
  record.objects.push_back(mesh);
  record.nodes.push_back(NodeFor("M"));
  const auto& draws = RenderAt(record, 0);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].state.vertexShader, loaded_.scene->tweenShader);
  EXPECT_EQ(draws[0].state.streams[1].buffer, nullptr);
  EXPECT_EQ(draws[0].layout.elements.size(), 3u);
}

// A skinned triangle in front of the camera, its vertices on blend matrix 1.
SkinnedMeshRecord SkinnedIn(std::uint32_t boneCount,
                            std::vector<MaterialGroupRecord> groups) {
  SkinnedMeshRecord skin;
  skin.name = "M";
  skin.boneCount = boneCount;
  for (const auto& [x, y] :
       {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}}) {
    skin.vertices.push_back({.position = {x, y, 0},
                             .weights = {1, 0, 0},
                             .matrixIndices = {1, 0, 0, 0}});
  }
  skin.indices = {0, 1, 2};
  skin.groups = std::move(groups);
  return skin;
}

// A skinned strip whose vertices follow bone 1 alone.
SceneRecord SkinnedScene(std::vector<VectorKeyRecord> bonePositions) {
  SceneRecord record = CameraScene();
  SkinnedMeshRecord skin = SkinnedIn(1, {{"Red", 0, 1}});
  skin.name = "Skin";
  record.objects.push_back(skin);
  record.nodes.push_back(NodeFor("Skin"));
  record.nodes.push_back(
      {.kind = format::kBoneNode,
       .name = "Bone",
       .objectName = "Skin",
       .positionKeys = std::move(bonePositions),
       .boneIndex = 1,
       .offset = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1}});
  return record;
}

TEST_F(MeshRenderTest, SkinnedMeshLoadsOffsetTimesBoneWorldIntoItsSlots) {
  const auto& draws =
      RenderAt(SkinnedScene({{.value = {0, 0, 0}, .time = 0},
                             {.value = {3, 0, 0}, .time = 100}}),
               50);
  ASSERT_EQ(draws.size(), 1u);
  const DeviceState& drawn = draws[0].state;
  EXPECT_EQ(drawn.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE], TRUE);
  EXPECT_EQ(drawn.renderStates[D3DRS_VERTEXBLEND], D3DVBF_3WEIGHTS);
  EXPECT_EQ(drawn.streams[0].stride, 48u);
  // Offset (0, 2, 0), then the bone halfway along its path.
  EXPECT_FLOAT_EQ(drawn.world[1]._41, 1.5f);
  EXPECT_FLOAT_EQ(drawn.world[1]._42, 2.0f);
  EXPECT_EQ(state().renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE], FALSE);
  EXPECT_EQ(state().renderStates[D3DRS_VERTEXBLEND], D3DVBF_DISABLE);
  EXPECT_EQ(state().streams[0].buffer, nullptr);
  EXPECT_EQ(state().indices, nullptr);
}

// The square in front of the camera, drawn in the given groups.
MeshRecord SquareIn(std::vector<MaterialGroupRecord> groups) {
  MeshRecord mesh = Square("M", -1, -1, 1, 1, 0);
  mesh.groups = std::move(groups);
  return mesh;
}

// The same with its last index past the four vertices.
MeshRecord SquareWithABadIndexIn(std::vector<MaterialGroupRecord> groups) {
  MeshRecord mesh = SquareIn(std::move(groups));
  mesh.indices[5] = 9;
  return mesh;
}

template <typename Record>
Record WithHeaderTriangles(Record mesh, std::uint32_t triangles) {
  mesh.triangleCount = triangles;
  return mesh;
}

// Each draw of a mesh is judged by the run of indices it uses; a bad one is
// left out with one line, the others draw.
TEST_F(MeshRenderTest, EachDrawIsCheckedOverTheIndicesItUses) {
  struct Case {
    const char* what;
    ObjectRecord mesh;    // named M
    std::uint32_t bones;  // bone nodes for bones 1 to this, bone k k along x
    std::vector<std::pair<UINT, UINT>> draws;  // first index, triangles
    std::vector<std::string> reports;          // a part of each line
  };
  // 3 + 3 * huge wraps round to 2 in 32 bits.
  const std::uint32_t huge = 0x55555555u;
  const Case cases[] = {
      {"groups, and a header count they do not use",
       WithHeaderTriangles(SquareIn({{"Red", 0, 1}, {"Green", 3, 1}}), 7),
       0,
       {{0, 1}, {3, 1}},
       {}},
      {"one group reaching past the indices, unused",
       SquareIn({{"Red", 3, 5}}),
       0,
       {{0, 2}},
       {}},
      {"a bad group among good ones",
       SquareIn({{"Red", 0, 1}, {"Green", 3, huge}, {"Red", 3, 1}}),
       0,
       {{0, 1}, {3, 1}},
       {"'M', material group 1 (1431655765 triangles from index 3) reaches "
        "past the mesh's 6 indices; the group is not drawn"}},
      {"a header count past the indices with one group",
       WithHeaderTriangles(SquareIn({{"Red", 0, 1}}), 3),
       0,
       {},
       {"'M', material group 0 (the mesh's 3 triangles from index 0) reaches "
        "past"}},
      {"skinned, and a header count it does not use",
       WithHeaderTriangles(SkinnedIn(1, {{"Red", 0, 1}}), 9),
       1,
       {{0, 1}},
       {}},
      {"skinned, its one group reaching past the indices",
       SkinnedIn(1, {{"Red", 1, 1}}),
       1,
       {},
       {"'M', material group 0 (1 triangle from index 1) reaches past"}},
      {"skinned, more bones than vertices reach",
       SkinnedIn(300, {{"Red", 0, 1}}),
       300,
       {{0, 1}},
       {"'M' has 300 bones, but its vertices reach bones 1 to 255 only"}},
      {"an index past the vertices in one group's run",
       SquareWithABadIndexIn({{"Red", 0, 1}, {"Green", 3, 1}}),
       0,
       {{0, 1}},
       {"'M', material group 1 (1 triangle from index 3) uses an index past "
        "the mesh's 4 vertices"}},
      {"an index past the vertices in the whole mesh's run",
       SquareWithABadIndexIn({{"Red", 3, 1}}),
       0,
       {},
       {"'M', material group 0 (the mesh's 2 triangles from index 0) uses an "
        "index past"}},
      {"an index past the vertices that no draw uses",
       WithHeaderTriangles(SquareWithABadIndexIn({{"Red", 0, 2}}), 1),
       0,
       {{0, 1}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneRecord record = CameraScene();
    record.objects.push_back(c.mesh);
    record.nodes.push_back(NodeFor("M"));
    for (std::uint32_t k = 1; k <= c.bones; ++k) {
      NodeRecord bone{.kind = format::kBoneNode,
                      .name = "Bone" + std::to_string(k),
                      .objectName = "M",
                      .positionKeys = {{}},
                      .boneIndex = k};
      bone.offset = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(k), 0, 0, 1};
      record.nodes.push_back(bone);
    }
    const auto& draws = RenderAt(record, 0);
    std::vector<std::pair<UINT, UINT>> drawn;
    for (const auto& draw : draws) {
      drawn.emplace_back(draw.call.startIndex, draw.call.primitiveCount);
    }
    EXPECT_EQ(drawn, c.draws);
    ASSERT_EQ(loaded_.ErrorLines(), static_cast<int>(c.reports.size()))
        << loaded_.errors;
    std::istringstream lines(loaded_.errors);
    std::string line;
    for (const std::string& report : c.reports) {
      std::getline(lines, line);
      EXPECT_NE(line.find("scene.3d"), std::string::npos) << line;
      EXPECT_NE(line.find(report), std::string::npos) << line;
    }
    if (c.bones == 0 || draws.empty()) continue;
    // Blend matrix k carries bone k, as far as the vertices reach.
    const std::uint32_t reached = std::min(c.bones, 255u);
    for (std::uint32_t k = 1; k <= reached; ++k) {
      EXPECT_EQ(draws[0].state.world[k]._41, float(k)) << "bone " << k;
    }
  }
}

}  // namespace
