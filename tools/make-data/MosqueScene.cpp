// A mosque at dusk: a walled hall under a golden onion dome, four minarets,
// a desert under an evening sky. The camera comes in low across the sand,
// rises and circles the dome while the moon and the lantern on the dome's
// crescent glow.
#include <cmath>
#include <numbers>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {
namespace {

// Mesh parts pick their material by the names registered with the SceneComposer. MosqueScene
// gathers the surroundings in one MeshBuilder and the whole building in another, and adds each
// result as a single object with the default Motion. The parts are already placed in scene units,
// so their heights depend on each other: raising one means raising what stands on it. Lights and
// camera tracks follow, timed as fractions of the last frame, before Finish hands back the draft.
constexpr float kPi = std::numbers::pi_v<float>;

// Onion dome of base radius 1 from y = 0 to y = 2.2.
Surface OnionDome() {
  return Lathe(
      [](float v) {
        // The sine swells the wall just above the base before the power closes it: at v = 0.1 the
        // radius is about 1.095 * 0.929 = 1.017, and at v = 1 it is 0. Past v = 0.91 the sine
        // turns negative and pinches the tip.
        return (1.0f + 0.28f * std::sin(v * kPi * 1.1f)) *
               std::pow(1.0f - v, 0.7f);
      },
      [](float v) { return 2.2f * v; });
}

// Minaret: a shaft, a balcony ring and a pointed cap.
void AddMinaret(MeshBuilder& mesh, const Vector3& at) {
  mesh.Add(Tube(), 16, 4, "Stone", Place(at, {12, 230, 12}), {.repeatU = 2});
  mesh.Add(Torus(0.35f), 16, 6, "Stone",
           Place(at + Vector3{0, 175, 0}, {17, 17, 17}));
  mesh.Add(Disc(false), 16, 1, "Stone",
           Place(at + Vector3{0, 175, 0}, {19, 1, 19}));
  // The cap starts where the 230-high shaft ends and overhangs it slightly, 13 against 12. It is 3
  // * 13 = 39 high, so the tip is at 269.
  mesh.Add(
      Lathe([](float v) { return 1.0f - v; }, [](float v) { return 3.0f * v; }),
      16, 4, "Gold", Place(at + Vector3{0, 230, 0}, {13, 13, 13}));
}

}  // namespace

SceneDraft MosqueScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Sky", .opacity = 1, .textureName = "dusk.jpg"});
  scene.AddMaterial({.name = "Sand", .opacity = 1, .textureName = "sand.jpg"});
  scene.AddMaterial({.name = "Stone", .opacity = 1, .textureName = "wall.bmp"});
  scene.AddMaterial({.name = "Gold",
                     .flags = 0x20,
                     .opacity = 1,
                     .red = 1.0f,
                     .green = 0.85f,
                     .blue = 0.5f,
                     .textureName = "gold.jpg"});

  MeshBuilder world;
  world.Add(Sphere(), 24, 12, "Sky", Place({0, -400, 0}, {9000, 9000, 9000}));
  world.Add(Square(), 16, 16, "Sand", Place({}, {6000, 1, 6000}),
            {.repeatU = 12, .repeatV = 12});
  scene.Add(world.Build("Desert"), {});

  MeshBuilder hall;
  AddBox(hall, "Stone", Place({0, 45, 0}, {110, 45, 110}),
         {.repeatU = 3, .repeatV = 1});
  hall.Add(Tube(), 32, 2, "Stone", Place({0, 90, 0}, {75, 35, 75}),
           {.repeatU = 6});
  for (const float x : {-150.0f, 150.0f}) {
    for (const float z : {-150.0f, 150.0f}) AddMinaret(hall, {x, 0, z});
  }
  for (const float x : {-70.0f, 70.0f}) {
    for (const float z : {-70.0f, 70.0f}) {
      hall.Add(OnionDome(), 16, 8, "Gold", Place({x, 90, z}, {26, 22, 26}));
    }
  }
  // The dome starts at the drum's top, 90 + 35 = 125, and its tip reaches 125 + 2.2 * 70 = 279,
  // just below the crescent.
  hall.Add(OnionDome(), 40, 16, "Gold", Place({0, 125, 0}, {78, 70, 78}));
  hall.Add(Torus(0.12f), 24, 6, "Gold",
           Place({0, 305, 0}, {14, 14, 14}, {kPi / 2, 0, 0}));
  scene.Add(hall.Build("Mosque"), {});

  scene.AddLight("Lantern", Still({0, 296, 0}), 55.0f);
  scene.AddLight("Moon", Still({-3200, 2600, 5200}), 80.0f);

  const SplineParameters glide{
      .tension = 0.2f, .continuity = 0.0f, .bias = 0.3f};
  std::vector<VectorKeyRecord> path =
      VectorKeys({{0, {-900, 25, -1500}},
                  {end * 0.35f, {-520, 60, -560}},
                  {end * 0.7f, {250, 260, -430}},
                  {end, {520, 420, 120}}},
                 glide);
  // Easing out of the first key and into the last softens the camera's start and stop.
  path.front().spline.easeFrom = 0.4f;
  path.back().spline.easeTo = 0.5f;
  scene.AddTargetCamera(
      "Camera",
      {.position = path,
       .target = VectorKeys(
           {{0, {0, 130, 0}}, {end * 0.6f, {0, 180, 0}}, {end, {0, 230, 0}}}),
       .fov = FloatKeys({{0, 38}, {end * 0.5f, 48}, {end, 60}}),
       .roll = FloatKeys({{0, -4}, {end * 0.5f, 2}, {end, 0}})});
  return scene.Finish();
}

}  // namespace make_data
