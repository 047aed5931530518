// A brick tower on a green hill at dusk: three tapering storeys with
// battlements, a copper spire and a lantern whose light circles under the
// spire; banners wave on the top storey. The camera spirals up the tower
// from its foot to the lantern.
#include <cmath>
#include <numbers>
#include <string>

#include "make-data/MeshBuilder.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"

namespace make_data {
namespace {

// Builds the tower from a table of storeys, which drives both the walls and the battlements. The
// spire, banners, lantern and camera use heights written out to suit the table's top at 610, so a
// change to the table has to be carried over to them by hand. The banner shapes come from one
// function called with different phases, and the morph keys find them by mesh name.
constexpr float kPi = std::numbers::pi_v<float>;

struct Storey {
  float radius;
  float bottom;
  float height;
};
// Each storey begins where the one below ends: 0 + 260 = 260, 260 + 200 = 460, and the last ends
// at 610. A gap or overlap here would show in the walls.
constexpr Storey kStoreys[] = {{70, 0, 260}, {55, 260, 200}, {42, 460, 150}};

void AddBattlements(MeshBuilder& mesh, const Storey& storey) {
  const float top = storey.bottom + storey.height;
  mesh.Add(Torus(0.15f), 32, 6, "Brick",
           Place({0, top, 0},
                 {storey.radius + 6, storey.radius + 6, storey.radius + 6}));
  for (int i = 0; i < 12; ++i) {
    // Twelve blocks stand 30 degrees apart, and the turn by -angle follows each block's place on
    // the circle. On the lowest storey they sit at radius 74 and height 272.
    const float angle = 2 * kPi * static_cast<float>(i) / 12;
    AddBox(mesh, "Brick",
           Place({(storey.radius + 4) * std::cos(angle), top + 12,
                  (storey.radius + 4) * std::sin(angle)},
                 {7, 10, 7}, {0, -angle, 0}),
           {.repeatU = 0.1f, .repeatV = 0.1f});
  }
}

// A banner hanging from a pole, its cloth rippled by `phase`.
scenefile::MeshRecord Banner(const std::string& name, float phase,
                             std::uint32_t hidden) {
  MeshBuilder cloth;
  // The grid is 12 by 4 whatever the phase, so the shapes have matching vertices, as morphing from
  // one to another needs.
  cloth.Add(
      [phase](float u, float v) {
        // The factor u holds the edge at the pole still for any phase and lets the ripple grow to
        // at most 6 at the free edge. Phases 0 and pi give exactly opposite ripples.
        const float ripple = 6.0f * u * std::sin(u * 3 * kPi + phase);
        return SurfacePoint{{40 * u, -60 * v, ripple}, {0, 0, -1}};
      },
      12, 4, "Banner", Matrix4::Identity());
  scenefile::MeshRecord mesh = cloth.Build(name);
  mesh.morphable = 1;
  mesh.hidden = hidden;
  return mesh;
}

}  // namespace

SceneDraft TowerScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Sky", .opacity = 1, .textureName = "dusk.jpg"});
  scene.AddMaterial(
      {.name = "Grass", .opacity = 1, .textureName = "grass.jpg"});
  scene.AddMaterial(
      {.name = "Brick", .opacity = 1, .textureName = "brick.tga"});
  scene.AddMaterial({.name = "Copper",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "bronze.jpg"});
  scene.AddMaterial(
      {.name = "Banner", .opacity = 1, .textureName = "banner.jpg"});

  MeshBuilder land;
  land.Add(Sphere(), 24, 12, "Sky", Place({0, -300, 0}, {8000, 8000, 8000}));
  land.Add(
      [](float u, float v) {
        const float x = (u - 0.5f) * 8000, z = (v - 0.5f) * 8000;
        // Subtracting 40 puts the hilltop at y = 0, where the tower's foot stands; the ground
        // falls to about -25 at a distance of 1414 and levels out near -40.
        const float hill = 40 * std::exp(-(x * x + z * z) / 2e6f) - 40;
        return SurfacePoint{{x, hill, z}, {0, 1, 0}};
      },
      24, 24, "Grass", Matrix4::Identity(), {.repeatU = 40, .repeatV = 40});
  scene.Add(land.Build("Hill"), {});

  MeshBuilder tower;
  for (const Storey& storey : kStoreys) {
    // Texture repeats grow with radius and height, so bricks keep the same size on every storey:
    // the lowest gets about 5.8 round and 4.3 up.
    tower.Add(Tube(), 32, 4, "Brick",
              Place({0, storey.bottom, 0},
                    {storey.radius, storey.height, storey.radius}),
              {.repeatU = storey.radius / 12, .repeatV = storey.height / 60});
    AddBattlements(tower, storey);
  }
  // The spire is 3.2 * 48, about 154, high. Its base at 640 leaves a gap of 30 above the top
  // storey, in which the lantern light circles.
  tower.Add(
      Lathe([](float v) { return 1.0f - v; }, [](float v) { return 3.2f * v; }),
      24, 6, "Copper", Place({0, 640, 0}, {48, 48, 48}));
  scene.Add(tower.Build("Tower"), {});

  scene.Add(Banner("Banner", 0.0f, 0), {.position = Still({40, 600, 0})});
  // This shape is hidden and shares the first banner's place; the morph keys below refer to it by
  // name.
  scene.Add(Banner("BannerFlap", kPi, 1), {.position = Still({40, 600, 0})});
  // The banner's morph track switches between its two shapes.
  scenefile::NodeRecord& banner =
      scene.Add(Banner("BannerWave", kPi / 2, 0),
                {.position = Still({-40, 600, 0}),
                 .rotation = {{.axis = {0, 1, 0}, .angle = kPi}}});
  // Flag and keys are written through the reference before the next call on the scene, so nothing
  // here relies on it staying valid while nodes are added.
  banner.flags |= scene_format::kMorphTrack;
  // Keys fall every 50 from 0 up to and including `lastTime`, alternating the shapes: a `lastTime`
  // of 120 gives Banner at 0, BannerFlap at 50 and Banner at 100.
  for (int i = 0; i * 50 <= lastTime; ++i) {
    banner.morphKeys.push_back({.objectName = i % 2 ? "BannerFlap" : "Banner",
                                .time = 50.0f * static_cast<float>(i)});
  }

  // The lantern light circles under the spire, three turns in the scene.
  scene.AddPivot(
      "Lantern",
      {.position = Still({0, 625, 0}),
       .rotation = {{.axis = {0, 1, 0}, .angle = 0},
                    {.axis = {0, 1, 0}, .angle = 6 * kPi, .time = end}}});
  // The offset of 30 from the pivot's axis is what makes its turning move the light; at the centre
  // it would stand still.
  scene.AddLight("LanternLight", Still({30, 0, 0}), 55.0f, "Lantern");
  scene.AddLight("Sunset", Still({-5000, 600, 4000}), 90.0f);

  std::vector<VectorKeyRecord> spiral =
      VectorKeys(Sampled(end, 12, [](float s) {
        // As s runs from 0 to 1 the camera makes one and a half turns while closing in and
        // climbing, from (0, 20, -420) to (0, 680, 230).
        const float angle = -kPi / 2 - s * 3 * kPi;
        const float distance = 420 - 190 * s;
        return Vector3{distance * std::cos(angle), 20 + 660 * s,
                       distance * std::sin(angle)};
      }));
  // The ease goes on the first key alone, so the list must not be empty.
  spiral.front().spline.easeFrom = 0.5f;
  scene.AddTargetCamera(
      "Camera", {.position = spiral,
                 .target = VectorKeys({{0, {0, 200, 0}}, {end, {0, 640, 0}}}),
                 .fov = FloatKeys({{0, 60}, {end, 50}}),
                 .roll = FloatKeys({{0, 12}, {end * 0.5f, -8}, {end, 0}})});
  return scene.Finish();
}

}  // namespace make_data
