// A camera that looks from its own position at a camera target, turned about
// the line of sight by its roll.
#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/CameraTarget.h"

class TargetCamera : public Camera {
 public:
  using Camera::Camera;

  // Camera update, then the roll from its track.
  void Update(const SceneNode& node) override;
  // Builds the view from this frame's positions (the target's node may come
  // later in the walk than the camera's), then sets the transforms.
  void Apply() override;

  std::unique_ptr<FloatTrack> rollTrack;  // may be absent
  float roll = 0.0f;                      // degrees
  CameraTarget* target = nullptr;         // not owned
};
