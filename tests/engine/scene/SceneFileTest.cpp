// The .3d reader on well-formed files written with the scene writer: every
// record, flag and key list lands where it belongs.
#include <gtest/gtest.h>

#include <cstring>

#include "PictureBytes.h"
#include "SceneFileTestSupport.h"
#include "engine/scene/CameraTarget.h"
#include "engine/scene/EulerRotationTrack.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/QuaternionTrack.h"
#include "engine/scene/SkinnedMesh.h"
#include "engine/scene/TargetCamera.h"

namespace scene_test {
namespace {

// Builds small, correct scene files and compares the loaded scene field by field with what was put
// in. A test fills a SceneRecord, files_ turns it into a file and loads it, and the objects,
// materials and nodes are then looked up by name. Where a wrong number of fields could go
// unnoticed, a further record with known values follows, so that a reader out of step fails there.
// The complete flag is usually asserted first, because a load that stopped early would leave
// pointers unset that the later checks follow.
class SceneFileTest : public testing::Test {
 protected:
  SceneFiles files_{"scene-file"};
};

TEST_F(SceneFileTest, SmallestFileIsSixtyFourBytesAndLoadsWhole) {
  // The bytes are spelled out so that the layout is fixed by something other than the writer. Most
  // other tests go through the writer alone, where the same mistake in writer and reader would
  // cancel out.
  const std::vector<std::uint8_t> expected = {
      0x54, 0x45, 0x56, 0x33, 0x44, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00,
      0x10, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x20, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x30, 0x00, 0x00, 0x03, 0xEE,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(SceneBytes(MinimalScene()), expected);

  const LoadedScene loaded = files_.Load(expected);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.errors, "");
  const Scene3D& scene = *loaded.scene;
  // The scene brings this material itself; the file lists none.
  EXPECT_EQ(Names(scene.materials()),
            std::vector<std::string>{"$EMPTYMATERIAL"});
  EXPECT_EQ(scene.objects().Size(), 0u);
  EXPECT_EQ(scene.lastFrame, 99u);
  ASSERT_NE(scene.flare(), nullptr);
  ASSERT_EQ(scene.flare()->frames().size(), 1u);
  EXPECT_TRUE(scene.flare()->frames()[0].elements.empty());
  const SceneNode* root = scene.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->kind, format::kObjectNode);
  // With no objects in the scene there is nothing for the node to drive.
  EXPECT_EQ(root->object, nullptr);
  EXPECT_EQ(root->firstChild, nullptr);
  EXPECT_EQ(root->nextSibling, nullptr);
  // Even a node without keys has its three tracks; they are just empty. This is an ASSERT because
  // the next lines follow the pointers.
  ASSERT_TRUE(root->positionTrack && root->rotationTrack && root->scaleTrack);
  EXPECT_TRUE(root->positionTrack->keys.empty());
  EXPECT_TRUE(root->scaleTrack->keys.empty());
  EXPECT_EQ(scene.activeCamera, nullptr);
}

TEST_F(SceneFileTest, WrongMagicOrMarkerStopsTheLoad) {
  std::vector<std::uint8_t> lowerCase = SceneBytes(MinimalScene());
  // Overwrites just the five letters. Names in a scene are found in any case, but the magic has to
  // match exactly.
  std::memcpy(lowerCase.data(), "tev3d", 5);
  const LoadedScene notRead = files_.Load(lowerCase);
  EXPECT_FALSE(notRead.complete);
  EXPECT_EQ(notRead.scene->flare(), nullptr);
  EXPECT_EQ(notRead.scene->root(), nullptr);
  EXPECT_EQ(notRead.ErrorLines(), 1);

  SceneFileWriter writer;
  writer.Magic();
  writer.Flare({{}});
  // Read before the bad marker, so it must survive. The object and node sections behind the marker
  // are sound, and still none of their records may appear.
  writer.U32(7);
  writer.U32(0x2021);  // not the material marker
  writer.ObjectSection({PointLightRecord{"Lamp"}});
  writer.NodeSection({{}});
  const LoadedScene stopped = files_.Load(writer.bytes());
  EXPECT_FALSE(stopped.complete);
  EXPECT_EQ(stopped.scene->lastFrame, 7u);
  EXPECT_EQ(Names(stopped.scene->materials()),
            std::vector<std::string>{"$EMPTYMATERIAL"});
  EXPECT_EQ(stopped.scene->objects().Size(), 0u);
  EXPECT_EQ(stopped.scene->root(), nullptr);
  // The error line quotes the marker it found, in hexadecimal, and not only the one it wanted.
  EXPECT_NE(stopped.errors.find("0x2021"), std::string::npos);
}

TEST_F(SceneFileTest, MaterialRecordsReadTheTextureNamesTheirFlagsAskFor) {
  struct Case {
    MaterialRecord record;
    // No value means that the record carries no such name; an empty string means that a name was
    // read and was empty. Comparing optionals keeps the two apart.
    std::optional<std::string> texture, second;
  };
  // Bit 0x01 without 0x40 asks for two names. With neither bit there is one, as 0x00 and 0x20
  // show.
  const Case cases[] = {
      // 0x40 wins over 0x01: no names at all.
      {{.name = "A",
        .flags = 0x41,
        .textureName = "x",
        .secondTextureName = "y"},
       std::nullopt,
       std::nullopt},
      {{.name = "B", .flags = 0x00, .textureName = ""}, "", std::nullopt},
      {{.name = "C",
        .flags = 0x01,
        .textureName = "one.tga",
        .secondTextureName = ""},
       "one.tga",
       ""},
      {{.name = "D", .flags = 0x20, .textureName = "two.tga"},
       "two.tga",
       std::nullopt},
  };
  SceneRecord record = MinimalScene();
  for (const Case& c : cases) record.materials.push_back(c.record);
  // A name too many or too few in an earlier record would shift these numbers. 0.5 and 0.25 are
  // exact in binary, so plain equality works; green is left at its default of 1.
  record.materials.push_back(
      {.name = "Last", .flags = 0x40, .opacity = 0.5f, .red = 0.25f});
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  for (const Case& c : cases) {
    const Material* material = loaded.scene->FindMaterial(c.record.name);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->flags, c.record.flags) << c.record.name;
    EXPECT_EQ(material->textureName, c.texture) << c.record.name;
    EXPECT_EQ(material->secondTextureName, c.second) << c.record.name;
  }
  // The record after them is read in step.
  const Material* last = loaded.scene->FindMaterial("last");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->opacity, 0.5f);
  EXPECT_EQ(last->red, 0.25f);
  EXPECT_EQ(last->green, 1.0f);
}

TEST_F(SceneFileTest, AlphaMasksTurnOnBlending) {
  // Pictures and masks have to be in the folder before the load, which looks for them while it
  // sets up the materials. A mask has the picture's name with the ending .a, and bare.tga has none
  // on purpose.
  test_support::WriteSolidTga(files_.folder() / "wood.tga", 4, 4, 0xFF806040);
  test_support::WriteSolidTga(files_.folder() / "sky.tga", 4, 4, 0xFF4080C0);
  test_support::WriteSolidTga(files_.folder() / "bare.tga", 4, 4, 0xFF000000);
  test_support::WriteBytes(files_.folder() / "wood.a",
                           test_support::SolidMask(4, 4, 0x80));
  test_support::WriteBytes(files_.folder() / "sky.a",
                           test_support::SolidMask(4, 4, 0x40));
  struct Case {
    MaterialRecord record;
    std::uint32_t flags;
    std::uint32_t blendMode;
  };
  // A mask on the first texture adds 0x14 to the flags and changes the blend mode; one on the
  // second adds 0x80 and leaves the mode alone. BothMasked therefore ends with 0x01 + 0x14 + 0x80
  // = 0x95, while Bare keeps the flags from its record.
  const Case cases[] = {
      {{.name = "Masked", .flags = 0x00, .textureName = "wood.tga"},
       0x14,
       Material::kBlendAlphaAdd},
      {{.name = "Bare", .flags = 0x00, .textureName = "bare.tga"},
       0x00,
       Material::kBlendAdd},
      {{.name = "SecondMasked",
        .flags = 0x01,
        .textureName = "bare.tga",
        .secondTextureName = "sky.tga"},
       0x81,
       Material::kBlendAdd},
      {{.name = "BothMasked",
        .flags = 0x01,
        .textureName = "wood.tga",
        .secondTextureName = "sky.tga"},
       0x95,
       Material::kBlendAlphaAdd},
  };
  SceneRecord record = MinimalScene();
  for (const Case& c : cases) record.materials.push_back(c.record);
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  for (const Case& c : cases) {
    const Material* material = loaded.scene->FindMaterial(c.record.name);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->flags, c.flags) << c.record.name;
    EXPECT_EQ(material->blendMode, c.blendMode) << c.record.name;
  }
  // Loading the materials also leaves their textures findable by name, again in any case.
  EXPECT_NE(FindTexture("wood.tga"), nullptr);
  EXPECT_NE(FindTexture("SKY.TGA"), nullptr);
}

TEST_F(SceneFileTest, NamesAreEnteredOnceAndFoundInAnyCase) {
  SceneRecord record = MinimalScene();
  // The numbers tell the entries apart: red 0 would show that the file had replaced the scene's
  // own empty material, and opacity 2 that the second Stone had replaced the first.
  record.materials = {{.name = "$emptymaterial", .flags = 0x40, .red = 0},
                      {.name = "Stone", .flags = 0x40, .opacity = 1},
                      {.name = "STONE", .flags = 0x40, .opacity = 2}};
  record.objects = {PointLightRecord{"Lamp", {1, 0, 0}},
                    PointLightRecord{"lamp", {2, 0, 0}}};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  EXPECT_EQ(Names(loaded.scene->materials()),
            (std::vector<std::string>{"$EMPTYMATERIAL", "Stone"}));
  EXPECT_EQ(loaded.scene->FindMaterial("$EMPTYMATERIAL")->red, 1.0f);
  EXPECT_EQ(loaded.scene->FindMaterial("stone")->opacity, 1.0f);
  const auto* lamp =
      dynamic_cast<const PointLight*>(loaded.scene->FindObject("LAMP"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->position.x, 1.0f);
  // The second lamp is not listed, yet it took its light slot.
  EXPECT_EQ(loaded.scene->objects().Size(), 1u);
  // Slots are counted per light record read, so lightCount can be larger than the number of lamps
  // that can be found by name.
  EXPECT_EQ(loaded.scene->lightCount, 2u);
}

TEST_F(SceneFileTest, ObjectRecordsMakeTheirClasses) {
  SceneRecord record = MinimalScene();
  // Lights are mixed with other objects to show that lightIndex counts lights only: L1 is the
  // fourth object and still has index 1.
  record.objects = {PointLightRecord{"L0", {1, 2, 3}},
                    Triangle("Mesh"),
                    FreeCameraRecord{"Free", {4, 5, 6}, 50},
                    PointLightRecord{"L1"},
                    TargetCameraRecord{"Aim", {7, 8, 9}, 60, 15},
                    CameraTargetRecord{"AimAt", "aim", {1, 1, 1}}};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  const Scene3D& scene = *loaded.scene;
  EXPECT_EQ(
      Names(scene.objects()),
      (std::vector<std::string>{"L0", "Mesh", "Free", "L1", "Aim", "AimAt"}));
  EXPECT_EQ(dynamic_cast<PointLight&>(*scene.FindObject("L0")).lightIndex, 0u);
  EXPECT_EQ(dynamic_cast<PointLight&>(*scene.FindObject("L1")).lightIndex, 1u);
  EXPECT_EQ(dynamic_cast<PointLight&>(*scene.FindObject("L0")).position,
            Vector3(1, 2, 3));
  const auto& free = dynamic_cast<FreeCamera&>(*scene.FindObject("Free"));
  EXPECT_EQ(free.position, Vector3(4, 5, 6));
  EXPECT_EQ(free.fov, 50.0f);
  // No node brings keys here, so there is no track and fov holds the value from the record. Code
  // that wants the track has to test for null first.
  EXPECT_EQ(free.fovTrack, nullptr);
  const auto& aim = dynamic_cast<TargetCamera&>(*scene.FindObject("Aim"));
  EXPECT_EQ(aim.fov, 60.0f);
  EXPECT_EQ(aim.roll, 15.0f);
  // The record of the target names the camera, here in lower case, but the link runs the other
  // way, from camera to target. It can only be made once the target's record, which comes later,
  // has been read.
  EXPECT_EQ(aim.target, scene.FindObject("AimAt"));
  EXPECT_EQ(aim.target->position, Vector3(1, 1, 1));
  // The free camera comes first in the list.
  EXPECT_EQ(scene.activeCamera, &free);
}

TEST_F(SceneFileTest, MeshVerticesIndicesAndGroupsFillTheBuffers) {
  SceneRecord record = MinimalScene();
  record.materials = {{.name = "Red", .flags = 0x40}};
  MeshRecord mesh;
  mesh.name = "Mesh";
  mesh.hidden = 1;
  // The lowest and highest values are spread over the three vertices, so no single vertex gives
  // the bounds.
  mesh.vertices = {{{1, 5, -2}, {0, 0, 1}, 0.25f, 0.75f},
                   {{-3, 7, 0}, {0, 1, 0}, 1, 0},
                   {{2, -1, 4}, {1, 0, 0}, 0, 1}};
  mesh.indices = {0, 1, 2, 2, 1, 0};
  // The first name differs in case from the material Red, and the second is listed nowhere. The
  // second run starts at index 3, right after the three indices of the first triangle.
  mesh.groups = {{"red", 0, 1}, {"Unknown", 3, 1}};
  MeshRecord morphing = Triangle("Morphing", "Red");
  morphing.morphable = 1;
  record.objects = {mesh, morphing};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;

  const auto& plain = dynamic_cast<Mesh&>(*loaded.scene->FindObject("Mesh"));
  // Taken axis by axis: x from 1, -3, 2 gives -3 and 2; y from 5, 7, -1 gives -1 and 7; z from -2,
  // 0, 4 gives -2 and 4.
  EXPECT_EQ(plain.boundsMin, Vector3(-3, -1, -2));
  EXPECT_EQ(plain.boundsMax, Vector3(2, 7, 4));
  EXPECT_EQ(plain.hidden, 1u);
  EXPECT_EQ(plain.vertexCount, 3u);
  EXPECT_EQ(plain.triangleCount, 2u);
  EXPECT_EQ(plain.indexCount, 6u);
  // For a plain mesh this field holds a vertex format code, the same value that the buffer reports
  // as its FVF below.
  EXPECT_EQ(plain.vertexShader, 0x112u);
  const Material* red = loaded.scene->FindMaterial("Red");
  // The mesh's own material agrees with that of its first group.
  EXPECT_EQ(plain.material, red);
  ASSERT_EQ(plain.groups.size(), 2u);
  EXPECT_EQ(plain.groups[0].material, red);
  // An unknown material name leaves a null pointer and not the empty material, so code that walks
  // the groups has to expect null.
  EXPECT_EQ(plain.groups[1].material, nullptr);
  EXPECT_EQ(plain.groups[1].firstIndex, 3u);
  D3DVERTEXBUFFER_DESC vertices{};
  plain.vertexBuffer->GetDesc(&vertices);
  // Three floats for the position, three for the normal and two for the texture coordinates make
  // 32 bytes a vertex; three vertices take 96.
  EXPECT_EQ(vertices.Size, 96u);
  EXPECT_EQ(vertices.Usage, D3DUSAGE_WRITEONLY);
  EXPECT_EQ(vertices.FVF, 0x112u);
  EXPECT_EQ(vertices.Pool, D3DPOOL_DEFAULT);
  float first[8];
  std::memcpy(first, plain.vertexBuffer->data(), sizeof first);
  EXPECT_EQ(std::vector<float>(first, first + 8),
            (std::vector<float>{1, 5, -2, 0, 0, 1, 0.25f, 0.75f}));
  std::uint16_t indices[6];
  std::memcpy(indices, plain.indexBuffer->data(), sizeof indices);
  EXPECT_EQ(std::vector<std::uint16_t>(indices, indices + 6),
            (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 0}));
  D3DINDEXBUFFER_DESC indexDesc{};
  plain.indexBuffer->GetDesc(&indexDesc);
  EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX16);
  EXPECT_EQ(indexDesc.Usage, D3DUSAGE_WRITEONLY);

  const auto& morph =
      dynamic_cast<Mesh&>(*loaded.scene->FindObject("Morphing"));
  EXPECT_EQ(morph.morphable, 1u);
  // Checked on its own because the next line would also pass if both values were 0.
  EXPECT_NE(loaded.scene->tweenShader, 0u);
  EXPECT_EQ(morph.vertexShader, loaded.scene->tweenShader);
  morph.vertexBuffer->GetDesc(&vertices);
  // Besides using the scene's tween shader, a morphing mesh has software processing on both of its
  // buffers and no format code on the vertex buffer, since the layout is then the shader's
  // business.
  EXPECT_EQ(vertices.Usage, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING);
  EXPECT_EQ(vertices.FVF, 0u);
  morph.indexBuffer->GetDesc(&indexDesc);
  EXPECT_EQ(indexDesc.Usage, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING);
}

TEST_F(SceneFileTest, SkinnedVerticesAreRearrangedAndBonesSetByBoneNodes) {
  SceneRecord record = MinimalScene();
  SkinnedMeshRecord skin;
  skin.name = "Skin";
  skin.boneCount = 2;
  // Every component of this vertex differs from its neighbours, so a field copied to the wrong
  // place shows up. The matrix indices include 0 and 3, which are no bones of this mesh, and are
  // expected back unchanged.
  skin.vertices = {{.position = {1, 2, 3},
                    .normal = {4, 5, 6},
                    .weights = {0.5f, 0.25f, 0.125f},
                    .matrixIndices = {1, 2, 0, 3},
                    .u = 7,
                    .v = 8},
                   {.position = {9, 9, 9}},
                   {.position = {-9, -9, -9}}};
  skin.indices = {0, 1, 2};
  skin.groups = {{"", 0, 1}};
  record.objects = {skin};
  // Sets the first of the two bones and leaves the second without a node. The offset is a 4 by 4
  // matrix given row by row, with 5, 6, 7 in its last row.
  NodeRecord bone{.kind = format::kBoneNode,
                  .name = "Bone",
                  .objectName = "skin",
                  .boneIndex = 1,
                  .offset = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}};
  record.nodes = {NodeFor("Skin"), bone};
  const LoadedScene loaded = files_.Load(record);
  // Bone 2 is set by no bone node: reported, the load still complete.
  EXPECT_TRUE(loaded.complete);
  EXPECT_NE(loaded.errors.find("1 of its 2 bones"), std::string::npos)
      << loaded.errors;

  const auto& mesh =
      dynamic_cast<SkinnedMesh&>(*loaded.scene->FindObject("Skin"));
  EXPECT_EQ(mesh.vertexShader, 0x111Cu);
  // The bounds of a skinned mesh stay at zero. The vertices at 9 and -9 would give other values if
  // they were worked out as for a plain mesh.
  EXPECT_EQ(mesh.boundsMin, Vector3());
  EXPECT_EQ(mesh.boundsMax, Vector3());
  D3DVERTEXBUFFER_DESC desc{};
  mesh.vertexBuffer->GetDesc(&desc);
  // A stored vertex has twelve slots of four bytes: position 3, weights 3, bone numbers 1, normal
  // 3 and texture coordinates 2. That makes 48 bytes.
  EXPECT_EQ(desc.Size, 3u * 48);
  EXPECT_EQ(desc.FVF, 0x111Cu);
  EXPECT_EQ(desc.Usage, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING);
  float stored[12];
  std::memcpy(stored, mesh.vertexBuffer->data(), sizeof stored);
  std::uint8_t indexBytes[4];
  // Slot 6 holds four one-byte bone numbers and not a float, so its bytes are copied out and
  // compared as integers. The float comparisons cover slots 0 to 5 and 7 to 11 and leave it out.
  std::memcpy(indexBytes, &stored[6], 4);
  EXPECT_EQ(std::vector<float>(stored, stored + 6),
            (std::vector<float>{1, 2, 3, 0.5f, 0.25f, 0.125f}));
  EXPECT_EQ(std::vector<int>(indexBytes, indexBytes + 4),
            (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(std::vector<float>(stored + 7, stored + 12),
            (std::vector<float>{4, 5, 6, 7, 8}));

  ASSERT_EQ(mesh.bones.size(), 2u);
  const SceneNode* boneNode = loaded.scene->FindNode("bone");
  EXPECT_EQ(mesh.bones[0].node, boneNode);
  // Rows and columns count from 1 here, so (4, 2) is the middle value of 5, 6, 7 in the last row.
  EXPECT_EQ(mesh.bones[0].offset(4, 2), 6.0f);
  EXPECT_EQ(mesh.bones[1].node, nullptr);
  // A bone node drives no object.
  EXPECT_EQ(boneNode->object, nullptr);
}

// P (children and sibling), Q (sibling), R, S: P's child Q, Q's sibling R,
// and P's sibling S.
TEST_F(SceneFileTest, NodeFlagsLinkChildrenAndSiblings) {
  SceneRecord record = MinimalScene();
  record.nodes = {{.name = "P", .children = {{.name = "Q"}, {.name = "R"}}},
                  {.name = "S"}};
  const std::vector<std::uint8_t> bytes = SceneBytes(record);
  const LoadedScene loaded = files_.Load(bytes);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  const Scene3D& scene = *loaded.scene;
  SceneNode* p = scene.FindNode("P");
  SceneNode* q = scene.FindNode("Q");
  SceneNode* r = scene.FindNode("R");
  SceneNode* s = scene.FindNode("S");
  // Only the first top-level node is the root. S is reached through its nextSibling, so a walk
  // from the root has to follow the root's siblings as well as its children.
  EXPECT_EQ(scene.root(), p);
  // Bit 0x01 announces a child and 0x02 a sibling. The records above set no flags; the bits come
  // from the shape of the tree when it is written.
  EXPECT_EQ(p->flags, 0x03u);
  EXPECT_EQ(q->flags, 0x02u);
  EXPECT_EQ(r->flags, 0x00u);
  EXPECT_EQ(s->flags, 0x00u);
  EXPECT_EQ(p->firstChild, q);
  EXPECT_EQ(q->nextSibling, r);
  EXPECT_EQ(p->nextSibling, s);
  EXPECT_EQ(q->firstChild, nullptr);
  EXPECT_EQ(r->nextSibling, nullptr);
  // The list keeps file order, in which a node's children come before its next sibling.
  EXPECT_EQ(Names(scene.nodes()),
            (std::vector<std::string>{"P", "Q", "R", "S"}));
}

TEST_F(SceneFileTest, NodeKindsReadTheirTracks) {
  SceneRecord record = MinimalScene();
  // Other serves as a morph target for Box, and AimAt gives the target camera something to look
  // at.
  record.objects = {
      Triangle("Box"), Triangle("Other"), TargetCameraRecord{"Aim", {}, 45, 0},
      CameraTargetRecord{"AimAt", "Aim", {0, 0, 10}}, FreeCameraRecord{"Free"}};
  NodeRecord box = NodeFor("Box", {}, format::kMeshNode);
  // The Euler flag selects Euler rotation keys for this node. The node Last further down has no
  // such flag and gets a quaternion track.
  box.flags =
      format::kMorphTrack | format::kVisibilityTrack | format::kEulerRotation;
  box.eulerKeys = {{.value = {0, 1, 0}, .time = 5}};
  // The first name is found despite its lower case; the second matches no object.
  box.morphKeys = {{"other", 1, 0.5f, 0.25f}, {"nothing", 2}};
  box.visibilityKeys = {{1, 0}, {0, 10}};
  // Roll keys come first, then the field of view.
  NodeRecord aim = NodeFor("Aim", {}, format::kTargetCameraNode);
  aim.flags = format::kRollTrack | format::kFovTrack;
  aim.rollKeys = {{.value = 30}};
  aim.fovKeys = {{.value = 70}};
  // A camera node reads no roll keys, whatever its flags.
  NodeRecord free = NodeFor("Free", {}, format::kCameraNode);
  free.flags = format::kRollTrack | format::kFovTrack;
  free.rollKeys = {{.value = 99}};
  free.fovKeys = {{.value = 80}};
  NodeRecord plain = NodeFor("Box", {}, format::kPlainNode);
  // NodeFor would repeat the name of the first Box node, so this one is renamed to be found on its
  // own.
  plain.name = "Plain";
  NodeRecord last{.name = "Last", .rotationKeys = {{.axis = {0, 0, 1}}}};
  record.nodes = {box, aim, free, plain, last};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  const Scene3D& scene = *loaded.scene;

  const auto& mesh = dynamic_cast<Mesh&>(*scene.FindObject("Box"));
  const SceneNode* boxNode = scene.FindNode("Box.node");
  EXPECT_EQ(boxNode->object, &mesh);
  EXPECT_NE(dynamic_cast<EulerRotationTrack*>(boxNode->rotationTrack.get()),
            nullptr);
  ASSERT_TRUE(mesh.morphTrack && mesh.visibilityTrack);
  ASSERT_EQ(mesh.morphTrack->keys.size(), 2u);
  EXPECT_EQ(mesh.morphTrack->keys[0].object, scene.FindObject("Other"));
  EXPECT_EQ(mesh.morphTrack->keys[0].easeTo, 0.5f);
  EXPECT_EQ(mesh.morphTrack->keys[0].easeFrom, 0.25f);
  // A key whose object is not found stays in the list with a null pointer, so the number of keys
  // still matches the file. Code that plays the track has to expect this.
  EXPECT_EQ(mesh.morphTrack->keys[1].object, nullptr);
  ASSERT_EQ(mesh.visibilityTrack->keys.size(), 2u);
  EXPECT_EQ(mesh.visibilityTrack->keys[0].value, 1u);
  EXPECT_EQ(mesh.visibilityTrack->keys[1].time, 10.0f);

  const auto& aimCamera = dynamic_cast<TargetCamera&>(*scene.FindObject("Aim"));
  ASSERT_TRUE(aimCamera.rollTrack && aimCamera.fovTrack);
  EXPECT_EQ(aimCamera.rollTrack->keys[0].value, 30.0f);
  EXPECT_EQ(aimCamera.fovTrack->keys[0].value, 70.0f);
  const auto& freeCamera = dynamic_cast<FreeCamera&>(*scene.FindObject("Free"));
  ASSERT_TRUE(freeCamera.fovTrack);
  // A value of 80 shows that the roll flag did not put the reader out of step: the field of view
  // keys are found where a camera node has them.
  EXPECT_EQ(freeCamera.fovTrack->keys[0].value, 80.0f);

  // A plain node drives nothing whatever it names.
  EXPECT_EQ(scene.FindNode("Plain")->object, nullptr);
  const SceneNode* lastNode = scene.FindNode("Last");
  EXPECT_NE(dynamic_cast<QuaternionTrack*>(lastNode->rotationTrack.get()),
            nullptr);
}

TEST_F(SceneFileTest, KeysKeepTheirFileFieldsAndArePrepared) {
  SceneRecord record = MinimalScene();
  record.objects = {FreeCameraRecord{"Cam"}};
  NodeRecord node = NodeFor("Cam", {}, format::kCameraNode);
  node.flags = format::kFovTrack;
  // Five different values, so that two fields swapped while reading would be noticed.
  const SplineParameters spline{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  node.positionKeys = {{{1, 2, 3}, 0, spline}, {{4, 5, 6}, 100, spline}};
  node.scaleKeys = {{{1, 1, 1}, 0, {}}};
  // The angle is negative on purpose, to see the preparation step change it.
  node.rotationKeys = {{{0, 1, 0}, -1.0f, 0, spline}};
  node.fovKeys = {{40, 0, spline}, {80, 100, {}}};
  record.nodes = {node};
  const LoadedScene loaded = files_.Load(record);
  ASSERT_TRUE(loaded.complete) << loaded.errors;
  const SceneNode& root = *loaded.scene->root();
  // The second key is checked because reaching it correctly also depends on the size of the first.
  const VectorKey& key = root.positionTrack->keys[1];
  EXPECT_EQ(key.value, Vector3(4, 5, 6));
  EXPECT_EQ(key.time, 100.0f);
  EXPECT_EQ(key.tension, 0.1f);
  EXPECT_EQ(key.continuity, 0.2f);
  EXPECT_EQ(key.bias, 0.3f);
  EXPECT_EQ(key.easeTo, 0.4f);
  EXPECT_EQ(key.easeFrom, 0.5f);
  // Prepared: tangents computed, negative angles turned round.
  EXPECT_NE(key.inTangent, Vector3());
  const auto& rotation =
      dynamic_cast<const QuaternionTrack&>(*root.rotationTrack);
  EXPECT_EQ(rotation.keys[0].angle, 1.0f);
  // Turning by -1 about (0, 1, 0) is the same as turning by 1 about (0, -1, 0), so axis and angle
  // have to change sign together.
  EXPECT_EQ(rotation.keys[0].axis, Vector3(0, -1, 0));
  const auto& camera =
      dynamic_cast<const FreeCamera&>(*loaded.scene->FindObject("Cam"));
  // Frame 100 is the time of the last key, where the curve must give that key's own value whatever
  // the spline settings between the keys.
  EXPECT_EQ(camera.fovTrack->Evaluate(100), 80.0f);
  EXPECT_EQ(camera.fovTrack->keys[0].easeFrom, 0.5f);
}

}  // namespace
}  // namespace scene_test
