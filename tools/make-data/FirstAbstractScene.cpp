// Abstract I: a lattice of translucent panes on white struts breathes with
// the beat and turns; the panes spin on their own and some blink. The
// camera drifts around it with a widening lens.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/Random.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

// Builds the scene around one pivot, "Lattice", which carries the beat and the turning; struts,
// panes and the light hang from it by name and add only their own motion. The panes get individual
// spins from a seeded generator, and every third one a visibility track. The camera stands outside
// the pivot, on a path whose positions and angles are worked out together.
SceneDraft FirstAbstractScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr float kGap = 110.0f;
  constexpr float kBeat = 50.0f;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  // The pane picture comes with an alpha mask, which makes it blend.
  scene.AddMaterial({.name = "Pane", .opacity = 1, .textureName = "pane.bmp"});
  scene.AddMaterial({.name = "Strut", .flags = 0x40, .opacity = 1});

  std::vector<TimedVector> breath;
  for (float t = 0; t <= end; t += kBeat / 2) {
    // Keys fall every half beat, 25 time units apart, and alternate: 1.12 at t = 0, 1.0 at 25,
    // 1.12 again at 50. The pulse therefore peaks on the beat.
    const bool onBeat = static_cast<int>(t / (kBeat / 2)) % 2 == 0;
    const float size = onBeat ? 1.12f : 1.0f;
    breath.push_back({t, {size, size, size}});
  }
  scene.AddPivot("Lattice", {.rotation = {{.axis = {0, 1, 0}, .angle = 0.3f},
                                          {.axis = {1, 1, 0},
                                           .angle = 1.6f * kPi,
                                           .time = end,
                                           .spline = {.tension = 0.5f}}},
                             .scale = VectorKeys(breath)});

  MeshBuilder struts;
  for (int a = -1; a <= 1; ++a) {
    for (int b = -1; b <= 1; ++b) {
      // Each pass lays one strut along z, one along y and one along x through the same pair of
      // offsets, so nine passes give 27 struts that cross at the points where the panes sit.
      const float p = kGap * static_cast<float>(a);
      const float q = kGap * static_cast<float>(b);
      AddBox(struts, "Strut", Place({p, q, 0}, {1.5f, 1.5f, kGap * 1.5f}));
      AddBox(struts, "Strut", Place({p, 0, q}, {1.5f, kGap * 1.5f, 1.5f}));
      AddBox(struts, "Strut", Place({0, p, q}, {kGap * 1.5f, 1.5f, 1.5f}));
    }
  }
  scene.Add(struts.Build("Struts"), {}, "Lattice");

  // The fixed seed repeats the same spins on every run. Each pane draws two numbers in loop order,
  // so an extra draw or a reordered loop changes the panes after it.
  Random random(101);
  int index = 0;
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      for (int z = -1; z <= 1; ++z) {
        const std::string name = "Pane" + std::to_string(++index);
        MeshBuilder pane;
        AddBox(pane, "Pane", Place({}, {30, 30, 30}));
        const Vector3 spin{random.Bipolar() * 2 * kPi,
                           random.Bipolar() * 2 * kPi, 0};
        scenefile::NodeRecord& node = scene.Add(
            pane.Build(name),
            {.position = Still({kGap * x, kGap * y, kGap * z}),
             .euler = VectorKeys({{0, {}}, {end, spin}},
                                 {.continuity = 0.5f, .easeFrom = 0.4f})},
            "Lattice");
        if (index % 3 == 0) {
          // Blinks off for a beat every four.
          node.flags |= scene_format::kVisibilityTrack;
          for (float t = 0; t <= end; t += kBeat) {
            // The pane's number picks its beat within each four, which staggers the blinking:
            // panes 3, 6, 9 and 12 take beats 3, 2, 1 and 0.
            const bool off = static_cast<int>(t / kBeat) % 4 == index % 4;
            node.visibilityKeys.push_back({.value = off ? 1u : 0u, .time = t});
          }
        }
      }
    }
  }
  scene.AddLight("Heart", Still({0, 0, 0}), 70.0f, "Lattice");

  const FreeCameraPath path =
      LookingAt(Sampled(end, 8,
                        [&](float s) {
                          // The angle runs from -90 to 54 degrees at radius 520 while the height
                          // falls from 120 to -100, so the camera starts at (0, 120, -520).
                          const float angle = -kPi / 2 + 0.8f * kPi * s;
                          return Vector3{520 * std::cos(angle), 120 - 220 * s,
                                         520 * std::sin(angle)};
                        }),
                Vector3{0, 0, 0});
  scene.AddFreeCamera("Camera",
                      {.position = path.position,
                       .fov = FloatKeys({{0, 50}, {end, 70}}),
                       .fovAtRest = 50},
                      {.euler = path.euler});
  return scene.Finish();
}

}  // namespace make_data
