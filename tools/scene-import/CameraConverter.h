// A camera of the model as a scene camera, and where it sits on its node.
//
// The import library gives a camera relative to its node: a position, a
// direction it looks in and an up direction. Scenes' cameras look along
// their node's z axis from its origin, so the camera's own placement on the
// node is a transform of its own; glTF cameras look along the node's -z from
// its origin (their placement is the identity; the library reports the
// node's translation as the camera's position as well, which is not used).
//
// The field of view is vertical, in degrees. glTF's vertical angle reaches
// the library multiplied by the aspect ratio and is divided back; other
// formats give half the horizontal angle, turned into the vertical one at
// the camera's aspect ratio (4:3 when it has none, as the show draws).
#pragma once

#include <assimp/camera.h>

#include <optional>
#include <string>

#include "scene-import/ImportReport.h"
#include "scenefile/SceneRecords.h"

namespace scene_import {

struct CameraPlacement {
  float fov = 45.0f;      // degrees, vertical
  aiMatrix4x4 placement;  // on its node, in the model's space
};

// Null for a camera the format cannot hold (orthographic), reported under
// `name`.
std::optional<CameraPlacement> ConvertCamera(const aiCamera& camera, bool gltf,
                                             const std::string& name,
                                             ImportReport& report);

}  // namespace scene_import
