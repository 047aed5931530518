// Abstract III: three linked Moebius bands, one-sided and seen from both
// sides (this step draws without culling), turn slowly inside a violet
// haze, their iridescent skins shifting with the view.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"
#include "make-data/VectorMath.h"

namespace make_data {
namespace {

// Builds the scene in one pass: SceneComposer takes the materials, the surrounding room, three
// bands, a light and a moving camera, and Finish returns the draft. The bands share one surface
// function, Moebius, which MeshBuilder receives as a callback over u and v; MoebiusAt gives it the
// positions. The bands differ only in tilt, place and turn.
constexpr float kPi = std::numbers::pi_v<float>;

// u runs once round a unit circle and v across a strip 0.8 wide. The strip turns by half the
// angle, so the end at u = 1 meets the start with v reversed: v = 1 gives radius 1.4 at u = 0 but
// 0.6 at u = 1, where v = 0 began.
Vector3 MoebiusAt(float u, float v) {
  const float a = u * 2 * kPi;
  const float w = (v - 0.5f) * 0.8f;
  const float r = 1.0f + w * std::cos(a / 2);
  return {r * std::cos(a), w * std::sin(a / 2), r * std::sin(a)};
}

// The normal is the cross product of two central differences, so its length is not one. At the
// seam dv changes sign while du does not, so the normals at u = 0 and u = 1 point opposite ways.
SurfacePoint Moebius(float u, float v) {
  constexpr float kStep = 1e-3f;
  const Vector3 du = MoebiusAt(u + kStep, v) - MoebiusAt(u - kStep, v);
  const Vector3 dv = MoebiusAt(u, v + kStep) - MoebiusAt(u, v - kStep);
  return {MoebiusAt(u, v), Cross(dv, du)};
}

}  // namespace

SceneDraft ThirdAbstractScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Haze", .opacity = 1, .textureName = "haze.jpg"});
  scene.AddMaterial(
      {.name = "Iris", .flags = 0x20, .opacity = 1, .textureName = "iris.jpg"});

  MeshBuilder room;
  // The camera stays within 650 units of the origin, far inside this scale.
  room.Add(Sphere(), 24, 12, "Haze", Place({}, {5000, 5000, 5000}),
           {.repeatU = 2});
  scene.Add(room.Build("Room"), {});

  // These tilts are built into the meshes, so the turning keys below can start from zero for each
  // band.
  const Vector3 tilts[] = {{0, 0, 0}, {kPi / 2, 0, 0.3f}, {0.4f, 0, kPi / 2}};
  for (int i = 0; i < 3; ++i) {
    MeshBuilder band;
    band.Add(Moebius, 96, 6, "Iris", Place({}, {150, 150, 150}, tilts[i]));
    // Gives half a turn forwards, three quarters backwards and a full turn forwards.
    const float turn = (i % 2 ? -1.0f : 1.0f) * (1.0f + 0.5f * i) * kPi;
    scene.Add(band.Build("Band" + std::to_string(i + 1)),
              {.position = Still({50.0f * (i - 1), 0, 0}),
               .euler = VectorKeys({{0, {}}, {end, {0.3f * turn, turn, 0}}},
                                   {.easeTo = 0.2f, .easeFrom = 0.2f})});
  }
  scene.AddLight("Core", Still({0, 0, 0}), 80.0f);

  scene.AddTargetCamera(
      "Camera", {.position = VectorKeys(
                     Sampled(end, 8,
                             [](float s) {
                               // Sweeps 270 degrees, from (0, 250, -600) to (-600, 250, 0),
                               // dipping to distance 400 and height -250 halfway.
                               const float a = -kPi / 2 + s * 1.5f * kPi;
                               const float d = 600 - 200 * std::sin(s * kPi);
                               return Vector3{d * std::cos(a),
                                              250 * std::cos(s * 2 * kPi),
                                              d * std::sin(a)};
                             })),
                 .target = Still({0, 0, 0}),
                 .fov = FloatKeys({{0, 55}, {end, 55}}),
                 .roll = FloatKeys({{0, 0}, {end, 40}})});
  return scene.Finish();
}

}  // namespace make_data
