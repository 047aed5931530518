// The .3d reader on cut-off, inconsistent and hostile files: no crash, no
// read or write outside a buffer, no allocation the file cannot back, one
// line on stderr per problem, and everything read before a fault kept.
#include <gtest/gtest.h>

#include <functional>

#include "SceneFileTestSupport.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/SkinnedMesh.h"
#include "engine/scene/TargetCamera.h"

namespace scene_test {
namespace {

// Feeds the scene reader damaged files and checks what survives. Each test builds bytes, either
// from a SceneRecord or by driving SceneFileWriter field by field, loads them through files_ and
// looks at the complete flag, the number of error lines and the lists of the scene that comes
// back. Two outcomes are told apart: a fault at which the reader stops gives complete == false,
// while a bad value inside a readable record is handled in place and the load still counts as
// complete. Several tests end with Render, so that a bad reference left in the scene is actually
// used.
class SceneFileHostileTest : public testing::Test {
 protected:
  SceneFiles files_{"scene-file-hostile"};
};

// One of every record, for cutting short.
SceneRecord EveryRecord() {
  // The result has to load without a single error line, because the cutting test takes it as its
  // baseline. So the references agree: groups name listed materials, AimAt follows the camera it
  // names, and the one bone of Skin has a node that sets it.
  SceneRecord record = MinimalScene();
  record.flareFrames = {{{10, 10, 5, 1}}, {}};
  // Bit 0x40 suppresses the texture names, also next to 0x01, so neither record carries any.
  record.materials = {{.name = "Flat", .flags = 0x40},
                      {.name = "Shiny", .flags = 0x41}};
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 1;
  skin.vertices = {{.position = {1, 0, 0}}, {}, {}};
  skin.indices = {0, 1, 2};
  skin.groups = {{"Flat", 0, 1}};
  record.objects = {PointLightRecord{"Lamp"},
                    Triangle("Box", "Shiny"),
                    skin,
                    TargetCameraRecord{"Aim"},
                    CameraTargetRecord{"AimAt", "Aim", {0, 0, 1}},
                    FreeCameraRecord{"Free"}};
  NodeRecord box = NodeFor("Box", {}, format::kMeshNode);
  // Only the track bits are set by hand. The child and sibling bits follow from the record's place
  // in the tree when it is written.
  box.flags = format::kMorphTrack | format::kVisibilityTrack;
  box.morphKeys = {{"Box", 0}};
  box.visibilityKeys = {{0, 0}};
  NodeRecord aim = NodeFor("Aim", {}, format::kTargetCameraNode);
  aim.flags = format::kRollTrack | format::kFovTrack;
  aim.rollKeys = {{.value = 1}};
  aim.fovKeys = {{.value = 2}};
  // Bones are numbered from 1, so index 1 is the only bone of a mesh with boneCount 1. Without
  // this node the load would add a line about an unset bone.
  NodeRecord bone{.kind = format::kBoneNode,
                  .name = "Bone",
                  .objectName = "Skin",
                  .rotationKeys = {{.axis = {0, 1, 0}, .angle = 1}},
                  .boneIndex = 1};
  // Five children under Root and a second top-level node let cuts fall inside a nested list as
  // well as after the return to the top level.
  record.nodes = {
      {.name = "Root",
       .children = {NodeFor("Lamp"), box, aim, bone, NodeFor("AimAt")}},
      NodeFor("Free")};
  return record;
}

// The size test comes first because std::equal walks the whole of part and would run off the end
// of a shorter whole. An empty part passes, which suits a cut before the first object.
bool StartsWith(const std::vector<std::string>& whole,
                const std::vector<std::string>& part) {
  return part.size() <= whole.size() &&
         std::equal(part.begin(), part.end(), whole.begin());
}

TEST_F(SceneFileHostileTest, EveryCutKeepsWhatWasReadAndSaysSoOnce) {
  const std::vector<std::uint8_t> whole = SceneBytes(EveryRecord());
  // The uncut file must load without complaint first; otherwise the single line expected below
  // could come from the records and not from the cut.
  const LoadedScene full = files_.Load(whole);
  ASSERT_TRUE(full.complete) << full.errors;
  ASSERT_EQ(full.errors, "");
  const auto materials = Names(full.scene->materials());
  const auto objects = Names(full.scene->objects());
  const auto nodes = Names(full.scene->nodes());

  std::size_t lastObjects = 0;
  // Runs from the empty file to one byte short of the whole, so cuts between fields and cuts
  // inside a field are both tried.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const LoadedScene cut = files_.Load(
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + size));
    SCOPED_TRACE("cut at " + std::to_string(size));
    EXPECT_FALSE(cut.complete);
    // Exactly one line: a cut before the bone node leaves Skin's bone unset, and that must not be
    // reported on top of the early end.
    EXPECT_EQ(cut.ErrorLines(), 1) << cut.errors;
    EXPECT_NE(cut.errors.find("scene.3d"), std::string::npos);
    // What a shorter file gives is the start of what the whole file gives.
    EXPECT_TRUE(StartsWith(materials, Names(cut.scene->materials())));
    EXPECT_TRUE(StartsWith(objects, Names(cut.scene->objects())));
    EXPECT_TRUE(StartsWith(nodes, Names(cut.scene->nodes())));
    // A longer cut may finish one more object but may not lose one, so the count never falls from
    // one size to the next.
    EXPECT_GE(cut.scene->objects().Size(), lastObjects);
    lastObjects = cut.scene->objects().Size();
    // And it can be drawn.
    cut.scene->Render(10);
  }
}

// Bytes of a file built by a writer up to a point of the test's choosing.
using Build = std::function<void(SceneFileWriter&)>;

// Each call starts with a fresh writer, so nothing carries over between cases. Writing single
// fields allows counts and endings that contradict each other, such as a count of 2 followed by
// one record.
std::vector<std::uint8_t> Bytes(const Build& build) {
  SceneFileWriter writer;
  build(writer);
  return writer.bytes();
}

// The magic, one empty flare frame and lastFrame.
void Head(SceneFileWriter& writer) {
  writer.Magic();
  writer.Flare({{}});
  writer.U32(0);
}

// Leaves the writer where the object section starts. A later test looks for Flat to see that
// materials survive a fault behind them.
void HeadAndMaterials(SceneFileWriter& writer) {
  Head(writer);
  writer.MaterialSection({{.name = "Flat", .flags = 0x40}});
}

// A mesh record head: name, type and the mesh header with these counts.
void MeshHead(SceneFileWriter& writer, std::uint32_t vertices,
              std::uint32_t triangles, std::uint32_t indices,
              std::uint32_t groups) {
  writer.String("Bad");
  writer.U32(format::kMeshRecord);
  // The suffix on 0u matters: the braced list needs one element type, and a plain 0 would be an
  // int beside the unsigned counts.
  for (std::uint32_t value : {vertices, triangles, indices, 0u}) {
    writer.U32(value);
  }
  writer.Vec3({});
  writer.U32(groups);
  writer.U32(0);  // morphable
}

// One file that must stop the load. The name only labels the case in a failure message.
struct Refusal {
  const char* name;
  Build build;
  const char* message;  // part of the one line the load writes
};

// Each file ends at or soon after the bad value, so no bytes back what it announces. The expected
// text names the value or limit at fault and not just an early end, which shows that the value was
// checked before the reader went on.
TEST_F(SceneFileHostileTest, CountsTheFileCannotHoldAreRefusedBeforeMaking) {
  const Refusal cases[] = {
      {"flare frames",
       [](SceneFileWriter& w) {
         w.Magic();
         w.U32(0xFFFFFFFF);
       },
       "flare frame count 4294967295"},
      {"flare elements",
       [](SceneFileWriter& w) {
         w.Magic();
         w.U32(1);
         w.U32(0);
         // 0x40000000 times an element size that is a multiple of 4 bytes is a multiple of 2^32.
         // Worked out in 32 bits it would wrap to 0 and seem to fit into any file.
         w.U32(0x40000000);
       },
       "flare element count"},
      {"vertices",
       [](SceneFileWriter& w) {
         HeadAndMaterials(w);
         w.U32(format::kObjectMarker);
         w.U32(1);
         // Everything but the vertex count is consistent: one triangle, three indices, one group.
         // At 32 bytes a vertex in the buffer, 0x7FFFFFFF vertices would take 68,719,476,704
         // bytes, about 64 GiB.
         MeshHead(w, 0x7FFFFFFF, 1, 3, 1);
       },
       "mesh 'Bad' needs at least"},
      {"keys",
       [](SceneFileWriter& w) {
         HeadAndMaterials(w);
         w.ObjectSection({});
         w.U32(format::kNodeMarker);
         w.U32(format::kObjectNode);
         w.U32(0);
         w.String("Node");
         w.String("");
         // The first of a node's three key counts, asking for 4,294,967,280 keys with nothing
         // behind it. The two strings before it are the node's name and an empty object name.
         w.U32(0xFFFFFFF0);
       },
       "vector key count"},
      {"a long string",
       [](SceneFileWriter& w) {
         Head(w);
         w.U32(format::kMaterialMarker);
         w.U32(1);
         // One byte over the limit; 255 is accepted, as TheLongestStringIsRead checks.
         w.String(std::string(256, 'x'));
       },
       "longer than 255 bytes"},
      {"an unknown record type",
       [](SceneFileWriter& w) {
         HeadAndMaterials(w);
         w.U32(format::kObjectMarker);
         // The count promises two records, so the reader goes on to the second, whose name stands
         // before the type that turns out to be unknown.
         w.U32(2);
         w.Object(FreeCameraRecord{"Kept"});
         w.String("Odd");
         w.U32(0xFF07);
       },
       "unknown record type 0xFF07"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedScene loaded = files_.Load(Bytes(c.build));
    EXPECT_FALSE(loaded.complete);
    EXPECT_EQ(loaded.ErrorLines(), 1) << loaded.errors;
    EXPECT_NE(loaded.errors.find(c.message), std::string::npos)
        << loaded.errors;
  }
}

TEST_F(SceneFileHostileTest, TheLongestStringIsRead) {
  SceneRecord record = MinimalScene();
  const std::string longest(255, 'n');
  record.materials = {{.name = longest, .flags = 0x40}};
  const LoadedScene loaded = files_.Load(record);
  EXPECT_TRUE(loaded.complete) << loaded.errors;
  // Looking it up by all 255 characters shows that the name was not shortened.
  EXPECT_NE(loaded.scene->FindMaterial(longest), nullptr);
}

TEST_F(SceneFileHostileTest, UnknownTypeKeepsTheObjectsBeforeIt) {
  const LoadedScene loaded = files_.Load(Bytes([](SceneFileWriter& w) {
    HeadAndMaterials(w);
    w.U32(format::kObjectMarker);
    w.U32(2);
    w.Object(FreeCameraRecord{"Kept"});
    w.String("Odd");
    w.U32(0xFF07);
    w.NodeSection({NodeFor("Kept")});
  }));
  EXPECT_EQ(Names(loaded.scene->objects()), std::vector<std::string>{"Kept"});
  EXPECT_NE(loaded.scene->FindMaterial("Flat"), nullptr);
}

// A mesh without vertices is left out; a mesh whose draws would read
// outside its buffers is kept without those draws. The records after it are
// read as usual.
TEST_F(SceneFileHostileTest, MeshesReachingPastTheirBuffersDrawNoFurther) {
  struct Case {
    const char* name;
    // Applied to a sound one-triangle mesh, so that each case has a single thing wrong.
    std::function<void(MeshRecord&)> spoil;
    bool leftOut;
    const char* message;  // none: no line
  };
  // The mesh starts with 3 vertices and 3 indices. Index 3 is then the first value out of range,
  // since 0 to 2 are valid, and a triangle count of 2 asks for 6 indices where 3 exist.
  const Case cases[] = {
      {"no vertices", [](MeshRecord& m) { m.vertices.clear(); }, true,
       "has no vertices"},
      {"an index past the vertices", [](MeshRecord& m) { m.indices[1] = 3; },
       false, "index past the mesh's 3 vertices"},
      {"too many triangles", [](MeshRecord& m) { m.triangleCount = 2; }, false,
       "reaches past the mesh's 3 indices"},
      {"a group past the indices",
       [](MeshRecord& m) {
         // Starts at index 1 and needs three indices, 1 to 3, while the last one is 2. The message
         // counts groups from 0, so this second group is number 1.
         m.groups.push_back({"", 1, 1});
       },
       false, "material group 1"},
      // A single group draws the header's count, not its own run.
      {"a huge group", [](MeshRecord& m) { m.groups[0].triangleCount = ~0u; },
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRecord record = MinimalScene();
    MeshRecord bad = Triangle("Bad");
    c.spoil(bad);
    // Good stands behind Bad, so it comes out right only if all of Bad's bytes were consumed,
    // whatever was wrong with them.
    record.objects = {bad, Triangle("Good")};
    record.nodes = {NodeFor("Bad"), NodeFor("Good")};
    const LoadedScene loaded = files_.Load(record);
    EXPECT_TRUE(loaded.complete);
    EXPECT_EQ(loaded.ErrorLines(), c.message ? 1 : 0) << loaded.errors;
    if (c.message) {
      EXPECT_NE(loaded.errors.find(c.message), std::string::npos)
          << loaded.errors;
    }
    const std::vector<std::string> kept =
        c.leftOut ? std::vector<std::string>{"Good"}
                  : std::vector<std::string>{"Bad", "Good"};
    EXPECT_EQ(Names(loaded.scene->objects()), kept);
    // Holds for a left-out mesh too: its node must hold what the lookup gives for the name, not a
    // pointer to a mesh that is gone. The single line counted above also means that the node's
    // missing object is not reported a second time.
    EXPECT_EQ(loaded.scene->FindNode("Bad.node")->object,
              loaded.scene->FindObject("Bad"));
    EXPECT_EQ(loaded.scene->FindNode("Good.node")->object,
              loaded.scene->FindObject("Good"));
    loaded.scene->Render(0);
  }
}

// Records that name the wrong thing are ignored where they name it; the
// rest of the record is read and used.
TEST_F(SceneFileHostileTest, MisnamedReferencesAreIgnored) {
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 2;
  skin.vertices = {{}, {}, {}};
  skin.indices = {0, 1, 2};
  skin.groups = {{"", 0, 1}};
  const auto bone = [](const std::string& name, const std::string& mesh,
                       std::uint32_t index) {
    return NodeRecord{.kind = format::kBoneNode,
                      .name = name,
                      .objectName = mesh,
                      .boneIndex = index};
  };
  // A mesh node that names a camera: neither of its two tracks has a place there, so each adds a
  // line.
  NodeRecord morph = NodeFor("Free", {}, format::kMeshNode);
  morph.flags = format::kMorphTrack | format::kVisibilityTrack;
  morph.morphKeys = {{"Skin", 0}};
  morph.visibilityKeys = {{1, 0}};
  NodeRecord roll = NodeFor("Free", {}, format::kTargetCameraNode);
  // NodeFor would give this node the same name as the morph node above, so it gets its own.
  roll.name = "Roll";
  roll.flags = format::kRollTrack | format::kFovTrack;
  roll.rollKeys = {{.value = 30}};
  roll.fovKeys = {{.value = 70}};
  // The reverse mix-up: a camera node on a mesh, which has no field of view.
  NodeRecord fov = NodeFor("Skin", {}, format::kCameraNode);
  fov.name = "Fov";
  fov.flags = format::kFovTrack;
  fov.fovKeys = {{.value = 20}};
  SceneRecord record = MinimalScene();
  record.objects = {skin, Triangle("Plain"), FreeCameraRecord{"Free"},
                    CameraTargetRecord{"At", "Free", {1, 2, 3}}};
  // Valid numbers for Skin's two bones are 1 and 2. Zero and Three lie just outside, Plain names a
  // mesh without bones, Lost names no object, and Good sets bone 2.
  record.nodes = {bone("Zero", "Skin", 0),
                  bone("Three", "Skin", 3),
                  bone("Plain", "Plain", 1),
                  bone("Lost", "Nothing", 1),
                  bone("Good", "Skin", 2),
                  morph,
                  roll,
                  fov,
                  NodeFor("Plain")};
  const LoadedScene loaded = files_.Load(record);
  const Scene3D& scene = *loaded.scene;
  EXPECT_TRUE(loaded.complete);
  // At, Zero, Three, Plain, Lost, Free's morph and visibility, Roll's roll,
  // Fov's field of view; then bone 1 of Skin, unset.
  EXPECT_EQ(loaded.ErrorLines(), 10) << loaded.errors;
  EXPECT_NE(loaded.errors.find("camera target 'At' names no target camera"),
            std::string::npos);
  EXPECT_NE(loaded.errors.find("sets bone 3 of 'Skin', which has 2 bones"),
            std::string::npos);

  // Casting to a reference throws std::bad_cast on the wrong class, so the cast checks the type as
  // well.
  const auto& mesh = dynamic_cast<SkinnedMesh&>(*scene.FindObject("Skin"));
  // Bone numbers start at 1 and the vector at 0, so bone 2 of the file is bones[1].
  EXPECT_EQ(mesh.bones[0].node, nullptr);
  EXPECT_EQ(mesh.bones[1].node, scene.FindNode("Good"));
  const auto& free = dynamic_cast<FreeCamera&>(*scene.FindObject("Free"));
  EXPECT_EQ(scene.FindObject("At")->TypeCode(), 6u);
  EXPECT_EQ(scene.FindObject("At")->scene, &scene);
  // The field of view reaches the free camera; the roll has nowhere to go.
  ASSERT_TRUE(free.fovTrack);
  EXPECT_EQ(free.fovTrack->keys[0].value, 70.0f);
  // The node still drives what it names.
  EXPECT_EQ(scene.FindNode("Free.node")->object, &free);
  EXPECT_EQ(scene.FindNode("Plain.node")->object, scene.FindObject("Plain"));
}

// Vertices store bone numbers as single bytes, so nothing past 255 can be reached and only that
// many bones are made. One line reports the limit and one the bones without a node; After shows
// that the next record is still read in step.
TEST_F(SceneFileHostileTest, TooManyBonesKeepThoseVerticesReach) {
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 0xFFFFFFFF;
  skin.vertices = {{}, {}, {}};
  skin.indices = {0, 1, 2};
  SceneRecord record = MinimalScene();
  record.objects = {skin, PointLightRecord{"After"}};
  const LoadedScene loaded = files_.Load(record);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.ErrorLines(), 2) << loaded.errors;
  EXPECT_NE(loaded.errors.find("reach bones 1 to 255 only"), std::string::npos)
      << loaded.errors;
  EXPECT_NE(loaded.errors.find("255 of its first 255 bones are set by no"),
            std::string::npos)
      << loaded.errors;
  EXPECT_EQ(Names(loaded.scene->objects()),
            (std::vector<std::string>{"Skin", "After"}));
  const auto& mesh =
      dynamic_cast<SkinnedMesh&>(*loaded.scene->FindObject("Skin"));
  // boneCount keeps the number from the file while bones holds only what was made. A loop over the
  // bones must therefore go by bones.size(); with boneCount it would run far outside the vector.
  EXPECT_EQ(mesh.boneCount, 0xFFFFFFFFu);
  EXPECT_EQ(mesh.bones.size(), 255u);
}

// Each node announces a child, so a reader that recursed without a limit would go 100000 calls
// deep and could exhaust the stack.
TEST_F(SceneFileHostileTest, DeepNestingStopsAtTheLimit) {
  const LoadedScene loaded = files_.Load(Bytes([](SceneFileWriter& w) {
    HeadAndMaterials(w);
    w.ObjectSection({});
    w.U32(format::kNodeMarker);
    for (int depth = 0; depth < 100000; ++depth) {
      w.U32(format::kObjectNode);
      w.U32(format::kHasChildren);
      w.String("n" + std::to_string(depth));
      w.String("");
      // Three empty key lists finish the node's own data; its child follows directly.
      for (int track = 0; track < 3; ++track) w.U32(0);
    }
  }));
  EXPECT_FALSE(loaded.complete);
  EXPECT_EQ(loaded.ErrorLines(), 1) << loaded.errors;
  EXPECT_NE(loaded.errors.find("nested deeper than 256 levels"),
            std::string::npos);
  // n0 at the top level plus 256 levels below it makes 257 nodes, which stay in the scene when the
  // limit stops the load.
  EXPECT_EQ(loaded.scene->nodes().Size(), 257u);
  loaded.scene->Render(0);
}

// Siblings share one level, so the limit of 256 must not count them. Reading or drawing them with
// one nested call per sibling would use up stack in step with the length of the chain.
TEST_F(SceneFileHostileTest, LongSiblingChainsNeedNoDepth) {
  SceneRecord record = MinimalScene();
  record.nodes.resize(20000);
  for (std::size_t i = 0; i < record.nodes.size(); ++i) {
    record.nodes[i].name = "n" + std::to_string(i);
  }
  const LoadedScene loaded = files_.Load(record);
  EXPECT_TRUE(loaded.complete) << loaded.errors;
  EXPECT_EQ(loaded.scene->nodes().Size(), 20000u);
  loaded.scene->Render(0);
}

// The magic is checked before anything else. The 4000-character text would also break the 255-byte
// string limit, yet it must be reported as no scene, and a file with only the start of the magic
// gets the same message, not one about an early end.
TEST_F(SceneFileHostileTest, FilesThatAreNoScenes) {
  const Refusal cases[] = {
      {"empty", [](SceneFileWriter&) {}, "not a scene file"},
      {"short", [](SceneFileWriter& w) { w.String("TEV"); },
       "not a scene file"},
      {"text", [](SceneFileWriter& w) { w.String(std::string(4000, 'a')); },
       "not a scene file"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedScene loaded = files_.Load(Bytes(c.build));
    EXPECT_FALSE(loaded.complete);
    EXPECT_EQ(loaded.ErrorLines(), 1) << loaded.errors;
    EXPECT_NE(loaded.errors.find(c.message), std::string::npos);
    // A scene comes back even when nothing was read, and drawing it must work without nodes.
    loaded.scene->Render(0);
  }
}

}  // namespace
}  // namespace scene_test
