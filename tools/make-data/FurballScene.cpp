// The fur ball: a shaggy ball bounces across a floor of light, squashing
// on every landing, and comes to rest facing the camera for the close.
#include <cmath>
#include <numbers>

#include "make-data/FurShells.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {

// Drives the ball with two key lists built in step: hops for its position and squash for its
// scale, both settled by three quarters of the scene. The camera's keys use the same resting time,
// so its target stops moving sideways when the ball does and the last quarter is a slow approach.
SceneDraft FurballScene(int lastTime) {
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr float kRadius = 80.0f;
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Skin", .opacity = 1, .textureName = "furskin.jpg"});
  scene.AddMaterial({.name = "Hair", .opacity = 1, .textureName = "fur.jpg"});
  scene.AddMaterial({.name = "Floor",
                     .flags = 0x04,
                     .opacity = 1,
                     .textureName = "grid.jpg"});

  MeshBuilder floor;
  floor.Add(Square(), 8, 8, "Floor", Place({}, {1600, 1, 1600}),
            {.repeatU = 16, .repeatV = 16});
  scene.Add(floor.Build("Floor"), {});

  // Bounces that shrink until the ball rests at three quarters of the way.
  std::vector<TimedVector> hops, squash;
  constexpr int kHops = 6;
  const float rest = end * 0.75f;
  for (int i = 0; i <= 2 * kHops; ++i) {
    // Thirteen keys cover the bounces: even ones are landings, odd ones the tops between them.
    const float t = rest * static_cast<float>(i) / (2 * kHops);
    const bool landing = i % 2 == 0;
    // Each top is 0.7 times the one before: about 335 at i = 1, 234 at i = 3 and 56 at i = 11.
    const float height = landing ? 0.0f : 400.0f * std::pow(0.7f, i / 2.0f);
    const float x = -700.0f + 700.0f * t / rest;
    hops.push_back({t, {x, kRadius + height, 0}});
    const float flat = landing ? 0.7f : 1.1f;
    // The sideways scale is one over the root of the height scale, which keeps the volume: at 0.7
    // the ball is about 1.2 wide both ways, and the product is 1.
    squash.push_back(
        {t, {1.0f / std::sqrt(flat), flat, 1.0f / std::sqrt(flat)}});
  }
  // The same place as the last landing, so the ball stays put while the squash relaxes from 0.7 to
  // 1.
  hops.push_back({end, {0, kRadius, 0}});
  squash.push_back({end, {1, 1, 1}});

  MeshBuilder ball;
  AddFur(ball, Sphere(), 32, 16, Place({}, {kRadius, kRadius, kRadius}), "Skin",
         "Hair", 6, 0.35f, {.repeatU = 4, .repeatV = 2});
  scene.Add(ball.Build("Furball"),
            {.position = VectorKeys(hops, {.tension = 0.5f}),
             .rotation = {{.axis = {0, 0, 1}},
                          {.axis = {0, 0, 1}, .angle = -3 * kPi, .time = rest}},
             .scale = VectorKeys(squash)});
  scene.AddLight("Glint", Still({300, 380, 400}), 45.0f);

  scene.AddTargetCamera(
      "Camera",
      {.position = VectorKeys({{0, {-300, 260, -900}},
                               {rest, {100, 180, -600}},
                               {end, {40, 120, -360}}}),
       .target = VectorKeys(
           {{0, {-500, 120, 0}}, {rest, {0, 100, 0}}, {end, {0, 90, 0}}}),
       .fov = FloatKeys({{0, 50}, {end, 42}})});
  return scene.Finish();
}

}  // namespace make_data
