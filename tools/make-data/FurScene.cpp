// Fur: a plush ring, thick with glowing hair, rolls and tumbles over the
// metaballs' backdrop while the camera swings in close.
#include <numbers>

#include "make-data/FurShells.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

// Sets up a furred torus that tumbles through three rotation keys, a light that circles it and a
// camera that always aims at its centre. The material names given first are the ones AddFur
// assigns to the surface and to its shells.
SceneDraft FurScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Skin", .opacity = 1, .textureName = "furskin.jpg"});
  scene.AddMaterial({.name = "Hair", .opacity = 1, .textureName = "fur.jpg"});

  MeshBuilder ring;
  // The fur length is in torus units, before the scaling by 100: four shells at 0.055, 0.11, 0.165
  // and 0.22 end up 5.5 to 22 units above the skin.
  AddFur(ring, Torus(0.38f), 48, 16, Place({}, {100, 100, 100}), "Skin", "Hair",
         4, 0.22f, {.repeatU = 6, .repeatV = 2});
  scene.Add(ring.Build("Plush"),
            {.rotation = {{.axis = {1, 0, 0}, .angle = 1.1f},
                          {.axis = {0, 1, 0},
                           .angle = 1.5f * kPi,
                           .time = end * 0.5f,
                           .spline = {.continuity = 0.4f}},
                          {.axis = {1, 0, 1},
                           .angle = kPi,
                           .time = end,
                           .spline = {.continuity = 0.4f}}}});
  scene.AddLight("Spark", VectorKeys(Orbit({0, 0, 0}, 230, 0, 2 * kPi, end, 8)),
                 40.0f);
  scene.AddTargetCamera("Camera",
                        {.position = VectorKeys({{0, {-300, 220, -620}},
                                                 {end * 0.6f, {150, 60, -420}},
                                                 {end, {320, -80, -300}}},
                                                {.bias = 0.4f}),
                         .target = Still({0, 0, 0}),
                         .fov = FloatKeys({{0, 45}, {end, 60}})});
  return scene.Finish();
}

}  // namespace make_data
