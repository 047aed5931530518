// The generated scenes as the show loads them: each reads through the
// engine without a diagnostic, names only textures that load, has an active
// camera whose keys cover its step, and carries a flare that sits on its
// lights as the camera sees them.
#include "make-data/ShowScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/EulerRotationTrack.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/QuaternionTrack.h"
#include "engine/scene/Scene3D.h"
#include "engine/scene/SkinnedMesh.h"
#include "engine/scene/TargetCamera.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"

namespace make_data {
namespace {

// Runs the engine's real loading code on a null device, so the tests need no window or graphics
// hardware. The device and the texture cache are set up anew for each test.
class ShowScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = CreateNullDevice();
    platform::CurrentSettings().dataDirectory = SHOW_DATA_DIR;
    InitTextureCache(device_, D3DFMT_A8R8G8B8);
    SetTextureDirectory(SHOW_DATA_DIR);
  }
  void TearDown() override {
    // The cache was set up on this device, so it is shut down before the device is released.
    ShutdownTextureCache();
    device_->Release();
  }

  // Loads the scene as the 3D step does; the load's diagnostics in errors.
  std::unique_ptr<Scene3D> Load(const ScheduledScene& scheduled,
                                std::string& errors) const {
    auto scene = std::make_unique<Scene3D>();
    scene->Init(device_);
    const std::string file =
        std::string(SHOW_DATA_DIR) + "/" + std::string(scheduled.name) + ".3d";
    // Only the load is captured, so the text holds nothing from the device or cache set-up.
    testing::internal::CaptureStderr();
    const bool complete = scene->Load(device_, file.c_str());
    errors = testing::internal::GetCapturedStderr();
    // A load that fails silently still leaves a non-empty string, so comparing errors with ""
    // covers both the messages and the return value.
    if (!complete) errors += "(incomplete)";
    // The planes go into the projection, so they are set before a test animates the scene and
    // reads that projection back from the device.
    scene->nearPlane = 5.0f;
    scene->farPlane = 50000.0f;
    return scene;
  }

  IDirect3DDevice8* device_ = nullptr;
};

// Finds the node by the identity of its object, because the animation tracks hang on the node and
// not on the object. Returns null when no node carries it.
const SceneNode* NodeOf(const Scene3D& scene, const SceneObject* object) {
  for (const auto& entry : scene.nodes()) {
    if (entry.item->object == object) return entry.item;
  }
  return nullptr;
}

// The pixel at which the device's current view and projection show p;
// false behind the camera.
bool ScreenPosition(IDirect3DDevice8* device, const Vector3& p, float& x,
                    float& y) {
  Matrix4 view, projection;
  device->GetTransform(D3DTS_VIEW, &view);
  device->GetTransform(D3DTS_PROJECTION, &projection);
  const Matrix4 m = view * projection;
  // Points are row vectors, so w is the dot product of (x, y, z, 1) with the fourth column. The
  // matrix indices start at 1.
  const float w = p.x * m(1, 4) + p.y * m(2, 4) + p.z * m(3, 4) + m(4, 4);
  // Also keeps the division below away from zero. x and y are left as they were.
  if (w <= 0.0f) return false;
  // Maps -1..1 to an 800 by 600 screen: x of -1, 0 and 1 become 0, 400 and 800. The y axis is
  // flipped, so 1 is row 0 and -1 is row 600.
  x = 400.0f * (1.0f + (p * m).x / w);
  y = 300.0f * (1.0f - (p * m).y / w);
  return true;
}

TEST_F(ShowScenes, LoadWithoutDiagnosticsAndTheirTextures) {
  for (const ScheduledScene& scheduled : kShowScenes) {
    SCOPED_TRACE(std::string(scheduled.name));
    std::string errors;
    const std::unique_ptr<Scene3D> scene = Load(scheduled, errors);
    EXPECT_EQ(errors, "");
    for (const auto& entry : scene->materials()) {
      const Material& material = *entry.item;
      for (const auto& name :
           {material.textureName, material.secondTextureName}) {
        // Either name may be absent or empty, which means the material has no such texture and
        // there is nothing to look up.
        if (name && !name->empty()) {
          EXPECT_NE(FindTexture(name->c_str()), nullptr) << *name;
        }
      }
    }
  }
}

TEST_F(ShowScenes, CameraKeysSpanTheStep) {
  for (const ScheduledScene& scheduled : kShowScenes) {
    SCOPED_TRACE(std::string(scheduled.name));
    std::string errors;
    const std::unique_ptr<Scene3D> scene = Load(scheduled, errors);
    ASSERT_NE(scene->activeCamera, nullptr);
    const SceneNode* node = NodeOf(*scene, scene->activeCamera);
    // An active camera that hangs on no node would have no position track to examine, so the test
    // stops here.
    ASSERT_NE(node, nullptr);
    const auto& keys = node->positionTrack->keys;
    // Two keys are the least that can span a stretch of time. front and back stand for the
    // earliest and latest key, which relies on the keys being in time order.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_LE(keys.front().time, 0.0f);
    EXPECT_GE(keys.back().time, static_cast<float>(scheduled.lastTime));
  }
}

// At a handful of times across each step, every flare frame that has
// elements has one of them on a light the camera sees.
TEST_F(ShowScenes, FlaresSitOnTheLights) {
  for (const ScheduledScene& scheduled : kShowScenes) {
    SCOPED_TRACE(std::string(scheduled.name));
    std::string errors;
    const std::unique_ptr<Scene3D> scene = Load(scheduled, errors);
    ASSERT_NE(scene->flare(), nullptr);
    const auto& frames = scene->flare()->frames();
    // There is one flare frame for each unit of time from 0 to lastTime inclusive, hence the extra
    // one. It is fatal because frames[t] below is indexed with times up to lastTime.
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(scheduled.lastTime) + 1);
    int framesWithFlare = 0;
    for (int step = 0; step <= 8; ++step) {
      // Multiplying before dividing keeps the nine samples spread evenly and makes the last one
      // exactly lastTime: for 100 they are 0, 12, 25, 37 and so on to 100.
      const int t = scheduled.lastTime * step / 8;
      // Must come before the screen positions are computed: it brings the lights and the device's
      // view to time t, and stale ones would not match the flare of frame t.
      scene->Animate(static_cast<float>(t));
      const auto& elements = frames[t].elements;
      // A frame without elements is acceptable, for instance when no light is in view. The count
      // checked after the loop keeps a scene from passing with empty frames alone.
      if (elements.empty()) continue;
      ++framesWithFlare;
      bool onALight = false;
      for (const auto& entry : scene->objects()) {
        const auto* light = dynamic_cast<const PointLight*>(entry.item);
        float x = 0, y = 0;
        // Objects that are not point lights and lights behind the camera cannot carry a flare.
        if (light == nullptr ||
            !ScreenPosition(device_, light->position, x, y)) {
          continue;
        }
        for (const FlareElement& element : elements) {
          // One element within a pixel of one light on both axes is enough. The other elements may
          // lie anywhere, so the result is gathered with |= over all pairs.
          onALight |= std::abs(element.x - x) <= 1.0f &&
                      std::abs(element.y - y) <= 1.0f;
        }
      }
      EXPECT_TRUE(onALight) << "at " << t;
    }
    EXPECT_GT(framesWithFlare, 0);
  }
}

// What a texture file is, from its header: "jpg", "bmp8", "tga16" ...
std::string TextureKind(const std::string& name) {
  const test_support::Bytes head =
      test_support::ReadBytes(std::string(SHOW_DATA_DIR) + "/" + name);
  // Byte 28 is the low byte of the bitmap's bits per pixel, so the size is checked to reach past
  // it. An 8-bit file gives "bmp8".
  if (head.size() > 28 && head[0] == 'B' && head[1] == 'M') {
    return "bmp" + std::to_string(head[28]);
  }
  if (head.size() > 2 && head[0] == 0xFF && head[1] == 0xD8) return "jpg";
  // Targa has no signature at its start, only an image type in byte 2, so it is tried last. Tried
  // first, a bitmap whose third byte happened to be 2 would be taken for one.
  if (head.size() > 18 && head[2] == 2) return "tga" + std::to_string(head[16]);
  return "unknown";
}

// A zero parameter leaves the plain curve, so any single non-zero value proves that the feature is
// used. Features go into a set, so repeats do no harm.
void AddSplineFeatures(float tension, float continuity, float bias,
                       float easeTo, float easeFrom,
                       std::set<std::string>& features) {
  if (tension != 0 || continuity != 0 || bias != 0) features.insert("tcb");
  if (easeTo != 0 || easeFrom != 0) features.insert("ease");
}

void AddNodeFeatures(const SceneNode& node, std::set<std::string>& features) {
  // The cast gives null both for a missing track and for one of another type. A track with a
  // single key is constant and does not count as animation.
  if (const auto* euler =
          dynamic_cast<const EulerRotationTrack*>(node.rotationTrack.get())) {
    if (euler->keys.size() > 1) features.insert("euler track");
  }
  if (const auto* track =
          dynamic_cast<const QuaternionTrack*>(node.rotationTrack.get())) {
    if (track->keys.size() > 1) features.insert("quaternion track");
    for (const QuaternionKey& key : track->keys) {
      if (key.turns > 0) features.insert("whole turns");
      // Spline and ease settings are gathered from quaternion and vector keys. Euler keys
      // contribute only the "euler track" feature.
      AddSplineFeatures(key.tension, key.continuity, key.bias, key.easeTo,
                        key.easeFrom, features);
    }
  }
  // The casts give the list one element type. Both tracks are dereferenced directly, so every node
  // must have a position and a scale track.
  for (const VectorTrack* track :
       {static_cast<const VectorTrack*>(node.positionTrack.get()),
        static_cast<const VectorTrack*>(node.scaleTrack.get())}) {
    for (const VectorKey& key : track->keys) {
      AddSplineFeatures(key.tension, key.continuity, key.bias, key.easeTo,
                        key.easeFrom, features);
    }
  }
}

void AddObjectFeatures(const Scene3D& scene, const SceneObject& object,
                       std::set<std::string>& features) {
  // These are separate tests and not an else chain, because one object can add several features,
  // such as a target camera with a roll track.
  if (dynamic_cast<const FreeCamera*>(&object)) features.insert("free camera");
  if (const auto* camera = dynamic_cast<const TargetCamera*>(&object)) {
    features.insert("target camera");
    if (camera->rollTrack) features.insert("roll track");
  }
  if (const auto* camera = dynamic_cast<const Camera*>(&object)) {
    if (camera->fovTrack) features.insert("fov track");
  }
  if (const auto* mesh = dynamic_cast<const MeshObject*>(&object)) {
    if (mesh->groups.size() > 1) features.insert("material groups");
    if (mesh->visibilityTrack) features.insert("visibility track");
    // A morph track alone is not enough: the mesh must also have been given the scene's tween
    // shader, so that the morphing is really drawn.
    if (mesh->morphTrack && mesh->vertexShader == scene.tweenShader) {
      features.insert("morphing mesh");
    }
  }
  if (const auto* mesh = dynamic_cast<const SkinnedMesh*>(&object)) {
    if (mesh->bones.size() > 1) features.insert("skinned mesh");
  }
}

void AddMaterialFeatures(const Material& material,
                         std::set<std::string>& features) {
  const std::uint32_t flags = material.flags;
  if (flags & Material::kSphereMap) features.insert("sphere map");
  if (flags & Material::kUntextured) features.insert("untextured");
  if (flags & Material::kAlphaBlend) features.insert("alpha blend");
  // An alpha mask is the case of alpha blending with blend mode 0, so such a material adds both
  // features.
  if (flags & Material::kAlphaBlend && material.blendMode == 0) {
    features.insert("alpha mask");
  }
  if (flags & Material::kSecondTexture) {
    // The mask keeps bits 0x2, 0x100 and 0x200, so the names end in the decimal values 0, 2, 256
    // or 512 as listed in the test. Two bits set together, such as 258, would match no expected
    // name.
    features.insert("stage 1 op " + std::to_string(flags & 0x302));
  }
  for (const auto& name : {material.textureName, material.secondTextureName}) {
    if (name && !name->empty()) features.insert(TextureKind(*name));
  }
}

// Together the scenes show everything the engine can draw.
TEST_F(ShowScenes, TogetherUseEveryFeature) {
  // Shared by all scenes, since no single one has to use everything. The diagnostics of each load
  // are ignored here because another test checks them.
  std::set<std::string> features;
  for (const ScheduledScene& scheduled : kShowScenes) {
    std::string errors;
    const std::unique_ptr<Scene3D> scene = Load(scheduled, errors);
    if (scene->lightCount > 1) features.insert("several lights");
    for (const auto& entry : scene->nodes()) {
      AddNodeFeatures(*entry.item, features);
    }
    for (const auto& entry : scene->objects()) {
      AddObjectFeatures(*scene, *entry.item, features);
    }
    for (const auto& entry : scene->materials()) {
      // The default material is skipped so that its flags cannot stand in for a feature that no
      // scene's own material uses.
      if (entry.name != Scene3D::kDefaultMaterialName) {
        AddMaterialFeatures(*entry.item, features);
      }
    }
  }
  const std::set<std::string> expected = {"free camera",
                                          "target camera",
                                          "fov track",
                                          "roll track",
                                          "euler track",
                                          "quaternion track",
                                          "whole turns",
                                          "tcb",
                                          "ease",
                                          "several lights",
                                          "material groups",
                                          "visibility track",
                                          "morphing mesh",
                                          "skinned mesh",
                                          "sphere map",
                                          "untextured",
                                          "alpha blend",
                                          "alpha mask",
                                          "stage 1 op 0",
                                          "stage 1 op 2",
                                          "stage 1 op 256",
                                          "stage 1 op 512",
                                          "bmp1",
                                          "bmp4",
                                          "bmp8",
                                          "bmp24",
                                          "tga16",
                                          "tga32",
                                          "jpg"};
  // Checks only that nothing is missing, so extra features are allowed. The expectation is not
  // fatal, so one run names all the missing ones.
  for (const std::string& feature : expected) {
    EXPECT_TRUE(features.contains(feature)) << feature;
  }
}

}  // namespace
}  // namespace make_data
