// Through a winding tunnel of light: a glowing tube, ribbed with white
// hoops, snakes towards the picture behind it. The camera flies along its
// middle, rolling slowly, towards the light at its far end.
#include <cmath>
#include <numbers>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLength = 7000.0f;
constexpr float kRadius = 130.0f;
constexpr int kHoopSpans = 20;  // a hoop between each two spans

// The tunnel's middle line at depth z.
Vector3 MiddleAt(float z) {
  return {220.0f * std::sin(z / 900.0f), 120.0f * std::sin(z / 1300.0f + 1), z};
}

// The tube around the middle line, u around and v along, seen from inside.
Surface TunnelWall(float radius) {
  return [radius](float u, float v) {
    const float around = u * 2 * kPi;
    const Vector3 out{std::cos(around), std::sin(around), 0};
    return SurfacePoint{MiddleAt(v * kLength) + out * radius, -out};
  };
}

}  // namespace

SceneDraft TunnelScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  // Both glow over the backdrop: added light, no depth writes.
  scene.AddMaterial({.name = "Glow",
                     .flags = 0x04,
                     .opacity = 1,
                     .textureName = "tunnel.jpg"});
  scene.AddMaterial({.name = "Hoops", .flags = 0x44, .opacity = 1});

  MeshBuilder wall;
  wall.Add(TunnelWall(kRadius), 24, 120, "Glow", Matrix4::Identity(),
           {.repeatU = 2, .repeatV = 30});
  scenefile::MeshRecord tunnel = wall.Build("Tunnel");
  tunnel.morphable = 1;
  scene.Add(tunnel, {});

  MeshBuilder hoops;
  for (int i = 1; i < kHoopSpans; ++i) {
    const float z = kLength * static_cast<float>(i) / kHoopSpans;
    hoops.Add(Torus(0.03f), 32, 3, "Hoops",
              Place(MiddleAt(z), {kRadius - 8, kRadius - 8, kRadius - 8},
                    {kPi / 2, 0, 0}));
  }
  scene.Add(hoops.Build("Hoops"), {});

  scene.AddLight("Exit", Still(MiddleAt(kLength - 100)), 60.0f);

  std::vector<Vector3> ahead;
  const std::vector<TimedVector> flight = Sampled(end, 16, [&](float s) {
    const float z = 50.0f + (kLength - 700.0f) * s;
    ahead.push_back(MiddleAt(z + 500.0f));
    return MiddleAt(z);
  });
  FreeCameraPath path = LookingAt(flight, ahead);
  for (std::size_t i = 0; i < path.euler.size(); ++i) {
    path.euler[i].value.z = 1.5f * kPi * path.euler[i].time / end;
  }
  scene.AddFreeCamera("Camera",
                      {.position = path.position,
                       .fov = FloatKeys({{0, 70}, {end * 0.8f, 60}, {end, 80}}),
                       .fovAtRest = 70},
                      {.euler = path.euler});
  return scene.Finish();
}

}  // namespace make_data
