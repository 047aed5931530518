// A spider crawling up its web by moonlight: one skinned mesh whose body
// follows the mesh's own matrix and whose eight legs, two bones each, step
// in alternating fours. The camera holds close and drifts with it.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kLegs = 8;
constexpr float kUpper = 55.0f;   // hip to knee
constexpr float kLower = 80.0f;   // knee to foot
constexpr float kRise = 0.7f;     // the upper segment's climb, radians
constexpr float kDrop = -1.0f;    // the lower segment's fall, radians
constexpr float kStride = 60.0f;  // time units of one step cycle

struct Leg {
  Vector3 hip;
  float yaw;  // of the leg's outward direction, radians
};

Leg LegAt(int i) {
  const float side = i < kLegs / 2 ? 1.0f : -1.0f;
  const int k = i % (kLegs / 2);
  const float spread = -0.7f + 0.45f * static_cast<float>(k);
  return {{12.0f * side, 30.0f, 18.0f - 11.0f * static_cast<float>(k)},
          side > 0 ? spread : kPi - spread};
}

// A segment of the given length along angle `pitch` in a bone's xy plane.
Matrix4 Segment(float length, float radius, float pitch) {
  return Place({}, {radius, length, radius}, {0, 0, pitch - kPi / 2});
}

Matrix4 HipPose(const Leg& leg) {
  return Matrix4::EulerRotation({0, leg.yaw, 0}) *
         Matrix4::Translation(leg.hip);
}

Vector3 KneeAt() {
  return {kUpper * std::cos(kRise), kUpper * std::sin(kRise), 0};
}

}  // namespace

SceneDraft SpiderScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial(
      {.name = "Night", .opacity = 1, .textureName = "night.jpg"});
  // The web's threads come with an alpha mask, so they blend.
  scene.AddMaterial({.name = "Web", .opacity = 1, .textureName = "web.jpg"});
  scene.AddMaterial(
      {.name = "Chitin", .opacity = 1, .textureName = "chitin.bmp"});
  scene.AddMaterial({.name = "Eyes",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "chrome.jpg"});

  MeshBuilder world;
  world.Add(Sphere(), 24, 12, "Night", Place({}, {6000, 6000, 6000}));
  world.Add(Disc(), 48, 12, "Web", Place({}, {520, 1, 520}, {-kPi / 2, 0, 0}),
            {.repeatU = 1, .repeatV = 1});
  scene.Add(world.Build("Web"), {});

  // The spider in its bind pose; every vertex follows one matrix.
  MeshBuilder body;
  std::vector<std::uint8_t> bones;
  const auto bind = [&](std::uint8_t bone) {
    bones.resize(body.VertexCount(), bone);
  };
  body.Add(Sphere(), 20, 12, "Chitin", Place({0, 38, -42}, {34, 26, 44}));
  body.Add(Sphere(), 16, 10, "Chitin", Place({0, 32, 10}, {22, 16, 24}));
  for (const float x : {-7.0f, 7.0f}) {
    body.Add(Sphere(), 8, 6, "Eyes", Place({x, 38, 30}, {5, 5, 5}));
  }
  bind(0);
  for (int i = 0; i < kLegs; ++i) {
    const Matrix4 hip = HipPose(LegAt(i));
    body.Add(Tube(), 8, 3, "Chitin", Segment(kUpper, 3, kRise) * hip);
    bind(static_cast<std::uint8_t>(2 * i + 1));
    body.Add(Lathe([](float v) { return 2.8f * (1.0f - 0.8f * v); },
                   [](float v) { return v; }),
             8, 3, "Chitin",
             Segment(kLower, 1, kDrop) * Matrix4::Translation(KneeAt()) * hip);
    bind(static_cast<std::uint8_t>(2 * i + 2));
  }
  scene.AddPivot("OnWeb", {.position = Still({0, 0, -6}),
                           .euler = Still({-kPi / 2, 0, 0})});
  scene.AddPivot("Spider",
                 {.position = VectorKeys({{0, {-170, 0, -260}},
                                          {end * 0.8f, {20, 0, 40}},
                                          {end, {30, 0, 60}}}),
                  .euler = VectorKeys({{0, {0, 0.5f, 0}},
                                       {end * 0.5f, {0, 0.2f, 0}},
                                       {end, {0, 0.35f, 0}}})},
                 "OnWeb");
  scene.Add(body.BuildSkinned("Body", 2 * kLegs, bones), {}, "Spider");

  for (int i = 0; i < kLegs; ++i) {
    const Leg leg = LegAt(i);
    const std::string name = "Leg" + std::to_string(i + 1);
    // Alternate fours: legs 1, 3, 6, 8 lift while the others push.
    const float phase = (i % 2 == (i < kLegs / 2 ? 0 : 1)) ? 0.0f : kPi;
    std::vector<TimedVector> hip, knee;
    for (float t = 0; t <= end; t += kStride / 4) {
      const float a = 2 * kPi * t / kStride + phase;
      const float walking = t < end * 0.8f ? 1.0f : 0.2f;
      hip.push_back({t,
                     {0, leg.yaw + walking * 0.22f * std::sin(a),
                      walking * 0.25f * std::max(0.0f, std::cos(a))}});
      knee.push_back({t, {0, 0, walking * 0.2f * std::cos(a)}});
    }
    const Matrix4 hipPose = HipPose(leg);
    scene.AddBone(name, "Body", 2 * i + 1, Matrix4::AffineInverse(hipPose),
                  {.position = Still(leg.hip), .euler = VectorKeys(hip)},
                  "Spider");
    scene.AddBone(
        name + ".Knee", "Body", 2 * i + 2,
        Matrix4::AffineInverse(Matrix4::Translation(KneeAt()) * hipPose),
        {.position = Still(KneeAt()), .euler = VectorKeys(knee)}, name);
  }

  scene.AddLight("Moon", Still({900, 1400, 3000}), 70.0f);
  scene.AddTargetCamera(
      "Camera", {.position = VectorKeys({{0, {-420, -120, -330}},
                                         {end * 0.6f, {-160, -40, -300}},
                                         {end, {60, 40, -260}}}),
                 .target = VectorKeys({{0, {-170, -230, 0}},
                                       {end * 0.8f, {20, 20, 0}},
                                       {end, {30, 50, 0}}}),
                 .fov = FloatKeys({{0, 55}, {end, 45}})});
  return scene.Finish();
}

}  // namespace make_data
