// A monument on a night square: a stepped granite plinth, an obelisk and a
// bronze globe in a ring on its top. The camera starts at the foot looking
// up, tilted, and climbs and straightens while the lens closes in on the
// globe; floodlights at the plinth's corners flare as it passes.
#include <numbers>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

SceneDraft MonumentScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Night", .opacity = 1, .textureName = "night.jpg"});
  scene.AddMaterial(
      {.name = "Paving", .opacity = 1, .textureName = "paving.jpg"});
  scene.AddMaterial(
      {.name = "Granite", .opacity = 1, .textureName = "granite.bmp"});
  // Bronze: lit by its sphere map, the night square's glow added on top.
  scene.AddMaterial({.name = "Bronze",
                     .flags = 0x221,
                     .opacity = 1,
                     .red = 0.8f,
                     .green = 0.5f,
                     .blue = 0.3f,
                     .textureName = "bronze.jpg",
                     .secondTextureName = "studio.jpg"});

  MeshBuilder square;
  square.Add(Sphere(), 24, 12, "Night", Place({}, {8000, 8000, 8000}));
  square.Add(Square(), 12, 12, "Paving", Place({}, {3000, 1, 3000}),
             {.repeatU = 30, .repeatV = 30});
  scene.Add(square.Build("Square"), {});

  MeshBuilder monument;
  for (int step = 0; step < 3; ++step) {
    const float half = 120.0f - 30.0f * static_cast<float>(step);
    AddBox(monument, "Granite",
           Place({0, 12.5f + 25.0f * static_cast<float>(step), 0},
                 {half, 12.5f, half}),
           {.repeatU = half / 60.0f, .repeatV = 0.25f});
  }
  // The obelisk: a tapering square shaft and a pyramid tip.
  monument.Add(Lathe([](float v) { return 1.0f - 0.35f * v; },
                     [](float v) { return v; }),
               4, 1, "Granite",
               Place({0, 75, 0}, {40, 260, 40}, {0, kPi / 4, 0}),
               {.repeatU = 4, .repeatV = 4});
  monument.Add(
      Lathe([](float v) { return 1.0f - v; }, [](float v) { return 0.6f * v; }),
      4, 1, "Granite", Place({0, 335, 0}, {26, 40, 26}, {0, kPi / 4, 0}));
  scene.Add(monument.Build("Monument"), {});

  MeshBuilder globe;
  globe.Add(Sphere(), 32, 16, "Bronze", Place({}, {28, 28, 28}));
  globe.Add(Torus(0.06f), 48, 6, "Bronze", Place({}, {44, 44, 44}));
  scene.Add(globe.Build("Globe"),
            {.position = Still({0, 395, 0}),
             .rotation = {{.axis = {0, 0, 1}, .angle = 0.4f},
                          {.axis = {0, 1, 0}, .angle = 3.0f, .time = end}}});

  for (const float x : {-150.0f, 150.0f}) {
    scene.AddLight(x < 0 ? "FloodWest" : "FloodEast", Still({x, 8, -150}),
                   40.0f);
  }
  scene.AddLight("Beacon", Still({0, 440, 0}), 60.0f);

  std::vector<VectorKeyRecord> climb =
      VectorKeys({{0, {-60, 15, -260}},
                  {end * 0.5f, {-220, 160, -330}},
                  {end, {-120, 420, -380}}},
                 {.tension = -0.3f, .continuity = 0.2f});
  climb.front().spline.easeFrom = 1.0f;
  scene.AddTargetCamera(
      "Camera", {.position = climb,
                 .target = VectorKeys({{0, {0, 250, 0}}, {end, {0, 390, 0}}}),
                 .fov = FloatKeys({{0, 75}, {end, 38}}),
                 .roll = FloatKeys({{0, -18}, {end * 0.8f, 0}})});
  return scene.Finish();
}

}  // namespace make_data
