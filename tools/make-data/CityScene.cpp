// A city at night: blocks of towers with lit windows along a grid of
// streets, lamps down the main avenue. The camera sweeps in over the roofs,
// dives into the avenue and races along it, then climbs out again.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "make-data/MeshBuilder.h"
#include "make-data/Random.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

SceneDraft CityScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr int kBlocks = 8;  // each way from the avenue
  constexpr float kBlock = 200.0f;
  constexpr float kAvenue = 70.0f;  // half width of the main avenue
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Night", .opacity = 1, .textureName = "night.jpg"});
  scene.AddMaterial(
      {.name = "Street", .opacity = 1, .textureName = "paving.jpg"});
  scene.AddMaterial(
      {.name = "Windows", .opacity = 1, .textureName = "windows.jpg"});
  scene.AddMaterial(
      {.name = "Roof", .opacity = 1, .textureName = "granite.bmp"});

  // Towers on both sides of the avenue (which runs along z at x = 0),
  // taller towards the middle of the city. They are drawn nearest the
  // incoming camera first and before the street and the sky, so that the
  // depth test spares what they hide; the sides and the roof of a tower
  // are all that can be seen of it.
  struct Tower {
    Vector3 base;
    float half;
    float height;
  };
  std::vector<Tower> plan;
  Random random(7);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < kBlocks; ++i) {
      for (int k = -kBlocks; k < kBlocks; ++k) {
        const float x =
            side * (kAvenue + kBlock * (static_cast<float>(i) + 0.5f));
        const float z = kBlock * (static_cast<float>(k) + 0.5f);
        const float centre = std::exp(-(x * x + z * z) / 2.5e6f);
        const float height =
            80 + random.Unit() * 200 + 600 * centre * random.Unit();
        plan.push_back({{x, 0, z}, 60 + 25 * random.Unit(), height});
      }
    }
  }
  std::stable_sort(
      plan.begin(), plan.end(),
      [](const Tower& a, const Tower& b) { return a.base.z < b.base.z; });
  MeshBuilder towers;
  for (const Tower& tower : plan) {
    AddWalls(towers, "Windows",
             Place(tower.base + Vector3{0, tower.height / 2, 0},
                   {tower.half, tower.height / 2, tower.half}),
             {.repeatU = tower.half / 40, .repeatV = tower.height / 80});
  }
  for (const Tower& tower : plan) {
    towers.Add(Square(), 1, 1, "Roof",
               Place(tower.base + Vector3{0, tower.height, 0},
                     {tower.half, 1, tower.half}));
  }
  scene.Add(towers.Build("Towers"), {});

  MeshBuilder ground;
  ground.Add(Square(), 8, 8, "Street", Place({}, {6000, 1, 6000}),
             {.repeatU = 150, .repeatV = 150});
  ground.Add(Sphere(), 24, 12, "Night", Place({}, {12000, 12000, 12000}));
  scene.Add(ground.Build("Ground"), {});

  for (int lamp = 0; lamp < 6; ++lamp) {
    const float z = -1200.0f + 480.0f * static_cast<float>(lamp);
    scene.AddLight("Lamp" + std::to_string(lamp + 1),
                   Still({lamp % 2 ? kAvenue - 10 : 10 - kAvenue, 45, z}),
                   28.0f);
  }

  std::vector<Vector3> looks;
  const std::vector<TimedVector> flight = Sampled(end, 14, [&](float s) {
    // In over the roofs, down into the avenue, along it, and up.
    const float z = -2600.0f + 4000.0f * s;
    const float dive = std::exp(-std::pow((s - 0.5f) / 0.22f, 2.0f));
    const float y = 60.0f + 900.0f * (1.0f - dive);
    const float x = 500.0f * std::cos(s * kPi) * (1.0f - dive);
    looks.push_back({0.3f * x, 40.0f + 600.0f * (1.0f - dive), z + 900.0f});
    return Vector3{x, y, z};
  });
  const FreeCameraPath path = LookingAt(flight, looks, {.tension = -0.2f});
  scene.AddFreeCamera("Camera",
                      {.position = path.position,
                       .fov = FloatKeys({{0, 55}, {end * 0.5f, 75}, {end, 55}}),
                       .fovAtRest = 55},
                      {.euler = path.euler});
  return scene.Finish();
}

}  // namespace make_data
