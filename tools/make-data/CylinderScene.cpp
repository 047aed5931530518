// Cylinders: a striped drum rolls in the middle of a ring of chrome
// pistons that switch on one by one and pump in a wave, on a glowing grid.
// The camera circles the ring, leaning into the turn.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

// Builds the scene in sequence: materials, the still room, the rolling drum, twelve separately
// animated pistons, two moving lights and a target camera, then returns what the composer
// finishes. The drum and the pistons are modelled around their own origins, and their nodes'
// position tracks carry them into place. The sampled motions are functions of a fraction s of the
// scene, so they stretch with lastTime. The pistons' switching times are absolute and stay the
// same whatever the length.
SceneDraft CylinderScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr int kPistons = 12;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Haze", .opacity = 1, .textureName = "haze.jpg"});
  scene.AddMaterial({.name = "Grid", .opacity = 1, .textureName = "grid.jpg"});
  scene.AddMaterial(
      {.name = "Bands", .opacity = 1, .textureName = "bands.bmp"});
  scene.AddMaterial({.name = "Chrome",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "chrome.jpg"});

  MeshBuilder room;
  room.Add(Sphere(), 24, 12, "Haze", Place({}, {6000, 6000, 6000}));
  room.Add(Square(), 8, 8, "Grid", Place({}, {2000, 1, 2000}),
           {.repeatU = 20, .repeatV = 20});
  scene.Add(room.Build("Room"), {});

  // Modelled at unit size, from -1 to 1 along its axis. The node's scale gives it a half length of
  // 90 and a radius of 80, and its height of 80 equals that radius, so the drum rests on the grid
  // at y = 0; change the two together.
  MeshBuilder drum;
  // Lying on its side: its axis is x.
  const Vector3 lying{0, 0, kPi / 2};
  drum.Add(Tube(), 48, 2, "Bands",
           Place({0, -1, 0}, {1, 2, 1}) * Matrix4::EulerRotation(lying),
           {.repeatU = 2});
  drum.Add(Disc(true), 48, 2, "Chrome",
           Place({0, 1, 0}) * Matrix4::EulerRotation(lying));
  drum.Add(Disc(false), 48, 2, "Chrome",
           Place({0, -1, 0}) * Matrix4::EulerRotation(lying));
  // Rolling about its axis, with a swing at the end.
  scene.Add(drum.Build("Drum"),
            {.position = Still({0, 80, 0}),
             .euler = VectorKeys({{0, {0, 0, 0}},
                                  {end * 0.6f, {4 * kPi, 0, 0}},
                                  {end, {7 * kPi, 0.8f, 0}}},
                                 {.tension = 0.4f,
                                  .continuity = -0.3f,
                                  .bias = 0.5f,
                                  .easeTo = 0.3f,
                                  .easeFrom = 0.2f}),
             .scale = Still({90, 80, 80})});

  for (int i = 0; i < kPistons; ++i) {
    const std::string name = "Piston" + std::to_string(i + 1);
    const float angle = 2.0f * kPi * static_cast<float>(i) / kPistons;
    const Vector3 base{340 * std::cos(angle), 0, 340 * std::sin(angle)};
    MeshBuilder piston;
    piston.Add(Tube(), 20, 2, "Chrome", Place({}, {18, 120, 18}));
    piston.Add(Disc(), 20, 1, "Chrome", Place({0, 120, 0}, {18, 1, 18}));
    // Three full strokes of 60 up and down. The phase lag is twice the piston's angle, so
    // neighbours 30 degrees apart are 60 degrees out of step and opposite pistons move together.
    // Twenty samples leave six or seven to a stroke; a faster pump needs more.
    std::vector<TimedVector> pump = Sampled(end, 20, [&](float s) {
      return base + Vector3{0, 60 * std::sin(s * 6 * kPi - angle * 2), 0};
    });
    scenefile::NodeRecord& node =
        scene.Add(piston.Build(name), {.position = VectorKeys(pump)});
    // Hidden until its turn comes round in the first two seconds.
    node.flags |= scene_format::kVisibilityTrack;
    // The second key falls at 15 for the first piston and at 180 for the twelfth.
    node.visibilityKeys = {
        {.value = 1, .time = 0},
        {.value = 0, .time = 15.0f * static_cast<float>(i + 1)}};
  }

  scene.AddLight(
      "Blue", VectorKeys(Orbit({0, 260, 0}, 420, 0, 2 * kPi, end, 8)), 45.0f);
  scene.AddLight("Amber",
                 VectorKeys(Orbit({0, 200, 0}, 460, kPi, -kPi, end, 8)), 45.0f);

  // Swings from -90 to 126 degrees while closing in from 900 to 650 and sinking from 260 to 140.
  // The distance must stay above the ring's 340 plus a piston's radius of 18, or the camera would
  // run through the pistons.
  std::vector<TimedVector> orbit = Sampled(end, 6, [&](float s) {
    const float angle = -kPi / 2 + s * 1.2f * kPi;
    const float distance = 900 - 250 * s;
    return Vector3{distance * std::cos(angle), 260 - 120 * s,
                   distance * std::sin(angle)};
  });
  scene.AddTargetCamera(
      "Camera", {.position = VectorKeys(orbit),
                 .target = Still({0, 60, 0}),
                 .fov = FloatKeys({{0, 50}, {end, 56}}),
                 .roll = FloatKeys({{0, 0}, {end * 0.5f, 12}, {end, -6}})});
  return scene.Finish();
}

}  // namespace make_data
