// A camera: a positioned object with a vertical field of view that sets the
// device's projection and view transforms when the scene applies it.
#pragma once

#include <memory>

#include "engine/math/Matrix4.h"
#include "engine/scene/FloatTrack.h"
#include "engine/scene/PositionedObject.h"

class Camera : public PositionedObject {
 public:
  using PositionedObject::PositionedObject;

  std::uint32_t TypeCode() const override { return 4; }
  // Position from the node, then the field of view from its track.
  void Update(const SceneNode& node) override;
  // Sets the device's projection and view for this frame; called on the
  // scene's active camera after the node walk.
  virtual void Apply() = 0;

  std::unique_ptr<FloatTrack> fovTrack;  // may be absent
  float fov = 0.0f;                      // vertical, degrees
  Matrix4 view;                          // the zero matrix until first computed

 protected:
  // The perspective of fov and the scene's settings, then `view`.
  void SetTransforms() const;
};
