// A brass tuba on a dark stage under three lamps. The free camera sweeps
// once and a quarter around it, dipping to the bell and rising over the
// coils, its lens widening as the music quickens.
#include <cmath>
#include <numbers>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

SceneDraft TubaScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Curtain", .opacity = 1, .textureName = "curtain.jpg"});
  scene.AddMaterial(
      {.name = "Boards", .opacity = 1, .textureName = "boards.tga"});
  // Brass shines by a sphere map of a lit gold ball; the valve casings are
  // polished further: their own sheen with the room's lamps added in
  // reflection. Two stages cost much more to draw than one, so they are
  // kept to small parts.
  scene.AddMaterial({.name = "Brass",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "gold.jpg"});
  scene.AddMaterial({.name = "Polished",
                     .flags = 0x01,
                     .opacity = 1,
                     .textureName = "brass.tga",
                     .secondTextureName = "studio.jpg"});
  scene.AddMaterial({.name = "Chrome",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "chrome.jpg"});

  MeshBuilder tuba;
  // The bell flares upwards from the top of the main tube.
  tuba.Add(Lathe([](float v) { return 7.0f + 42.0f * std::pow(v, 3.5f); },
                 [](float v) { return 55.0f * v; }),
           32, 12, "Brass", Place({0, 55, 0}));
  tuba.Add(Tube(), 20, 6, "Brass", Place({0, -40, 0}, {7, 95, 7}));
  tuba.Add(Torus(0.3f), 32, 10, "Brass",
           Place({18, -40, 0}, {20, 20, 20}, {kPi / 2, 0, 0}));
  tuba.Add(Torus(0.2f), 32, 8, "Brass",
           Place({24, 12, 0}, {28, 28, 28}, {kPi / 2, 0, 0}));
  tuba.Add(Torus(0.22f), 32, 8, "Brass",
           Place({30, 6, 6}, {19, 19, 19}, {kPi / 2, 0.4f, 0}));
  for (int valve = 0; valve < 4; ++valve) {
    const float z = -18.0f + 12.0f * static_cast<float>(valve);
    tuba.Add(Tube(), 16, 2, "Polished", Place({38, -5, z}, {5, 34, 5}));
    tuba.Add(Sphere(), 12, 6, "Chrome", Place({38, 32, z}, {5, 4, 5}));
  }
  tuba.Add(Tube(), 12, 2, "Polished",
           Place({38, 20, 24}, {2, 30, 2}, {kPi / 3, 0, 0}));
  tuba.Add(Lathe([](float v) { return 2.0f + 3.0f * v * v; },
                 [](float v) { return 6.0f * v; }),
           12, 4, "Chrome", Place({38, 36, 49}, {1, 1, 1}, {kPi / 3, 0, 0}));
  scene.Add(tuba.Build("Tuba"),
            {.euler = VectorKeys({{0, {0, 0, 0}}, {end, {0, 0.6f, 0}}})});

  // The stage after the tuba, the curtain last, so that the depth test
  // spares what is hidden.
  MeshBuilder stage;
  stage.Add(Square(), 8, 8, "Boards", Place({0, -70, 0}, {1000, 1, 1000}),
            {.repeatU = 8, .repeatV = 8});
  stage.Add(Sphere(), 24, 12, "Curtain", Place({0, 0, 0}, {1500, 900, 1500}),
            {.repeatU = 6});
  scene.Add(stage.Build("Stage"), {});

  for (int lamp = 0; lamp < 3; ++lamp) {
    const float angle = kPi * (0.3f + 0.2f * static_cast<float>(lamp));
    scene.AddLight("Lamp" + std::to_string(lamp + 1),
                   Still({420 * std::cos(angle), 260, 420 * std::sin(angle)}),
                   45.0f);
  }

  const FreeCameraPath path =
      LookingAt(Sampled(end, 10,
                        [&](float s) {
                          const float angle = -kPi / 2 + s * 2.5f * kPi;
                          const float distance = 330 - 80 * std::sin(s * kPi);
                          return Vector3{distance * std::cos(angle),
                                         30 + 90 * std::sin(s * 3 * kPi),
                                         distance * std::sin(angle)};
                        }),
                {10, 25, 0});
  scene.AddFreeCamera("Camera",
                      {.position = path.position,
                       .fov = FloatKeys({{0, 45}, {end, 62}}),
                       .fovAtRest = 45},
                      {.euler = path.euler});
  return scene.Finish();
}

}  // namespace make_data
