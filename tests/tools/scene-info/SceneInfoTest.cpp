// scene-info: the JSON document of a loaded scene, and the program around
// it.
#include "scene-info/SceneInfo.h"

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "engine/scene/SceneFileTestSupport.h"

namespace scene_test {
namespace {

// Checks the JSON text of a scene against records built in memory. Most tests build a SceneRecord,
// pass it to Describe, which loads it, may animate it and returns the JSON, and then compare the
// whole text or search it for fragments. The last test instead writes scene bytes to files and
// runs the scene-info program on them, checking its output and exit status. Sample is the shared
// input, and its values are chosen so that stored state and animated state differ.
class SceneInfoTest : public testing::Test {
 protected:
  // A little of everything.
  static SceneRecord Sample() {
    SceneRecord record;
    record.flareFrames = {{{.x = 10, .y = -20, .size = 2.5f, .extra = 7}}};
    record.lastFrame = 300;
    record.materials = {{.name = "Glass",
                         .flags = 0x01,
                         .opacity = 0.5f,
                         .red = 0.25f,
                         .textureName = "",
                         .secondTextureName = "env.tga"}};
    // The mesh asks for "glass" while the material is "Glass"; the expected JSON prints "Glass",
    // so the lookup must ignore case.
    MeshRecord mesh = Triangle("Tri", "glass");
    // Starts hidden so that the visibility key below, whose value 0 leads to "hidden": 0 once
    // animated, has a visible effect.
    mesh.hidden = 1;
    mesh.morphable = 1;
    // Stretches the bounds to y 1.1 and z -2. The float nearest 1.1 prints as 1.10000002, which
    // pins the nine significant digits of the output.
    mesh.vertices[2].position = {0, 1.1f, -2};
    // The target record names its camera, not the other way round; the JSON shows the link from
    // the camera's side, as "target": "Spot".
    record.objects = {PointLightRecord{"Lamp", {1, 2, 3}},
                      TargetCameraRecord{"Cam", {0, 0, -10}, 60, 5},
                      CameraTargetRecord{"Spot", "Cam", {}}, mesh};
    NodeRecord cam = NodeFor("Cam", {0, 0, -10}, format::kTargetCameraNode);
    cam.flags = format::kFovTrack;
    // Differs from the camera's stored 60, so a test can tell whether the field of view came from
    // the record or from the track.
    cam.fovKeys = {{.value = 45, .time = 0}};
    NodeRecord tri = NodeFor("Tri", {}, format::kMeshNode);
    // Of the sample's nodes only this one has the Euler flag, so it alone prints "rotationType":
    // "euler".
    tri.flags = format::kVisibilityTrack | format::kEulerRotation;
    tri.visibilityKeys = {{.value = 0, .time = 0}};
    // Root refers to no object and prints "object": null. The lamp's node stands beside Root
    // rather than under it, so both nesting and a list of several top nodes are covered.
    record.nodes = {{.kind = format::kPlainNode,
                     .name = "Root",
                     .children = {cam, NodeFor("Spot"), tri}},
                    NodeFor("Lamp", {1, 2, 3})};
    return record;
  }

  // Loads the record and returns its JSON; `at` counts only when options.animated is set. An
  // incomplete load fails the test but does not stop it. The clip planes are set before Animate
  // because the projection expected by the animated test depends on them.
  std::string Describe(const SceneRecord& record, SceneInfoOptions options,
                       float at = 0) {
    LoadedScene loaded = files_.Load(record);
    EXPECT_TRUE(loaded.complete) << loaded.errors;
    loaded.scene->nearPlane = 5;
    loaded.scene->farPlane = 50000;
    if (options.animated) loaded.scene->Animate(at);
    return SceneInfoJson(*loaded.scene, options);
  }

  SceneFiles files_{"scene-info"};
};

TEST_F(SceneInfoTest, DescribesTheLoadedScene) {
  // Without animation the stored values stand: fov 60 and hidden 1, although the tracks hold 45
  // and 0. The tracks are given on nodes but are listed under the objects they drive.
  // $EMPTYMATERIAL comes first though the sample has no such material, and its unset texture names
  // are null, while the empty name of "Glass" stays "".
  EXPECT_EQ(Describe(Sample(), {}), R"({
  "lastFrame": 300,
  "lightCount": 1,
  "activeCamera": "Cam",
  "materials": [
    {
      "name": "$EMPTYMATERIAL",
      "flags": 64,
      "opacity": 0,
      "color": [1, 1, 1],
      "textureName": null,
      "secondTextureName": null
    },
    {
      "name": "Glass",
      "flags": 1,
      "opacity": 0.5,
      "color": [0.25, 1, 1],
      "textureName": "",
      "secondTextureName": "env.tga"
    }
  ],
  "objects": [
    {
      "name": "Lamp",
      "class": "PointLight",
      "typeCode": 5,
      "position": [1, 2, 3],
      "lightIndex": 0
    },
    {
      "name": "Cam",
      "class": "TargetCamera",
      "typeCode": 4,
      "position": [0, 0, -10],
      "fov": 60,
      "fovKeys": [
        {"time": 0, "value": 45, "tension": 0, "continuity": 0, "bias": 0, "easeTo": 0, "easeFrom": 0}
      ],
      "roll": 5,
      "rollKeys": null,
      "target": "Spot"
    },
    {
      "name": "Spot",
      "class": "CameraTarget",
      "typeCode": 6,
      "position": [0, 0, 0]
    },
    {
      "name": "Tri",
      "class": "Mesh",
      "typeCode": 1,
      "vertexCount": 3,
      "triangleCount": 1,
      "indexCount": 3,
      "hidden": 1,
      "boundsMin": [0, 0, -2],
      "boundsMax": [1, 1.10000002, 0],
      "material": "Glass",
      "groups": [
        {"material": "Glass", "firstIndex": 0, "triangleCount": 1, "drawable": true}
      ],
      "morphKeys": null,
      "visibilityKeys": [
        {"time": 0, "value": 0, "easeTo": 0, "easeFrom": 0}
      ],
      "morphable": 1
    }
  ],
  "nodes": [
    {
      "name": "Root",
      "kind": 60935,
      "flags": 3,
      "object": null,
      "positionKeys": [],
      "rotationKeys": [],
      "rotationType": "quaternion",
      "scaleKeys": [],
      "children": [
        {
          "name": "Cam.node",
          "kind": 60932,
          "flags": 34,
          "object": "Cam",
          "positionKeys": [
            {"time": 0, "value": [0, 0, -10], "tension": 0, "continuity": 0, "bias": 0, "easeTo": 0, "easeFrom": 0}
          ],
          "rotationKeys": [],
          "rotationType": "quaternion",
          "scaleKeys": [],
          "children": []
        },
        {
          "name": "Spot.node",
          "kind": 60931,
          "flags": 2,
          "object": "Spot",
          "positionKeys": [
            {"time": 0, "value": [0, 0, 0], "tension": 0, "continuity": 0, "bias": 0, "easeTo": 0, "easeFrom": 0}
          ],
          "rotationKeys": [],
          "rotationType": "quaternion",
          "scaleKeys": [],
          "children": []
        },
        {
          "name": "Tri.node",
          "kind": 60930,
          "flags": 20,
          "object": "Tri",
          "positionKeys": [
            {"time": 0, "value": [0, 0, 0], "tension": 0, "continuity": 0, "bias": 0, "easeTo": 0, "easeFrom": 0}
          ],
          "rotationKeys": [],
          "rotationType": "euler",
          "scaleKeys": [],
          "children": []
        }
      ]
    },
    {
      "name": "Lamp.node",
      "kind": 60931,
      "flags": 0,
      "object": "Lamp",
      "positionKeys": [
        {"time": 0, "value": [1, 2, 3], "tension": 0, "continuity": 0, "bias": 0, "easeTo": 0, "easeFrom": 0}
      ],
      "rotationKeys": [],
      "rotationType": "quaternion",
      "scaleKeys": [],
      "children": []
    }
  ],
  "flare": {
    "frames": [
      [[10, -20, 2.5, 7]]
    ]
  }
}
)");
}

TEST_F(SceneInfoTest, AnimatedScenesShowTheirMatrices) {
  // Time 0 is where the sample's keys lie, so the tracks give exactly their key values. For 45
  // degrees the vertical factor is cot(22.5°), about 2.4142, and the horizontal one is 0.75 times
  // that, about 1.8107; the stored 60 degrees would give 1.732.
  const std::string json = Describe(Sample(), {.animated = true}, 0);
  // Perspective(45, 0.75, 5, 50000) and the look from (0, 0, -10) at the
  // origin, rolled by 5 degrees.
  EXPECT_NE(json.find(R"("projection": [1.81066155, 0, 0, 0, 0, 2.41421533,)"),
            std::string::npos)
      << json;
  // The first two values are the cosine and sine of the 5 degree roll.
  EXPECT_NE(json.find(R"("view": [0.99619472, 0.0871556774, 0, 0,)"),
            std::string::npos)
      << json;
  // State after the walk: the field of view from its track, the mesh shown
  // by its visibility track, the lamp's node placed.
  EXPECT_NE(json.find(R"("fov": 45,)"), std::string::npos);
  EXPECT_NE(json.find(R"("hidden": 0,)"), std::string::npos);
  // The lamp's position stands in the fourth row, as matrices here are for row vectors.
  EXPECT_NE(
      json.find(R"("world": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1])"),
      std::string::npos);
}

TEST_F(SceneInfoTest, BuffersShowTheStoredVertices) {
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  // Each field has its own value so that a swapped field shows. The output follows the stored
  // layout, with weights and indices before the normal, unlike the record's order. The four matrix
  // indices print as one little-endian number: 1 + 2*256 + 3*65536 + 4*16777216 = 67305985.
  skin.vertices = {{.position = {1, 2, 3},
                    .normal = {4, 5, 6},
                    .weights = {0.5f, 0.25f, 0.125f},
                    .matrixIndices = {1, 2, 3, 4},
                    .u = 7,
                    .v = 8},
                   {},
                   {}};
  // Descending, so that sorted or renumbered indices would not match.
  skin.indices = {2, 1, 0};
  SceneRecord record = MinimalScene();
  record.objects = {skin};
  const std::string json = Describe(record, {.buffers = true});
  EXPECT_NE(json.find("[1, 2, 3, 0.5, 0.25, 0.125, 67305985, 4, 5, 6, 7, 8]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("indexData": [2, 1, 0])"), std::string::npos);
}

// A node's name is its own even when the node list took an earlier node of
// that name; null is for references that find nothing.
TEST_F(SceneInfoTest, NodesKeepTheirOwnNames) {
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 2;
  skin.vertices = {{}, {}, {}};
  skin.indices = {0, 1, 2};
  // A group covers three indices per triangle: the first ends at 0 + 3 = 3 and fits, the second at
  // 1 + 3 = 4 and does not.
  skin.groups = {{"", 0, 1}, {"", 1, 1}};
  SceneRecord record = MinimalScene();
  record.objects = {skin};
  const auto bone = [](const std::string& name, std::uint32_t index) {
    return NodeRecord{.kind = format::kBoneNode,
                      .name = name,
                      .objectName = "Skin",
                      .boneIndex = index};
  };
  // "Twin" and "twin" differ only in case, which makes them one name to the node list. "Lost"
  // points at an object that does not exist, and so supplies the expected "object": null.
  record.nodes = {{.name = "Twin", .objectName = "Skin"},
                  bone("twin", 1),
                  bone("Other", 2),
                  {.name = "Lost", .objectName = "Nothing"}};
  const std::string json = Describe(record, {});
  EXPECT_EQ(json.find(R"("name": null)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("name": "twin",)"), std::string::npos) << json;
  // The skin's bone entry must name the bone node itself, not the earlier "Twin" that a search by
  // name would find.
  EXPECT_NE(json.find(R"({"node": "twin", "offset")"), std::string::npos);
  EXPECT_NE(json.find(R"("object": null,)"), std::string::npos);
  // The second group reaches past the three indices.
  EXPECT_NE(
      json.find(R"("firstIndex": 1, "triangleCount": 1, "drawable": false)"),
      std::string::npos);
}

// The program: JSON alone on stdout, problems on stderr, and the exit
// status.
TEST_F(SceneInfoTest, TheProgramPrintsJsonAndTellsHowTheLoadWent) {
  const std::string program =
      std::string(SHOW_BINARY_DIR) + "/tools/scene-info/scene-info";
  std::vector<std::uint8_t> bytes = SceneBytes(Sample());
  const std::string whole = files_.Write("whole.3d", bytes).string();
  // Cutting the last five bytes leaves a file whose beginning still loads: the run below ends with
  // 1 but prints the last frame number.
  bytes.resize(bytes.size() - 5);
  const std::string cut = files_.Write("cut.3d", bytes).string();
  std::string out;
  // Each call overwrites `out`, so a check on the output belongs directly after the run it is
  // about.
  const auto run = [&](const std::vector<std::string>& arguments) {
    const test_support::ProgramRun result =
        test_support::RunProgram(program, arguments, files_.folder());
    out = result.out;
    return result.exitCode;
  };
  // --at adds the matrices and --buffers the vertex data; both appear in the one document.
  EXPECT_EQ(run({"--at", "50", "--buffers", whole}), 0);
  EXPECT_EQ(out.front(), '{');
  EXPECT_NE(out.find("\"vertexData\""), std::string::npos);
  EXPECT_NE(out.find("\"projection\""), std::string::npos);
  EXPECT_EQ(run({cut}), 1);
  EXPECT_NE(out.find("\"lastFrame\": 300"), std::string::npos);
  // Status 2 covers a missing or malformed time, a second scene and a file that is not there;
  // status 1 is for a scene that loaded only in part.
  EXPECT_EQ(run({"--at"}), 2);
  EXPECT_EQ(run({"--at", "soon", whole}), 2);
  EXPECT_EQ(run({whole, whole}), 2);
  EXPECT_EQ(run({"missing.3d"}), 2);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace scene_test
