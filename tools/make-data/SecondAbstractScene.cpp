// Abstract II: three wheels of golden petals open like an iris and turn
// against each other over their picture; the camera rolls in towards the
// centre as they open.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

SceneDraft SecondAbstractScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Gold", .flags = 0x20, .opacity = 1, .textureName = "gold.jpg"});
  scene.AddMaterial({.name = "Glass",
                     .flags = 0x24,
                     .opacity = 1,
                     .textureName = "iris.jpg"});

  for (int wheel = 0; wheel < 3; ++wheel) {
    const std::string name = "Wheel" + std::to_string(wheel + 1);
    const int petals = 8 + 4 * wheel;
    const float radius = 60.0f + 70.0f * wheel;
    MeshBuilder mesh;
    for (int i = 0; i < petals; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / petals;
      // A petal: a flattened sphere pointing outwards, tilted like a blade.
      mesh.Add(Sphere(), 12, 6, wheel == 1 ? "Glass" : "Gold",
               Place({}, {40, 3, 14}, {0.5f, 0, 0}) *
                   Matrix4::Translation(radius, 0, 0) *
                   Matrix4::RotationY(angle));
    }
    const float direction = wheel % 2 ? -1.0f : 1.0f;
    // Each wheel opens from its centre, then keeps turning.
    scene.Add(mesh.Build(name),
              {.euler = VectorKeys({{0, {kPi / 2, 0, 0}},
                                    {end, {kPi / 2, direction * 2 * kPi, 0}}}),
               .scale = VectorKeys({{0, {0.3f, 1, 0.3f}},
                                    {end * (0.3f + 0.1f * wheel), {1, 1, 1}},
                                    {end, {1.1f, 1, 1.1f}}},
                                   {.tension = 0.3f, .easeFrom = 0.5f})});
  }
  scene.AddLight("Eye", Still({0, 0, -20}), 90.0f);

  const FreeCameraPath path = LookingAt(
      Sampled(end, 6,
              [](float s) {
                return Vector3{40 * std::sin(s * 2 * kPi),
                               30 * std::cos(s * 2 * kPi), -700 + 250 * s};
              }),
      Vector3{0, 0, 0});
  std::vector<VectorKeyRecord> turning = path.euler;
  for (VectorKeyRecord& key : turning) key.value.z = -kPi * key.time / end;
  scene.AddFreeCamera("Camera", {.position = path.position, .fovAtRest = 50},
                      {.euler = turning});
  return scene.Finish();
}

}  // namespace make_data
