// A camera steered by its node alone: it sits at the node's origin and looks
// along the node's +z axis.
#pragma once

#include "engine/scene/Camera.h"

class FreeCamera : public Camera {
 public:
  using Camera::Camera;

  // Camera update, then view = inverse of the node's world matrix.
  void Update(const SceneNode& node) override;
  void Apply() override { SetTransforms(); }
};
