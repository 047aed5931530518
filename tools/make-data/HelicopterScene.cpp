// A gunship helicopter sweeps low along a valley and banks round a hill;
// the chase camera hangs behind and to one side. Its rotors spin whole
// turns from start to end; beacons on its tail and nose flare.
#include <cmath>
#include <numbers>

#include "make-data/MeshBuilder.h"
#include "make-data/Noise.h"
#include "make-data/SceneComposer.h"
#include "make-data/SceneRecipes.h"
#include "make-data/TexturePictures.h"

namespace make_data {

// Shapes the land from a height function and the flight from a path function, then derives all
// larger motion from that path. Its samples place the helicopter and serve as the camera's target,
// its direction gives heading and bank, and a slightly earlier point on it carries the chase
// camera. Rotors and lights are attached to the airframe by name, so their positions are offsets
// within it.
float ValleyGround(float x, float z) {
  const float ridges = FractalNoise(x / 3000.0f + 50, z / 3000.0f + 50, 4, 5);
  // A valley runs along the flight path (x near 0).
  const float valley = 1.0f - std::exp(-x * x / 6e6f);
  // At x = 0 the ridges keep only 0.3 of their height; about 2450 units to either side the factor
  // has risen to 0.74.
  return 1400.0f * ridges * (0.3f + 0.7f * valley) - 300.0f;
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLand = ValleyLandSize;
const auto Ground = ValleyGround;

// The flight: a curve across the land, s from 0 to 1.
Vector3 FlightAt(float s) {
  // z grows steadily while x swings out to 1800 and back to -1800. Callers step slightly outside 0
  // to 1, where the formulas still hold.
  const float z = -9000.0f + 16000.0f * s;
  const float x = 1800.0f * std::sin(s * 1.6f * kPi);
  return {x, 600.0f + 150.0f * std::sin(s * 3 * kPi), z};
}

scenefile::MeshRecord Airframe() {
  MeshBuilder mesh;
  mesh.Add(Sphere(), 24, 12, "Camo", Place({0, 0, 10}, {28, 26, 75}));
  mesh.Add(Sphere(), 16, 8, "Canopy", Place({0, 14, 52}, {17, 16, 30}));
  // The boom tapers to a quarter of its width over a length of 150. The turn about x lays it
  // backwards from z = -40 to -190, where the fin and tail rotor sit; the nose points along +z.
  mesh.Add(Lathe([](float v) { return 1.0f - 0.75f * v; },
                 [](float v) { return v; }),
           12, 4, "Camo", Place({0, 6, -40}, {14, 150, 12}, {-kPi / 2, 0, 0}));
  AddBox(mesh, "Camo", Place({0, 30, -182}, {3, 26, 14}, {0.4f, 0, 0}));
  AddBox(mesh, "Camo", Place({0, -8, 0}, {62, 3, 14}));
  for (const float x : {-58.0f, 58.0f}) {
    mesh.Add(Tube(), 8, 1, "Steel",
             Place({x, -14, -20}, {5, 60, 5}, {kPi / 2, 0, 0}));
  }
  mesh.Add(Tube(), 12, 1, "Steel", Place({0, 26, 0}, {5, 14, 5}));
  // Rotors and lights name this mesh as their parent, so the name must change in all those places
  // together.
  return mesh.Build("Hind");
}

scenefile::MeshRecord Rotor(const std::string& name, int blades, float length,
                            float width) {
  MeshBuilder mesh;
  for (int i = 0; i < blades; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / blades;
    // Each blade is centred half its length from the hub and turned by the negative angle, so that
    // its long side points outwards. Five blades stand 72 degrees apart.
    AddBox(
        mesh, "Steel",
        Place({length / 2 * std::cos(angle), 0, length / 2 * std::sin(angle)},
              {length / 2, 0.8f, width}, {0, -angle, 0}));
  }
  mesh.Add(Sphere(), 8, 6, "Steel", Place({}, {7, 4, 7}));
  return mesh.Build(name);
}

}  // namespace

SceneDraft HelicopterScene(int lastTime) {
  const float end = static_cast<float>(lastTime);
  SceneComposer scene(lastTime);
  scene.AddMaterial({.name = "Sky", .opacity = 1, .textureName = "day.jpg"});
  scene.AddMaterial(
      {.name = "Land", .opacity = 1, .textureName = "terrain.jpg"});
  scene.AddMaterial({.name = "Camo", .opacity = 1, .textureName = "camo.bmp"});
  scene.AddMaterial({.name = "Steel",
                     .flags = 0x20,
                     .opacity = 1,
                     .textureName = "chrome.jpg"});
  // The canopy's glass adds its reflection over what lies behind.
  scene.AddMaterial({.name = "Canopy",
                     .flags = 0x24,
                     .opacity = 1,
                     .textureName = "chrome.jpg"});

  MeshBuilder land;
  land.Add(Sphere(), 24, 12, "Sky", Place({}, {30000, 30000, 30000}));
  land.Add(
      [](float u, float v) {
        const float x = (u - 0.5f) * kLand, z = (v - 0.5f) * kLand;
        constexpr float kStep = 50.0f;
        // The normal comes from the height difference 50 units to either side: level ground gives
        // (0, 100, 0), and a rise of 10 towards +x gives (-10, 100, 0). It is not of unit length.
        const Vector3 normal{Ground(x - kStep, z) - Ground(x + kStep, z),
                             2 * kStep,
                             Ground(x, z - kStep) - Ground(x, z + kStep)};
        return SurfacePoint{{x, Ground(x, z), z}, normal};
      },
      64, 64, "Land", Matrix4::Identity(), {.repeatU = 1, .repeatV = 1});
  scene.Add(land.Build("Land"), {});

  // Heading from the path's direction, banked into the turns.
  std::vector<TimedVector> flight = Sampled(end, 16, FlightAt);
  std::vector<TimedVector> attitude;
  float previousYaw = 0.0f;
  for (const TimedVector& point : flight) {
    const float s = point.time / end;
    // Looking 0.01 to both sides gives a direction at the ends of the path too. The z part is 320
    // throughout, so the yaw stays within a quarter turn of +z and cannot jump by a whole turn.
    const Vector3 ahead = FlightAt(s + 0.01f) - FlightAt(s - 0.01f);
    const float yaw = std::atan2(ahead.x, ahead.z);
    const float turn = yaw - previousYaw;
    previousYaw = yaw;
    // The bank is three times the change of yaw since the last sample, with opposite sign: 0.1
    // gives -0.3. The first sample has no predecessor, so its bank is 0.
    attitude.push_back({point.time, {0.12f, yaw, s > 0 ? -3.0f * turn : 0.0f}});
  }
  scene.Add(Airframe(), {.position = VectorKeys(flight, {.tension = 0.1f}),
                         .euler = VectorKeys(attitude)});
  // Fifty whole turns of the main rotor, a hundred of the tail rotor.
  scene.Add(
      Rotor("MainRotor", 5, 190, 7),
      {.position = Still({0, 42, 0}),
       .rotation = {{.axis = {0, 1, 0}},
                    {.axis = {0, 1, 0}, .angle = 100 * kPi, .time = end}}},
      "Hind");
  scene.Add(
      Rotor("TailRotor", 4, 46, 3),
      {.position = Still({7, 36, -182}),
       .rotation = {{.axis = {0, 0, 1}, .angle = kPi / 2},
                    {.axis = {1, 0, 0}, .angle = 200 * kPi, .time = end}}},
      "Hind");
  scene.AddLight("TailBeacon", Still({0, 58, -190}), 30.0f, "Hind");
  scene.AddLight("NoseLight", Still({0, -10, 90}), 45.0f, "Hind");

  std::vector<TimedVector> chase = Sampled(end, 16, [](float s) {
    // Being 0.03 behind on the path means 480 units in z, plus the fixed 150. At the start the
    // clamp leaves only the 150.
    const Vector3 at = FlightAt(std::max(0.0f, s - 0.03f));
    // The camera changes sides: 320 at the start, -320 halfway, 320 again at the end.
    const float side = 320.0f * std::cos(s * 2 * kPi);
    return at + Vector3{side, 110.0f - 50.0f * s, -150.0f};
  });
  scene.AddTargetCamera(
      "Camera",
      {.position = VectorKeys(chase, {.tension = 0.3f, .bias = -0.2f}),
       .target = VectorKeys(flight),
       .fov = FloatKeys({{0, 40}, {end * 0.5f, 55}, {end, 45}}),
       .roll = FloatKeys({{0, 0}, {end * 0.3f, -10}, {end * 0.7f, 8}, {end, 0}},
                         {.easeTo = 0.5f, .easeFrom = 0.5f})});
  return scene.Finish();
}

}  // namespace make_data
