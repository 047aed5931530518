// Flares from the scene's own animation.
#include "make-data/FlareTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/math/Matrix4.h"
#include "engine/scene/NRT_CException.h"
#include "engine/scene/PointLight.h"
#include "engine/scene/Scene3D.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"

namespace make_data {
namespace {

// Loads a written scene through the engine on a null device, steps it through each time unit and
// records where its lights appear on the screen. For each step the active camera's matrix projects
// every light, and each visible light is spread into a row of elements through the screen centre.
// Frames stay in time order, and one without visible lights is kept empty, so a frame's index is
// its time. Errors are gathered as text and returned only after the device is released.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
// The planes the show's 3D step gives every scene.
constexpr float kNearPlane = 5.0f;
constexpr float kFarPlane = 50000.0f;

// Position along the line from the centre (0) through the light (1), and
// size relative to the light's element.
struct Ghost {
  float along;
  float size;
};
// Negative positions lie across the centre from the light. For a light at (760, 300) the offset
// from the centre is 360, so the entry at -1 lands on x = 40 and the one at 0.55 on x = 598.
constexpr std::array<Ghost, 6> kGhosts{{{1.0f, 1.0f},
                                        {0.55f, 0.22f},
                                        {0.3f, 0.12f},
                                        {-0.2f, 0.3f},
                                        {-0.55f, 0.16f},
                                        {-1.0f, 0.45f}}};

// The show's data folder set to `folder` while the object lives, so that
// the flare sprite finds its picture.
class DataFolder {
 public:
  // The setting is shared by the whole program, so the old value is copied first and put back by
  // the destructor on every way out of the scope.
  explicit DataFolder(const std::string& folder)
      : previous_(platform::CurrentSettings().dataDirectory) {
    platform::CurrentSettings().dataDirectory = folder;
  }
  ~DataFolder() { platform::CurrentSettings().dataDirectory = previous_; }
  // A copy would restore the folder a second time, possibly after someone else had set it.
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

 private:
  std::string previous_;
};

std::optional<ScreenPoint> Project(const Vector3& p, const Matrix4& m) {
  const float x = p.x * m(1, 1) + p.y * m(2, 1) + p.z * m(3, 1) + m(4, 1);
  const float y = p.x * m(1, 2) + p.y * m(2, 2) + p.z * m(3, 2) + m(4, 2);
  const float w = p.x * m(1, 4) + p.y * m(2, 4) + p.z * m(3, 4) + m(4, 4);
  // Points nearer than the near plane or behind the camera are dropped here, which also keeps the
  // divisions below away from zero.
  if (w < kNearPlane) return std::nullopt;
  // Dividing by w gives -1 to 1 across the screen, with y pointing up, hence the minus sign: (0.5,
  // 0.5) becomes pixel (600, 150).
  return ScreenPoint{(1.0f + x / w) * kScreenWidth / 2.0f,
                     (1.0f - y / w) * kScreenHeight / 2.0f};
}

// 1 well inside the screen, falling to 0 at its edges.
float EdgeFade(const ScreenPoint& p) {
  const float margin = std::min(std::min(p.x, kScreenWidth - p.x),
                                std::min(p.y, kScreenHeight - p.y));
  // The fade covers the last 80 pixels: a light 40 pixels from the nearest edge gets 0.5. Off the
  // screen the margin is negative and clamps to 0.
  return std::clamp(margin / 80.0f, 0.0f, 1.0f);
}

class FlareCamera {
 public:
  FlareCamera(Scene3D& scene) : scene_(scene) {}

  // The view and projection of the active camera at time t.
  Matrix4 At(float t) {
    // Must come before the camera is read. ComputeFlare also reads the light positions after this
    // call, so that both belong to the same t.
    scene_.Animate(t);
    const Camera& camera = *scene_.activeCamera;
    // Project multiplies points as row vectors, so the view stands first and the projection
    // second.
    return camera.view * Matrix4::Perspective(camera.fov, scene_.aspect,
                                              scene_.nearPlane,
                                              scene_.farPlane);
  }

 private:
  Scene3D& scene_;
};

}  // namespace

scenefile::FlareFrameRecord FlareElements(const ScreenPoint& light, float size,
                                          std::uint32_t lightIndex) {
  scenefile::FlareFrameRecord elements;
  const float fade = EdgeFade(light);
  if (fade <= 0.0f) return elements;
  const ScreenPoint centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
  for (const Ghost& ghost : kGhosts) {
    elements.push_back({.x = static_cast<std::int32_t>(std::lround(
                            centre.x + (light.x - centre.x) * ghost.along)),
                        .y = static_cast<std::int32_t>(std::lround(
                            centre.y + (light.y - centre.y) * ghost.along)),
                        .size = size * ghost.size * fade,
                        .extra = lightIndex});
  }
  return elements;
}

Result<std::vector<scenefile::FlareFrameRecord>> ComputeFlare(
    const std::string& sceneFile, const std::string& dataFolder, int lastTime,
    const std::vector<FlareLight>& lights) {
  const DataFolder folder(dataFolder);
  IDirect3DDevice8* device = CreateNullDevice();
  std::vector<scenefile::FlareFrameRecord> frames;
  std::string error;
  {
    // The inner scope destroys the scene before the device it was set up with is released.
    Scene3D scene;
    scene.Init(device);
    bool complete = false;
    // A load that throws leaves complete false and is reported below like one that returns false.
    try {
      complete = scene.Load(device, sceneFile.c_str());
    } catch (const NRT_CException&) {
    }
    scene.nearPlane = kNearPlane;
    scene.farPlane = kFarPlane;
    std::vector<const PointLight*> points;
    for (const FlareLight& light : lights) {
      // The cast yields null both for a missing object and for one that is not a point light. The
      // entry is stored either way, keeping points and lights on the same index.
      points.push_back(
          dynamic_cast<const PointLight*>(scene.FindObject(light.object)));
      if (points.back() == nullptr) error = "no light " + light.object;
    }
    if (!complete) error = "the scene does not load";
    if (scene.activeCamera == nullptr) error = "the scene has no camera";
    FlareCamera camera(scene);
    // Any error skips the whole walk, so no null light or camera is ever used in it. The end is
    // inclusive: lastTime 100 gives 101 frames.
    for (int t = 0; error.empty() && t <= lastTime; ++t) {
      const Matrix4 viewProjection = camera.At(static_cast<float>(t));
      scenefile::FlareFrameRecord& frame = frames.emplace_back();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<ScreenPoint> at =
            Project(points[i]->position, viewProjection);
        if (!at) continue;
        const scenefile::FlareFrameRecord elements =
            FlareElements(*at, lights[i].size, static_cast<std::uint32_t>(i));
        frame.insert(frame.end(), elements.begin(), elements.end());
      }
    }
  }
  device->Release();
  if (!error.empty()) return Status::Failure(sceneFile + ": " + error);
  return frames;
}

}  // namespace make_data
