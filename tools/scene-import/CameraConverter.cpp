// Camera angles and placements.
#include "scene-import/CameraConverter.h"

#include <cmath>
#include <numbers>

namespace scene_import {
namespace {

// Converts one camera in steps: ConvertCamera turns away what has no perspective, VerticalFov
// works out the angle, an unusable angle is replaced by the default, and Frame supplies the
// placement for sources other than glTF. Problems go to the report and never stop the import here.
constexpr float kDefaultFov = 45.0f;
constexpr float kShowAspect = 4.0f / 3.0f;  // width over height

float Degrees(double radians) {
  return static_cast<float>(radians * 180.0 / std::numbers::pi);
}

float VerticalFov(const aiCamera& camera, bool gltf) {
  // A missing, negative or NaN aspect becomes 0, which the divisions below replace by 1 for glTF
  // and by the show's 4:3 otherwise.
  const double aspect = camera.mAspect > 0.0f ? camera.mAspect : 0.0;
  if (gltf) return Degrees(camera.mHorizontalFOV / (aspect > 0 ? aspect : 1));
  // The aspect divides the tangent, not the angle: a half angle of 45 degrees at 4:3 gives 1 /
  // 1.333 = 0.75, hence about 73.7 degrees vertically.
  const double halfHeight =
      std::tan(camera.mHorizontalFOV) / (aspect > 0 ? aspect : kShowAspect);
  return Degrees(2.0 * std::atan(halfHeight));
}

// A right-handed frame whose -z is `look` and whose y leans to `up`, at
// `position`; the identity turn where the directions give no frame.
aiMatrix4x4 Frame(const aiVector3D& position, aiVector3D look, aiVector3D up) {
  aiMatrix4x4 frame;
  const aiVector3D z = -look.NormalizeSafe();
  // Takes out the part of `up` that lies along z, leaving y at right angles to it; `*` between two
  // vectors is the dot product.
  aiVector3D y = up - z * (up * z);
  // z has length 1, or 0 when there was no look direction; y nearly vanishes when `up` is parallel
  // to the look. Normalizing it then would divide by almost nothing.
  if (z.SquareLength() > 0.5f && y.SquareLength() > 1e-12f) {
    y.Normalize();
    const aiVector3D x = y ^ z;
    frame = aiMatrix4x4(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, 0,
                        0, 0, 1);
  }
  frame.a4 = position.x;
  frame.b4 = position.y;
  frame.c4 = position.z;
  return frame;
}

}  // namespace

std::optional<CameraPlacement> ConvertCamera(const aiCamera& camera, bool gltf,
                                             const std::string& name,
                                             ImportReport& report) {
  if (camera.mOrthographicWidth > 0.0f || camera.mHorizontalFOV == 0.0f) {
    report.Add("camera", name,
               "is orthographic; the format holds perspective cameras only: "
               "it is left out");
    return std::nullopt;
  }
  CameraPlacement placement;
  placement.fov = VerticalFov(camera, gltf);
  // Written as a negation so that a NaN angle fails the test too.
  if (!(placement.fov > 0.0f && placement.fov < 180.0f)) {
    report.Add("camera", name,
               "has no usable field of view; it sees " +
                   std::to_string(static_cast<int>(kDefaultFov)) + " degrees");
    placement.fov = kDefaultFov;
  }
  if (!gltf) {
    placement.placement = Frame(camera.mPosition, camera.mLookAt, camera.mUp);
  }
  return placement;
}

}  // namespace scene_import
