// A gyroscope of three gilded rings turning about each other around a
// glowing orb, over the ring picture. Each ring carries a light; the camera
// circles slowly, drawing in.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

SceneDraft RingScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr float kTube = 0.07f;  // of a ring, to its radius
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  // The rings shine by a sphere map; the small bearings where each carries
  // its light are gilt modulated by the room they reflect (two stages cost
  // much more to draw than one).
  scene.AddMaterial(
      {.name = "Gold", .flags = 0x20, .opacity = 1, .textureName = "gold.jpg"});
  scene.AddMaterial({.name = "Gilt",
                     .flags = 0x03,
                     .opacity = 1,
                     .textureName = "gilt.jpg",
                     .secondTextureName = "studio.jpg"});
  scene.AddMaterial(
      {.name = "Orb", .flags = 0x14, .opacity = 1, .textureName = "orb.tga"});

  // Rings nest inside each other; each turns inside the one before.
  const float radii[] = {200, 160, 120};
  std::string parent;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Ring" + std::to_string(i + 1);
    MeshBuilder ring;
    const float r = radii[i];
    ring.Add(Torus(kTube), 64, 10, "Gold", Place({}, {r, r, r}));
    const float bearing = 1.6f * kTube * r;
    for (const float x : {-r, r}) {
      ring.Add(Sphere(), 12, 8, "Gilt",
               Place({x, 0, 0}, {bearing, bearing, bearing}));
    }
    const float turns = static_cast<float>(i + 1);
    if (i == 1) {
      // The middle ring tumbles by quaternion keys, easing at both ends.
      scene.Add(ring.Build(name),
                {.rotation = {{.axis = {1, 0, 0}, .angle = kPi / 2},
                              {.axis = {0, 0, 1},
                               .angle = 2 * kPi,
                               .time = end,
                               .spline = {.easeTo = 0.3f, .easeFrom = 0.3f}}}},
                parent);
    } else {
      scene.Add(ring.Build(name),
                {.euler = VectorKeys(
                     {{0, {0.3f * turns, 0, 0}},
                      {end, {0.3f * turns + turns * kPi, turns * kPi, 0}}})},
                parent);
    }
    scene.AddLight(name + ".Light", Still({radii[i], 0, 0}), 35.0f, name);
    parent = name;
  }
  MeshBuilder orb;
  orb.Add(Sphere(), 24, 12, "Orb", Place({}, {60, 60, 60}));
  scene.Add(orb.Build("Orb"),
            {.scale = VectorKeys({{0, {1, 1, 1}},
                                  {end * 0.5f, {1.3f, 1.3f, 1.3f}},
                                  {end, {1, 1, 1}}})});

  std::vector<VectorKeyRecord> orbit = VectorKeys(
      Sampled(end, 8,
              [&](float s) {
                const float angle = -kPi / 2 + s * kPi;
                const float distance = 720 - 220 * s;
                return Vector3{distance * std::cos(angle), 160 - 200 * s,
                               distance * std::sin(angle)};
              }),
      {.continuity = -0.2f});
  scene.AddTargetCamera("Camera", {.position = orbit,
                                   .target = Still({0, 0, 0}),
                                   .fov = FloatKeys({{0, 50}, {end, 45}})});
  return scene.Finish();
}

}  // namespace make_data
