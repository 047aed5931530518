/*
 * Checks what cameras, lights and meshes take over from the nodes that drive them, and what
 * reaches the device. A walk updates the driven objects, and a point light fills its device slot
 * during that walk. Cameras send their matrices only on Apply, which therefore comes after the
 * walk. Expected values are compared with the state recorded by a null device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/MatrixAssertions.h"
#include "engine/scene/FreeCamera.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SkinnedMesh.h"
#include "engine/scene/TargetCamera.h"
#include "platform/d3d/Device.h"

namespace {

// The projection settings the show's 3D part gives its scenes.
class FakeScene : public SceneContext {
 public:
  FakeScene() : device_(CreateNullDevice()) {}
  IDirect3DDevice8* Device() const override { return device_.get(); }
  float NearPlane() const override { return 5; }
  float FarPlane() const override { return 50000; }
  // Height over width: it multiplies the horizontal scale of the projection, as the check of
  // element (1, 1) shows.
  float Aspect() const override { return 0.75f; }
  const DeviceState& state() const { return device_->state(); }

 private:
  ComPtr<IDirect3DDevice8> device_;
};

class SceneObjectsTest : public testing::Test {
 protected:
  // A node placed at `position` with no other transform, driving `object`.
  SceneNode& NodeAt(Vector3 from, Vector3 to, SceneObject* object) {
    auto& node = nodes_.emplace_back(std::make_unique<SceneNode>());
    node->positionTrack = std::make_unique<PositionTrack>();
    // The keys lie at 0 and 100, so a walk at 50 finds the node midway between the two places.
    node->positionTrack->keys = {{.time = 0, .value = from},
                                 {.time = 100, .value = to}};
    node->positionTrack->Prepare();
    node->object = object;
    return *node;
  }
  // Equal end points keep the node still at all times.
  SceneNode& NodeAt(Vector3 position, SceneObject* object) {
    return NodeAt(position, position, object);
  }
  void Walk(SceneNode& root, float t) {
    MatrixStack stack;
    stack.Push(Matrix4::Identity());
    root.Evaluate(t, stack);
  }

  FakeScene scene_;
  // Held by pointer, so a reference returned by NodeAt survives the growth of the vector when a
  // test asks for another node.
  std::vector<std::unique_ptr<SceneNode>> nodes_;
};

// A single key holds its value at every time, so the walk may use any t.
std::unique_ptr<FloatTrack> Constant(float value) {
  auto track = std::make_unique<FloatTrack>();
  track->keys = {{.time = 0, .value = value}};
  track->Prepare();
  return track;
}

// Copies through the D3DMATRIX part of a Matrix4, which lets recorded device matrices be
// multiplied and compared with the math helpers.
Matrix4 DeviceMatrix(const D3DMATRIX& m) {
  Matrix4 copy;
  static_cast<D3DMATRIX&>(copy) = m;
  return copy;
}

// Both camera types report 4, so the code alone does not tell them apart.
TEST_F(SceneObjectsTest, TypeCodes) {
  EXPECT_EQ(MeshObject(&scene_).TypeCode(), 0u);
  EXPECT_EQ(Mesh(&scene_).TypeCode(), 1u);
  EXPECT_EQ(SkinnedMesh(&scene_).TypeCode(), 2u);
  EXPECT_EQ(FreeCamera(&scene_).TypeCode(), 4u);
  EXPECT_EQ(TargetCamera(&scene_).TypeCode(), 4u);
  EXPECT_EQ(PointLight(&scene_).TypeCode(), 5u);
  EXPECT_EQ(CameraTarget(&scene_).TypeCode(), 6u);
}

TEST_F(SceneObjectsTest, FreeCameraLooksFromItsNode) {
  FreeCamera camera(&scene_);
  camera.fov = 90;
  Walk(NodeAt({0, 0, -10}, &camera), 0);
  ExpectVectorNear(camera.position, {0, 0, -10});
  // The walk has already built this view, before Apply. It is the inverse of the node's placement,
  // hence +10 for a node at -10.
  ExpectMatrixNear(camera.view, RowsOf(Matrix4::Translation(0, 0, 10)));

  camera.Apply();
  ExpectMatrixNear(DeviceMatrix(scene_.state().view), RowsOf(camera.view), 0);
  const Matrix4 projection = DeviceMatrix(scene_.state().projection);
  // The factor turns degrees into half the angle in radians: 90 becomes about 0.7854, whose
  // tangent is 1, so h is about 1. The product is taken in float before it is widened.
  const double h = 1 / std::tan(double(90 * 0.0087266397f));
  EXPECT_NEAR(projection(2, 2), h, 1e-6);
  EXPECT_NEAR(projection(1, 1), 0.75 * h, 1e-6);
  EXPECT_NEAR(projection(4, 3), -5 * 50000.0 / 49995, 1e-3);

  // The origin lands in the middle of the screen.
  const Matrix4 toClip = camera.view * projection;
  // The origin lies 10 in front of the eye. Its z is 10 * 1.0001 - 5.0005, about 5.0005, and is
  // compared before any division by w.
  ExpectVectorNear(Vector3() * toClip,
                   {0, 0, float(-5 * 50000.0 / 49995 + 50000.0 / 49995 * 10)},
                   1e-3);
}

TEST_F(SceneObjectsTest, FieldOfViewFollowsItsTrack) {
  FreeCamera camera(&scene_);
  camera.fov = 90;
  camera.fovTrack = Constant(60);
  Walk(NodeAt({}, &camera), 0);
  // The walk overwrites the 90 set above with the track's value, and the next Apply builds the
  // projection from it.
  EXPECT_EQ(camera.fov, 60.0f);
  camera.Apply();
  EXPECT_NEAR(scene_.state().projection._22,
              1 / std::tan(double(60 * 0.0087266397f)), 1e-6);

  // A track without keys leaves the value from the file.
  camera.fovTrack = std::make_unique<FloatTrack>();
  camera.fov = 45;
  Walk(NodeAt({}, &camera), 0);
  EXPECT_EQ(camera.fov, 45.0f);
}

TEST_F(SceneObjectsTest, TargetCameraUsesThisFramesTargetAndRoll) {
  TargetCamera camera(&scene_);
  CameraTarget target(&scene_);
  camera.fov = 90;
  camera.target = &target;
  camera.rollTrack = Constant(90);
  // The camera's node comes first in the walk; its target moves.
  SceneNode& cameraNode = NodeAt({0, 0, -10}, &camera);
  // At t = 50 the target is at z = 10, which is 20 in front of the eye at -10. It is updated after
  // the camera, so the view has to be built in Apply; built during the camera's own update, it
  // would aim at the target's place before this walk.
  cameraNode.nextSibling = &NodeAt({0, 0, 0}, {0, 0, 20}, &target);
  Walk(cameraNode, 50);
  EXPECT_EQ(camera.roll, 90.0f);
  camera.Apply();
  const Matrix4 view = DeviceMatrix(scene_.state().view);
  // The target straight ahead; with a roll of 90 the world's up (0, 1, 0)
  // above the target shows to the left.
  ExpectVectorNear(target.position * view, {0, 0, 20}, 1e-4);
  ExpectVectorNear((target.position + Vector3(0, 1, 0)) * view, {-1, 0, 20},
                   1e-4);
}

TEST_F(SceneObjectsTest, TargetCameraWithoutADirectionKeepsItsView) {
  TargetCamera camera(&scene_);
  camera.fov = 90;
  camera.Apply();  // no target
  // With no target the view keeps its initial zeros, yet the projection is still sent.
  ExpectMatrixNear(camera.view, Rows{}, 0);
  EXPECT_EQ(scene_.state().projection._34, 1.0f);

  CameraTarget target(&scene_);
  camera.target = &target;
  target.position = {0, 0, 10};
  camera.Apply();
  // Saved while the target is still at z = 10, to compare once the direction has length zero and
  // cannot be normalised.
  const Rows lastView = RowsOf(camera.view);
  target.position = camera.position;  // on the eye: no direction
  camera.Apply();
  ExpectMatrixNear(camera.view, lastView, 0);
}

TEST_F(SceneObjectsTest, PointLightSetsItsSlotAtItsPosition) {
  PointLight light(&scene_);
  light.lightIndex = 3;
  // Halfway from x = 1 to x = 5 gives the 3 expected below. No Apply follows: the walk alone fills
  // the slot.
  Walk(NodeAt({1, 2, 3}, {5, 2, 3}, &light), 50);
  // Stops the test here if the slot does not exist, since the next line indexes it.
  ASSERT_GT(scene_.state().lights.size(), 3u);
  const LightSlot& slot = scene_.state().lights[3];
  EXPECT_TRUE(slot.enabled);
  EXPECT_EQ(slot.light.Type, D3DLIGHT_POINT);
  EXPECT_NEAR(slot.light.Position.x, 3, 1e-5);
  EXPECT_EQ(slot.light.Position.y, 2.0f);
  EXPECT_EQ(slot.light.Diffuse.r, 0.75f);
  EXPECT_EQ(slot.light.Diffuse.a, 0.0f);
  EXPECT_EQ(slot.light.Specular.r, 0.0f);
  EXPECT_EQ(slot.light.Range, 500.0f);
  EXPECT_EQ(slot.light.Attenuation0, 1.0f);
  // Direct3D divides by A0 + A1 * d + A2 * d * d, so at the range of 500 the light still has 1 /
  // 1.5, about 0.67, of its strength.
  EXPECT_EQ(slot.light.Attenuation1, 0.001f);
  EXPECT_EQ(slot.light.Attenuation2, 0.0f);
  EXPECT_FALSE(scene_.state().lights[0].enabled);
}

TEST_F(SceneObjectsTest, MeshTakesWorldAndVisibilityFromItsNode) {
  Mesh mesh(&scene_);
  mesh.hidden = 1;
  SceneNode& node = NodeAt({4, 0, 0}, &mesh);
  Walk(node, 0);
  ExpectMatrixNear(mesh.world, RowsOf(Matrix4::Translation(4, 0, 0)));
  EXPECT_EQ(mesh.hidden, 1u);  // no track: the file's value stays

  mesh.visibilityTrack = std::make_unique<StepTrack>();
  mesh.visibilityTrack->keys = {{.time = 0, .value = 0},
                                {.time = 10, .value = 1}};
  // A key takes effect just after its time: at exactly 10 the mesh is still shown, and 10.5 is the
  // first case that hides it.
  const struct {
    float t;
    std::uint32_t hidden;
  } cases[] = {{0, 0}, {10, 0}, {10.5f, 1}, {50, 1}};
  for (const auto& c : cases) {
    Walk(node, c.t);
    EXPECT_EQ(mesh.hidden, c.hidden) << c.t;
  }
}

TEST_F(SceneObjectsTest, ObjectsOfASceneWithoutDeviceStillUpdate) {
  class NoDevice : public SceneContext {
   public:
    IDirect3DDevice8* Device() const override { return nullptr; }
    float NearPlane() const override { return 1; }
    float FarPlane() const override { return 1000; }
    float Aspect() const override { return 0.75f; }
  } noDevice;
  PointLight light(&noDevice);
  FreeCamera camera(&noDevice);
  Walk(NodeAt({1, 2, 3}, &light), 0);
  Walk(NodeAt({0, 0, -1}, &camera), 0);
  // Apply has to cope with a null device and leave the view from the walk in place.
  camera.Apply();
  ExpectVectorNear(light.position, {1, 2, 3});
  ExpectMatrixNear(camera.view, RowsOf(Matrix4::Translation(0, 0, 1)));
}

}  // namespace
