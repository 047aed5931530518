// A point light: one light slot of the device, set and enabled every frame
// its node is evaluated, at the node's position.
#pragma once

#include <cstdint>

#include "engine/scene/PositionedObject.h"

class PointLight : public PositionedObject {
 public:
  using PositionedObject::PositionedObject;

  std::uint32_t TypeCode() const override { return 5; }
  // Position from the node, then sets and enables the device light.
  void Update(const SceneNode& node) override;

  std::uint32_t lightIndex = 0;  // the device light slot
};
