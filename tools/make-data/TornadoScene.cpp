// A tornado crosses the plain towards a lone farm in a sand-coloured haze
// (this step draws with fog). Its funnel of streaked dust turns whole
// turns, debris whirls round it in rings, lightning glows in the cloud
// above. The camera waits by the farm, then backs away as it comes.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/Random.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

// Composes the scene in three layers: named materials first, then meshes that refer to them by
// name, then lights and the camera. Funnel, debris and lightning are placed relative to the
// "Storm" pivot and named as belonging to it, so its position keys carry them together while each
// mesh adds only its own spin. Key times are fractions of `end`, so the whole action stretches
// with `lastTime`.
SceneDraft TornadoScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Sky", .opacity = 1, .textureName = "storm.jpg"});
  scene.AddMaterial({.name = "Sand", .opacity = 1, .textureName = "sand.jpg"});
  scene.AddMaterial({.name = "Dust",
                     .flags = 0x14,
                     .opacity = 1,
                     .textureName = "funnel.tga"});
  scene.AddMaterial(
      {.name = "Planks", .opacity = 1, .textureName = "boards.tga"});
  scene.AddMaterial({.name = "Roof", .opacity = 1, .textureName = "brick.tga"});

  MeshBuilder plain;
  plain.Add(Sphere(), 24, 12, "Sky", Place({}, {20000, 20000, 20000}));
  plain.Add(Square(), 16, 16, "Sand", Place({}, {12000, 1, 12000}),
            {.repeatU = 60, .repeatV = 60});
  // The farm: a barn and a house.
  AddBox(plain, "Planks", Place({300, 80, 200}, {120, 80, 70}));
  // The radius 1 - v shrinks to 0 as the height v rises, so this is a cone with its point up, and
  // four segments round make it a pyramid. The turn of pi/4 is half a side, which moves corners to
  // where the middles of the sides were. The base at 160 is twice the barn's centre height of 80.
  plain.Add(Lathe([](float v) { return 1.0f - v; }, [](float v) { return v; }),
            4, 1, "Roof",
            Place({300, 160, 200}, {175, 70, 100}, {0, kPi / 4, 0}));
  AddBox(plain, "Planks", Place({-60, 50, 320}, {60, 50, 50}));
  plain.Add(Lathe([](float v) { return 1.0f - v; }, [](float v) { return v; }),
            4, 1, "Roof",
            Place({-60, 100, 320}, {85, 50, 75}, {0, kPi / 4, 0}));
  scene.Add(plain.Build("Plain"), {});

  // The storm moves from the far plain to just short of the farm.
  scene.AddPivot("Storm",
                 {.position = VectorKeys({{0, {-2500, 0, 4200}},
                                          {end * 0.6f, {-900, 0, 2200}},
                                          {end, {-300, 0, 1300}}})});
  MeshBuilder funnel;
  // The exponent keeps the funnel slim low down and opens it near the cloud: radius 40 at the
  // foot, about 192 at half height (v = 0.5) and 740 at the top.
  funnel.Add(Lathe([](float v) { return 40.0f + 700.0f * std::pow(v, 2.2f); },
                   [](float v) { return 1600.0f * v; }),
             32, 16, "Dust", Matrix4::Identity(), {.repeatU = 3, .repeatV = 2});
  // A second shell starts wider than the first, 60 against 40, and ends narrower, 560 against 740,
  // so the two cross on the way up. Its texture repeats differ too, which keeps the streaks from
  // coinciding.
  funnel.Add(Lathe([](float v) { return 60.0f + 500.0f * std::pow(v, 2.0f); },
                   [](float v) { return 1500.0f * v; }),
             32, 16, "Dust", Matrix4::Identity(), {.repeatU = 2, .repeatV = 1});
  // Forty whole turns over the step, easing in.
  scene.Add(funnel.Build("Funnel"),
            {.rotation = {{.axis = {0, 1, 0}},
                          {.axis = {0, 1, 0},
                           .angle = -80 * kPi,
                           .time = end,
                           .spline = {.easeFrom = 0.1f}}}},
            "Storm");

  // One generator with a constant seed serves the four rings in turn, so an extra draw in one ring
  // changes the pieces that follow it.
  Random random(19);
  for (int ring = 0; ring < 4; ++ring) {
    const std::string name = "Debris" + std::to_string(ring + 1);
    MeshBuilder debris;
    // The rings have radii 150, 270, 390 and 510. Pieces scatter over 400 in height while the
    // rings sit 250 apart, so neighbours overlap: the first covers 40 to 440, the second 290 to
    // 690.
    const float radius = 150.0f + 120.0f * ring;
    for (int i = 0; i < 14; ++i) {
      const float angle = random.Range(0, 2 * kPi);
      const float size = random.Range(4, 14);
      AddBox(debris, "Planks",
             Place({radius * std::cos(angle), random.Range(0, 400),
                    radius * std::sin(angle)},
                   {size, size * 0.3f, size * 2},
                   {random.Unit() * kPi, random.Unit() * kPi, 0}));
    }
    // The rings make 24, 20, 16 and 12 whole turns, the wide upper ones slower, in the same
    // direction as the funnel.
    scene.Add(debris.Build(name),
              {.position = Still({0, 40.0f + 250.0f * ring, 0}),
               .rotation = {{.axis = {0, 1, 0}},
                            {.axis = {0, 1, 0},
                             .angle = -(24.0f - 4.0f * ring) * 2 * kPi,
                             .time = end}}},
              "Storm");
  }
  // The height is relative to the pivot: 1900 lies above the funnel's rim at 1600, and the light
  // travels with the storm.
  scene.AddLight("Lightning", Still({0, 1900, 0}), 90.0f, "Storm");

  // The aim starts beside the storm and closes in on it: the last target has the pivot's final x
  // and z, -300 and 1300, at half the funnel's height. If the storm's path changes, these keys
  // must follow.
  scene.AddTargetCamera(
      "Camera", {.position = VectorKeys({{0, {-700, 60, -300}},
                                         {end * 0.5f, {-500, 140, -500}},
                                         {end, {-200, 260, -1000}}},
                                        {.tension = 0.2f, .easeTo = 0.3f}),
                 .target = VectorKeys({{0, {-1800, 500, 3500}},
                                       {end * 0.6f, {-800, 700, 2000}},
                                       {end, {-300, 800, 1300}}}),
                 .fov = FloatKeys({{0, 60}, {end, 70}}),
                 .roll = FloatKeys({{0, 0}, {end * 0.7f, -3}, {end, 4}})});
  return scene.Finish();
}

}  // namespace make_data
