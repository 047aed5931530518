// A colonnade at night: two rows of fluted columns under a stone beam on a
// chequered floor, lamps hanging between the columns. The camera walks the
// aisle, turning from one row to the other.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kColumnsInRow = 8;
constexpr float kSpacing = 160.0f;
constexpr float kAisle = 130.0f;  // half the width between the rows
constexpr float kHeight = 320.0f;

// A column shaft of radius 1 and height 1 with twenty shallow flutes.
SurfacePoint Fluted(float u, float v) {
  const float around = u * 2.0f * kPi;
  const float r =
      1.0f - 0.06f * std::pow(std::abs(std::cos(10.0f * around)), 0.5f);
  const Vector3 out{std::cos(around), 0.0f, std::sin(around)};
  return {out * r + Vector3{0.0f, v, 0.0f}, out};
}

void AddColumn(MeshBuilder& mesh, float x, float z) {
  mesh.Add(Fluted, 40, 3, "Marble", Place({x, 20, z}, {20, kHeight - 50, 20}),
           {.repeatU = 2});
  AddBox(mesh, "Marble", Place({x, 10, z}, {30, 10, 30}), {.repeatV = 0.2f});
  AddBox(mesh, "Marble", Place({x, kHeight - 20, z}, {30, 10, 30}),
         {.repeatV = 0.2f});
  mesh.Add(Torus(0.3f), 24, 6, "Marble",
           Place({x, kHeight - 32, z}, {23, 23, 23}));
}

// A lamp on a rod from the beam, its globe around the light at `light`.
void AddLamp(MeshBuilder& mesh, const Vector3& light) {
  const float drop = kHeight - 10 - light.y;
  mesh.Add(Tube(), 6, 1, "Marble", Place(light, {1.5f, drop, 1.5f}));
  mesh.Add(Sphere(), 12, 8, "Polished", Place(light, {9, 9, 9}));
}

}  // namespace

SceneDraft ColumnsScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  const float length = kSpacing * (kColumnsInRow - 1);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Night", .opacity = 1, .textureName = "night.jpg"});
  scene.AddMaterial(
      {.name = "Marble", .opacity = 1, .textureName = "marble.jpg"});
  scene.AddMaterial(
      {.name = "Floor", .opacity = 1, .textureName = "checker.bmp"});
  // The lamp globes are polished: alabaster under a faint reflection of
  // the hall, blended by the reflection's alpha.
  scene.AddMaterial({.name = "Polished",
                     .flags = 0x101,
                     .opacity = 1,
                     .textureName = "marble.jpg",
                     .secondTextureName = "gloss.tga"});

  // Nearest first: the columns and the beams hide much of the floor and
  // the sky, which come last so that the depth test spares what is hidden.
  MeshBuilder hall;
  for (int i = 0; i < kColumnsInRow; ++i) {
    const float z = kSpacing * static_cast<float>(i);
    AddColumn(hall, -kAisle, z);
    AddColumn(hall, kAisle, z);
  }
  for (const float x : {-kAisle, kAisle}) {
    AddBox(hall, "Marble",
           Place({x, kHeight + 15, length / 2}, {36, 25, length / 2 + 40}),
           {.repeatU = 1, .repeatV = 0.3f});
  }
  std::vector<Vector3> lamps;
  for (int lamp = 0; lamp < 4; ++lamp) {
    const float z = kSpacing * (0.5f + 2.0f * static_cast<float>(lamp));
    lamps.push_back({lamp % 2 ? kAisle : -kAisle, kHeight - 90, z});
    AddLamp(hall, lamps.back());
  }
  hall.Add(Square(), 16, 16, "Floor",
           Place({0, 0, length / 2}, {900, 1, 900 + length / 2}),
           {.repeatU = 9, .repeatV = 9 + length / 200});
  hall.Add(Sphere(), 24, 12, "Night", Place({}, {8000, 8000, 8000}));
  scene.Add(hall.Build("Colonnade"), {});

  for (std::size_t lamp = 0; lamp < lamps.size(); ++lamp) {
    scene.AddLight("Lamp" + std::to_string(lamp + 1), Still(lamps[lamp]),
                   32.0f);
  }

  std::vector<Vector3> looks;
  const std::vector<TimedVector> walk = Sampled(end, 8, [&](float s) {
    const float z = -420.0f + (length + 100.0f) * s;
    // The gaze swings from one row to the other and back.
    looks.push_back({220.0f * std::sin(s * 2.0f * kPi), 150.0f, z + 300.0f});
    return Vector3{25.0f * std::sin(s * kPi), 90.0f + 40.0f * s, z};
  });
  const FreeCameraPath path = LookingAt(walk, looks, {.continuity = 0.3f});
  scene.AddFreeCamera("Camera", {.position = path.position, .fovAtRest = 58},
                      {.euler = path.euler});
  return scene.Finish();
}

}  // namespace make_data
