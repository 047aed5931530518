// An object that has a position and no picture: the base of cameras, camera
// targets and lights.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

class PositionedObject : public SceneObject {
 public:
  using SceneObject::SceneObject;

  void Render() override {}
  // position = the node's world translation.
  void Update(const SceneNode& node) override;

  Vector3 position;  // world space; from the file until the first update
};
